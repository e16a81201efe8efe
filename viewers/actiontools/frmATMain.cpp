/*
 * Builds the Action Tools window and routes its link bar's clicks. Form_Load builds the panes
 * first, takes the link bar and text view from them, fills the heading and RTF text, and only then
 * runs the base load and a resize. A link tool's code becomes its target's while OpenToolDocument
 * runs and is restored afterwards. Codes of fewer than four characters are the window's own
 * commands, and every click first shows a tour page.
 */
#include "viewers/actiontools/frmATMain.h"

#include "core/ActionToolsLayout.h"
#include "core/DocumentText.h"
#include "frame/OpenDocuments.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Geometry.h"
#include "platform/richtext/RichTextBox.h"
#include "tour/TourRoutine.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/common/DocumentRequests.h"

using platform::BarTool;

QString linkTargetCode(qint32 toolCode)
{
    const QString text = QString::number(toolCode);
    // 1219 gives "1219", four characters, so mid(1, 3) is "219"; 12 gives "12" and so an empty
    // string.
    return text.size() < 4 ? QString() : text.mid(1, 3);
}

qint32 restoredLinkCode(qint32 toolCode)
{
    const QString text = QString::number(toolCode);
    // After a link opened, 219 becomes "219", three characters, so "1219" goes to documentNumber;
    // 1219 itself is returned unchanged.
    return text.size() < 4 ? documentNumber(QLatin1Char('1') + text) : toolCode;
}

namespace {
DocumentPanesConfig actionToolsPanes()
{
    DocumentPanesConfig c;
    c.pageStrip = PageStrip::Empty;
    c.text = TextViewKind::Plain;
    c.versioned = false;
    c.linkStrip = LinkStrip::Docked;
    c.linksDefinition = QStringLiteral(":/content/menu/actiontools-links.json");
    c.design = actionToolsDesign();
    c.layout = layoutActionToolsWindow;
    return c;
}
} // namespace

frmATMain::frmATMain() : DocumentWindow(DocumentSet::ActionTools, actionToolsPanes())
{
    setWindowTitle(QStringLiteral("Action Tools"));
}

void frmATMain::Form_Load()
{
    // Every panes member read below belongs to the built panes, so buildPanes must run first.
    buildPanes();
    mnuLinks = panes->mnuLinks;
    rtfData = qobject_cast<platform::RichTextBox *>(panes->textView);
    // The strip is as high as its design place, so that it stands at its
    // design top until the window takes its size.
    panes->ssMnuLinks->setFixedHeight(platform::twipsToPixels(panes->config().design.links.height()));
    connect(mnuLinks, &platform::BarControl::Click, this, &frmATMain::mnuLinks_Click);

    panes->header->setHeadingCaption(QStringLiteral("Key Points to Include in Emergency Plans"));
    panes->header->setNumberCaption(QStringLiteral("T1.C11"));
    mPageRtf = ActionToolText();
    rtfData->setTextRTF(mPageRtf);
    // The base load runs only once the heading and text are in place.
    DocumentWindow::Form_Load();
    Form_Resize();
}

void frmATMain::Form_Unload(bool &cancel)
{
    if (!panes->isBuilt()) // never built: nothing of it to put away
        return;
    panes->linkBand()->setVisible(false);
    hide();
    DocumentWindow::Form_Unload(cancel);
}

void frmATMain::mnuLinks_Click(BarTool *Tool)
{
    const qint32 code = Tool->ToolCode();
    const QString target = linkTargetCode(code);
    if (!target.isEmpty()) {
        ShowDemoPage(target);
        // For the open the tool carries its target's code, 1219 becoming 219; restoredLinkCode
        // then turns it back into a link code.
        Tool->setToolCode(target.toInt());
        OpenToolDocument(Tool);
        Tool->setToolCode(restoredLinkCode(Tool->ToolCode()));
        return;
    }
    switch (code) {
    case 1:
    case 2:
        // The tool's own code is not reported; the request loads the
        // preview afresh. The printout is always of the master version.
        ShowDemoPage(QStringLiteral("402"));
        UnloadPrintPreviews();
        requestPrint(documentSet(), 1, panes->header->numberCaption(), panes->header->headingCaption());
        break;
    case 401:
        ShowDemoPage(QStringLiteral("401"));
        closeToHub();
        break;
    // Any other command of the window only shows the tour page of its own number.
    default: ShowDemoPage(QString::number(code)); break;
    }
}
