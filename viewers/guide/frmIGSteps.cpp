/*
 * Builds the Implementation Guide window on the shared DocumentWindow: a plain text view, a docked
 * link strip and an advice pane, laid out by the guide rules. Load checks that the bar definitions
 * carry the bands and tools the handlers index, then shows the page for the hand-over code. The
 * page bar switches between the Requirement, Procedure, Implementation and Tips views; in
 * Implementation a left click reads the action point at the caret and fills the advice pane. The
 * link bar closes the window, opens related documents or asks for the set's printout.
 */
#include "viewers/guide/frmIGSteps.h"

#include "core/DocumentText.h"
#include "core/WindowRegistry.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Form.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/widgets/CaptionedPanel.h"
#include "tour/TourRoutine.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/common/DocumentRequests.h"
#include "viewers/guide/GuideRules.h"

#include <QPushButton>

#include <stdexcept>

using platform::BarBand;
using platform::BarTool;

namespace {
// The panes are configured without versioning and take the guide's design, layout function and
// text pointer function.
DocumentPanesConfig guidePanes()
{
    DocumentPanesConfig c;
    c.navDefinition = QStringLiteral(":/content/menu/guide-nav.json");
    c.text = TextViewKind::Plain;
    c.versioned = false;
    c.linkStrip = LinkStrip::Docked;
    c.linksDefinition = QStringLiteral(":/content/menu/guide-links.json");
    c.design = guideDesign();
    c.layout = layoutGuideWindow;
    c.advicePane = true;
    c.textPointer = guideTextPointer;
    return c;
}

// The band positions of the link bar the window addresses.
constexpr int kRelatedBand = 0;
// Indexes into the link bar's bands; Load requires both bands to exist.
constexpr int kPrintBand = 7;
constexpr qint32 kCloseCode = 108;

struct GuidePageHeader
{
    const char *code, *number, *heading;
};
// Codes 101 to 104 get fixed headers; every other code shows the step page.
const GuidePageHeader kSections[] = {
    {"101", "Section 1", "Welcome to marlven"},
    {"102", "Section 2", "Using this Guide"},
    {"103", "Section 3", "24 Step Summary"},
    {"104", "Section 4", "What is ISO 14001?"},
};

const GuidePageHeader *sectionOf(const QString &code)
{
    for (const GuidePageHeader &s : kSections)
        if (code == QLatin1String(s.code))
            return &s;
    // Null means the code is not a section.
    return nullptr;
}
} // namespace

frmIGSteps::frmIGSteps() : DocumentWindow(DocumentSet::ImplementationGuide, guidePanes())
{
    setWindowTitle(QStringLiteral("ISO 14001 - Implementation Guide"));
}

QString frmIGSteps::adviceTitle() const
{
    // Empty while the panes have no ssPanel.
    return panes->ssPanel ? panes->ssPanel->Caption() : QString();
}

bool frmIGSteps::adviceShown() const
{
    return panes->adviceVisible();
}

void frmIGSteps::Form_Load()
{
    buildPanes();
    mnuNav = panes->mnuNav;
    mnuLinks = panes->mnuLinks;
    // The cast gives null when the text view is not a RichTextBox, and the check below then fails
    // the Load.
    rtfData = qobject_cast<platform::RichTextBox *>(panes->textView);
    // The bands and tools the handlers rely on: a definition without them
    // fails the Load.
    BarBand *print = requireBand(mnuLinks, kPrintBand);
    requireBand(mnuLinks, kRelatedBand);
    // ShowGuidePage indexes page tools 0 to 3, so a page band with three tools fails here.
    if (!rtfData || !print->Tools(0) || !print->Tools(1) || panes->pageBand()->Tools().Count() < 4
        || !mnuNav->Tools().Item(QStringLiteral("Implementation")))
        throw std::runtime_error("The guide's bars lack the tools the window needs.");
    rtfData->setLocked(true);
    connect(mnuNav, &platform::BarControl::Click, this, &frmIGSteps::mnuNav_Click);
    connect(mnuLinks, &platform::BarControl::Click, this, &frmIGSteps::mnuLinks_Click);
    connect(rtfData, &platform::RichTextBox::MouseUp, this, &frmIGSteps::rtfData_MouseUp);
    connect(panes->cmdTipsClose, &QPushButton::clicked, this, &frmIGSteps::cmdTipsClose_Click);

    // mDocCode must be set before ShowGuidePage, which picks the section from it.
    mDocCode = gDocCode;
    // Print tool 0 stays enabled only when the code's value is 127; tool 1 is disabled on every
    // Load.
    if (documentCodeValue(gDocCode) != 127)
        print->Tools(0)->setEnabled(false);
    print->Tools(1)->setEnabled(false);
    ShowGuidePage();
    DocumentWindow::Form_Load();
    // The view is repainted and laid out after the base Load has maximised the window and reset
    // the last sizes to 0.
    rtfData->viewport()->update();
    Form_Resize();
}

void frmIGSteps::Form_Unload(bool &cancel)
{
    if (!panes->isBuilt()) // never built: nothing of it to put away
        return;
    panes->linkBand()->setVisible(false);
    hide();
    DocumentWindow::Form_Unload(cancel);
}

void frmIGSteps::ShowGuidePage()
{
    BarBand *nav = panes->pageBand();
    const GuidePageHeader *section = sectionOf(mDocCode);
    if (section) {
        // Sections are read in one view: Requirement stays the checked one.
        for (int i = 0; i < 4; ++i)
            nav->Tools(i)->setEnabled(false);
        for (int i = 1; i < 4; ++i) {
            if (nav->Tools(i)->Checked()) {
                nav->Tools(QStringLiteral("Requirement"))->setChecked(true);
                nav->Tools(i)->setChecked(false);
            }
        }
    } else {
        // Step pages enable all four view tools and keep whichever is checked.
        for (int i = 0; i < 4; ++i)
            nav->Tools(i)->setEnabled(true);
    }
    // Any code that is not a section gets the step page's header.
    panes->header->setNumberCaption(section ? QLatin1String(section->number) : QStringLiteral("Phase II"));
    panes->header->setHeadingCaption(section ? QLatin1String(section->heading)
                                             : QStringLiteral("Step 17 Emergency Preparedness and Response"));
    // The page's RTF is kept in the public mPageRtf as well as shown.
    mPageRtf = GuidePageText(mDocCode);
    setPageText(mPageRtf);
}

void frmIGSteps::setPageText(const QByteArray &rtf)
{
    rtfData->setTextRTF(rtf);
}

void frmIGSteps::showAdvicePane()
{
    panes->setAdviceVisible(true);
    Form_Resize();
}

void frmIGSteps::mnuNav_Click(BarTool *Tool)
{
    const QString name = Tool->Name();
    // Arrows close the advice pane and are not checked; every other tool is checked before the
    // view switch below.
    if (DocumentPanes::isArrow(name))
        cmdTipsClose_Click();
    else
        panes->checkPageTool(Tool);
    ShowDemoPage(QString::number(Tool->ToolCode()));

    if (name == QLatin1String("Requirement")) {
        cmdTipsClose_Click();
        ShowGuidePage();
    } else if (name == QLatin1String("Procedure")) {
        cmdTipsClose_Click();
        setPageText(GuideViewText(name));
        rtfData->viewport()->update();
    } else if (name == QLatin1String("Implementation")) {
        // Implementation is the only view that opens the pane; Requirement, Procedure and Tips
        // close it.
        showAdvicePane();
        // When the pane is first opened it gets the prompt text and the default title.
        if (panes->rtfTips->Text().isEmpty()) {
            panes->rtfTips->setTextPlain(QStringLiteral("Click on the Bold Text above to get detailed advice"));
            panes->ssPanel->setCaption(DefaultAdviceTitle);
        }
        setPageText(GuideViewText(name));
        // Advice chosen before is shown again, for the point at the caret.
        if (panes->ssPanel->Caption() != DefaultAdviceTitle)
            rtfData_MouseUp(1, 5, 600, 225);
    } else if (name == QLatin1String("Tips")) {
        cmdTipsClose_Click();
        setPageText(GuideViewText(name));
    }
}

void frmIGSteps::rtfData_MouseUp(int Button, int, double, double)
{
    // Section texts have no hot links.
    if (documentCodeValue(mDocCode) < 105)
        return;
    // Reached by every click past the section test, right clicks included.
    ShowDemoPage(QStringLiteral("106"));
    if (Button != 1)
        return;
    BarTool *implementation = mnuNav->Tools().Item(QStringLiteral("Implementation"));
    // Clicks count only while the Implementation view is checked.
    if (!implementation || !implementation->Checked())
        return;
    showAdvicePane();

    const ActionPointChoice choice = actionPointAtCaret(rtfData->Text(), rtfData->SelStart());
    // The view's caret is moved behind the first full stop as the choice assumed.
    if (rtfData->SelStart() < 2)
        rtfData->setSelStart(2);
    if (choice.point >= 1)
        panes->rtfTips->setTextRTF(GuideAdviceText(choice.point));
    // With no point the current caption is kept; commas are removed either way.
    QString title = choice.point >= 1 ? choice.verb : panes->ssPanel->Caption();
    panes->ssPanel->setCaption(title.remove(QLatin1Char(',')));
}

void frmIGSteps::cmdTipsClose_Click()
{
    panes->setAdviceVisible(false);
    Form_Resize();
}

void frmIGSteps::mnuLinks_Click(BarTool *Tool)
{
    const qint32 code = Tool->ToolCode();
    ShowDemoPage(QString::number(code));
    // Close is tested first; codes above 2 open the tool's document, 1 and 2 print, and 0 or
    // negative codes go to PrintOptionClick.
    if (code == kCloseCode) {
        closeToHub();
    } else if (code > 2) {
        OpenToolDocument(Tool);
    } else if (code == 1 || code == 2) {
        ShowDemoPage(QStringLiteral("103"));
        // The set's one printout whichever page or view is shown; the guide
        // is always its master version.
        requestPrint(documentSet(), 1, panes->header->numberCaption(), panes->header->headingCaption());
    } else {
        PrintOptionClick(Tool);
    }
}

void frmIGSteps::PrintOptionClick(BarTool *Tool)
{
    const QString caption = Tool->Caption();
    // Only the two print captions act; the window shown is whatever printRequestWindow returns,
    // when it is a FormBase.
    if (caption != QLatin1String("Print Current Page") && caption != QLatin1String("Print Section"))
        return;
    // The preview as it stands: no new document is built.
    if (auto *preview = dynamic_cast<platform::FormBase *>(printRequestWindow()))
        preview->Show();
}
