// The Implementation Guide window as its user and the tour see it: the
// pages by code, the four views of the step, the action points and the
// advice pane, the pointer over the text, its layout, links, printing and
// closing.
#include "core/DocumentText.h"
#include "core/MakerAddress.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/frmAbout.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Geometry.h"
#include "platform/printing/PrintControl.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/widgets/CaptionedPanel.h"
#include "print/PageDecoration.h"
#include "print/frmPrint.h"
#include "tour/frmDemo.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/guide/frmIGSteps.h"
#include "viewers/manual/frmEMMain.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace platform;
using namespace Qt::StringLiterals;

#include "tests/support/WindowTestSupport.h"

namespace {
const QString kStep = u"STEP 17 - Emergency Preparedness and Response"_s;

BarTool *windowEntry(const QString &name)
{
    return DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools(name);
}
} // namespace

// Each slot runs between init and cleanup, so every test starts with no guide window loaded and
// opens its own through open() or openStep().
class TestGuideWindow : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    // Set by open() to the one loaded guide window and cleared in cleanup; any helper that reads
    // it is only valid after open().
    frmIGSteps *w = nullptr;

    // Tools of the page bar's "Nav" band: the four view tools and the First, Prev, Next and Last
    // arrows.
    BarTool *nav(const QString &name) { return w->mnuNav->Bands("Nav")->Tools(name); }
    BarTool *link(const QString &band, const QString &name) { return w->mnuLinks->Bands(band)->Tools(name); }
    // Names of the checked tools in the Nav band, in band order; the tests expect exactly one
    // name, since the bar keeps a single view checked.
    QStringList checkedViews()
    {
        QStringList out;
        for (BarTool *t : w->mnuNav->Bands("Nav")->Tools())
            if (t->Checked())
                out << t->Name();
        return out;
    }
    // Text up to the first newline; QString::section returns the whole text when there is no
    // newline.
    QString firstLine(RichTextBox *box) { return box->Text().section(QLatin1Char('\n'), 0, 0); }
    QString adviceText() { return w->panes->rtfTips->Text(); }
    // Opening must leave exactly one guide window loaded, so a test that opens a second page has
    // to unload the first, as screenshots does.
    void open(const QString &title, const QString &code)
    {
        OpenImplementationGuide(title, code);
        QCOMPARE(loadedWith<frmIGSteps>().size(), 1);
        w = loadedWith<frmIGSteps>().first();
        // Cleared after opening, so the pages that opening requested do not count toward a test's
        // expectations.
        rec.pages.clear();
    }
    // Code 127 is the step page, the only code here whose four views and Print Current Page are
    // enabled.
    void openStep() { open(kStep, u"127"_s); }
    // A left click that leaves the caret this far into the view's text.
    void clickAt(int position)
    {
        // The caret position, not the point passed to the handler, decides which action point is
        // chosen; the fixed coordinates with button 1 stand in for a left-button release.
        w->rtfData->setSelStart(position);
        w->rtfData_MouseUp(1, 0, 660, 135);
    }
    // Returns -1 when the text is absent, so callers that add an offset rely on the anchor being
    // in the current view.
    int positionOf(const QString &text) { return int(w->rtfData->Text().indexOf(text)); }

private slots:
    void init() { rec.startWithMainWindow(12000, 8000); }
    void cleanup()
    {
        // Dropped before the recorder stops, so no pointer to an unloaded window outlives the
        // test.
        w = nullptr;
        rec.stop();
    }

    // The code chooses the page, its header, the view tools and the print tools.
    void opensThePageOfItsCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("viewsEnabled");
        QTest::addColumn<bool>("printPage");
        // The four section codes disable the view tools and Print Current Page; their header and
        // first line come from their own page.
        QTest::newRow("101") << "101"
                             << "Section 1"
                             << "Welcome to marlven"
                             << "Welcome to marlven" << false << false;
        QTest::newRow("102") << "102"
                             << "Section 2"
                             << "Using this Guide"
                             << "Using this Guide " << false << false;
        QTest::newRow("103") << "103"
                             << "Section 3"
                             << "24 Step Summary"
                             << "Three Phase Plan for ISO 14001 \u2013 Your Route to Success " << false << false;
        QTest::newRow("104") << "104"
                             << "Section 4"
                             << "What is ISO 14001?"
                             << "What is ISO14001? " << false << false;
        QTest::newRow("127") << "127"
                             << "Phase II"
                             << "Step 17 Emergency Preparedness and Response"
                             << "ISO 14001  Section 4.4.7" << true << true;
        // Code 120 shows the step's header and text yet leaves Print Current Page disabled: among
        // these rows only 127 enables it.
        QTest::newRow("other step code") << "120"
                                         << "Phase II"
                                         << "Step 17 Emergency Preparedness and Response"
                                         << "ISO 14001  Section 4.4.7" << true << false;
    }
    void opensThePageOfItsCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, number);
        QFETCH(QString, heading);
        QFETCH(QString, firstLine);
        QFETCH(bool, viewsEnabled);
        QFETCH(bool, printPage);
        open(kStep, code);
        // The window's tag is this prefix plus the title passed to OpenImplementationGuide, and
        // the Window menu entry is named by the same string.
        const QString key = u"[Implementation Guide] - "_s + kStep;
        QCOMPARE(w->Tag(), key);
        QCOMPARE(w->Caption(), kStep);
        QCOMPARE(w->mDocCode, code);
        QCOMPARE(w->panes->header->numberCaption(), number);
        QCOMPARE(w->panes->header->headingCaption(), heading);
        QCOMPARE(this->firstLine(w->rtfData), firstLine);
        // The stored page text follows the code even when the shown text matches another code's,
        // as 120 and 127 do.
        QCOMPARE(w->mPageRtf, GuidePageText(code));
        // The four view tools are enabled or disabled together.
        for (const char *view : {"Requirement", "Procedure", "Implementation", "Tips"})
            QCOMPARE(nav(view)->Enabled(), viewsEnabled);
        QCOMPARE(checkedViews(), QStringList{u"Requirement"_s});
        QCOMPARE(link("subPrint", "prtPartial")->Enabled(), printPage);
        // Print Module and the guide's own entry under Related stay disabled on every page in this
        // table.
        QVERIFY(!link("subPrint", "prtComplete")->Enabled());
        QVERIFY(!link("subRelated", "mnuIG")->Enabled());
        QVERIFY(w->mnuLinks->Bands("mnuRelated")->Visible());
        QVERIFY(!w->adviceShown());
        QVERIFY(windowEntry(key));
        QCOMPARE(DefaultInstance<mdiMain>()->Caption(), u"marlven (Implementation Guide)"_s);
        // A section's text has no hot links: a click asks the tour for nothing.
        w->rtfData_MouseUp(1, 0, 660, 135);
        // On the step page the release still asks for page 106, even in the Requirement view; a
        // section page asks for nothing.
        QCOMPARE(rec.pages, viewsEnabled ? QStringList{u"106"_s} : QStringList{});
        QVERIFY(!w->adviceShown());
    }

    // Each tool of the page bar: its tour key, the text, the pane, the check.
    void viewsOfTheStep_data()
    {
        // Each row names the tool clicked, the page it asks for, the text it shows, whether the
        // advice pane appears and which tool ends up checked.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("paneShown");
        QTest::addColumn<QString>("checked");
        QTest::newRow("Requirement") << "Requirement"
                                     << "127"
                                     << "ISO 14001  Section 4.4.7" << false << "Requirement";
        // The page asked for is the tour's key for the view, not the document code: Procedure asks
        // for 104 while the window shows step 127.
        QTest::newRow("Procedure") << "Procedure"
                                   << "104"
                                   << "\u2022\tYes. ISO 14001 requires a Management "
                                      "Procedure to identify and respond to accidents and "
                                      "emergency situations, and to prevent and reduce the "
                                      "environmental impact that may be associated with them."
                                   << false << "Procedure";
        // Implementation is the only view whose row opens the advice pane.
        QTest::newRow("Implementation") << "Implementation"
                                        << "105"
                                        << "1.\tAssign trained personnel to accident and emergency planning, to the "
                                           "response and to environmental protection."
                                        << true << "Implementation";
        // Tips has an empty expected line; the test then checks a prefix of the text instead of
        // its first line.
        QTest::newRow("Tips") << "Tips"
                              << "107"
                              << "" << false << "Tips";
        // The arrows ask for page 0 and leave both the Requirement text and its check as they
        // were.
        for (const char *arrow : {"First", "Prev", "Next", "Last"})
            QTest::newRow(arrow) << arrow << "0"
                                 << "ISO 14001  Section 4.4.7" << false << "Requirement";
    }
    void viewsOfTheStep()
    {
        QFETCH(QString, tool);
        QFETCH(QString, page);
        QFETCH(QString, firstLine);
        QFETCH(bool, paneShown);
        QFETCH(QString, checked);
        openStep();
        // Through the bar's own click, as a user's click arrives.
        emit w->mnuNav->Click(nav(tool));
        QCOMPARE(rec.pages, QStringList{page});
        // An empty expected first line selects the prefix check below.
        if (!firstLine.isEmpty())
            QCOMPARE(this->firstLine(w->rtfData), firstLine);
        else
            QVERIFY(w->rtfData->Text().startsWith(u"\u2022\tInclude tests of alarms"_s));
        QCOMPARE(w->adviceShown(), paneShown);
        QCOMPARE(checkedViews(), QStringList{checked});
        // One checked view tool, in the control's own list as in the band.
        QVERIFY(w->mnuNav->Tools().Item(checked)->Checked());
        if (paneShown) {
            // First shown: the default advice, the handler of the points not called.
            QCOMPARE(w->adviceTitle(), frmIGSteps::DefaultAdviceTitle);
            QCOMPARE(adviceText(), u"Click on the Bold Text above to get detailed advice"_s);
        }
    }

    // A left click in the Implementation view: the advice of the point
    // whose full stop lies before the caret, titled with the point's verb.
    void actionPointsOpenTheirAdvice_data()
    {
        // The anchor locates a point in the Implementation text and the offset moves the caret
        // from it; the advice shown and its title must match.
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QString>("title");
        QTest::newRow("start of the text") << "" << 0 << "1.\tNominate"
                                           << "Assign";
        // Offset 5 in "3.\tDesign" puts the caret at "3.\tDe|sign", past point 3's full stop, so
        // point 3's advice opens under the title "Design".
        QTest::newRow("point 3, after its full stop") << "3.\tDesign" << 5 << "3.\tDocument"
                                                      << "Design";
        // With the caret on the "3" itself, the last full stop before the caret is point 2's, so
        // point 2's advice opens, titled "Write".
        QTest::newRow("point 3, on its number") << "3.\tDesign" << 0 << "2.\tInclude"
                                                << "Write";
        QTest::newRow("point 4") << "4.\tIdentify" << 6 << "4.\tRefer"
                                 << "Identify";
        QTest::newRow("point 7") << "7.\tTest" << 4 << "7.\tInclude"
                                 << "Test";
        // The "\x01" anchor is this test's marker for the end of the text; the caret there falls
        // after point 7's full stop.
        QTest::newRow("end of the text") << "\x01" << 0 << "7.\tInclude"
                                         << "Test";
    }
    void actionPointsOpenTheirAdvice()
    {
        QFETCH(QString, anchor);
        QFETCH(int, offset);
        QFETCH(QString, advice);
        QFETCH(QString, title);
        openStep();
        // The view is switched through the handler, and the pages list is cleared afterwards so
        // that only the click's request is compared.
        w->mnuNav_Click(nav("Implementation"));
        rec.pages.clear();
        // An empty anchor means position 0, and "\x01" means the text's length.
        const int at = anchor == u"\x01"_s ? int(w->rtfData->Text().size()) : anchor.isEmpty() ? 0 : positionOf(anchor);
        QVERIFY(at >= 0);
        clickAt(at + offset);
        QCOMPARE(rec.pages, QStringList{u"106"_s});
        QVERIFY(w->adviceShown());
        QVERIFY2(adviceText().startsWith(advice), qPrintable(adviceText()));
        QCOMPARE(w->adviceTitle(), title);
        // A caret left before position 2 is moved to 2 by the handler: a click at 0 leaves
        // SelStart at 2.
        if (at + offset < 2)
            QCOMPARE(w->rtfData->SelStart(), 2);
    }

    // A real click on a point's text puts the caret there and opens its advice.
    void mouseClickOnAPoint()
    {
        openStep();
        w->mnuNav_Click(nav("Implementation"));
        // Layout has to settle before cursorRect can give the point's place on screen.
        settle();
        QTextCursor c(w->rtfData->document());
        // Three characters into "Prepare", so the caret falls inside point 5 after its full stop.
        c.setPosition(positionOf(u"Prepare"_s) + 3);
        const QPoint at = w->rtfData->cursorRect(c).center();
        QTest::mouseClick(w->rtfData->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w->adviceTitle(), u"Prepare"_s);
        QVERIFY(adviceText().startsWith(u"5.\tPrepare a site plan"_s));
        // A real click can produce more than one request, so only the last page is compared.
        QCOMPARE(rec.pages.last(), u"106"_s);
    }

    // Releases that choose nothing: another button, or another view.
    void releasesThatOnlyAskForTheirPage_data()
    {
        // Each row gives the view and the button of the release; in these rows 2 is the right
        // button and 4 the middle one.
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("button");
        QTest::newRow("right button, Implementation") << "Implementation" << 2;
        QTest::newRow("middle button, Implementation") << "Implementation" << 4;
        QTest::newRow("left button, Requirement") << "Requirement" << 1;
        QTest::newRow("left button, Procedure") << "Procedure" << 1;
        QTest::newRow("left button, Tips") << "Tips" << 1;
    }
    void releasesThatOnlyAskForTheirPage()
    {
        QFETCH(QString, view);
        QFETCH(int, button);
        openStep();
        // Point 3's advice chosen first, then the view in question.
        w->mnuNav_Click(nav("Implementation"));
        // Choosing point 3 first gives a known pane state and title to compare once the release is
        // over.
        clickAt(positionOf(u"3.\tDesign"_s) + 5);
        if (view != u"Implementation")
            w->mnuNav_Click(nav(view));
        const bool shown = w->adviceShown();
        const QString text = adviceText();
        rec.pages.clear();
        // In Implementation the caret goes four characters past "7."; views without "7." get
        // position 3, since positionOf returns -1 there.
        w->rtfData->setSelStart(positionOf(u"7."_s) > 0 ? positionOf(u"7."_s) + 4 : 3);
        w->rtfData_MouseUp(button, 0, 660, 135);
        // The release still asks for page 106 but leaves the pane's visibility, its text and the
        // "Design" title untouched.
        QCOMPARE(rec.pages, QStringList{u"106"_s});
        QCOMPARE(w->adviceShown(), shown);
        QCOMPARE(adviceText(), text);
        QCOMPARE(w->adviceTitle(), u"Design"_s);
    }

    // "X" closes the pane and keeps its advice; Implementation again shows
    // the pane and the advice of the point at the caret the new text left
    // (its start: point 1).
    void paneClosesAndShowsAgain()
    {
        openStep();
        w->mnuNav_Click(nav("Implementation"));
        clickAt(positionOf(u"3.\tDesign"_s) + 5);
        QCOMPARE(w->adviceTitle(), u"Design"_s);
        // A real click on the "X" button, not a direct call of its handler.
        QTest::mouseClick(w->panes->cmdTipsClose, Qt::LeftButton);
        QVERIFY(!w->adviceShown());
        QVERIFY(w->panes->ssPanel->isHidden() && w->panes->cmdTipsClose->isHidden());
        // Closing hides the pane but keeps the advice of point 3 for the next time it is shown.
        QCOMPARE(w->adviceTitle(), u"Design"_s);
        QVERIFY(adviceText().startsWith(u"3.\tDocument"_s));
        rec.pages.clear();
        w->mnuNav_Click(nav("Implementation"));
        // Choosing Implementation again asks for its own page, then for the advice page as it
        // picks the point at the caret.
        QCOMPARE(rec.pages, (QStringList{u"105"_s, u"106"_s}));
        QVERIFY(w->adviceShown());
        QCOMPARE(w->adviceTitle(), u"Assign"_s);
        QVERIFY(adviceText().startsWith(u"1.\tNominate"_s));

        // The arrows close it too, and leave the view and its check alone.
        const QByteArray shown = w->rtfData->TextRTF();
        rec.pages.clear();
        w->mnuNav_Click(nav("Next"));
        QCOMPARE(rec.pages, QStringList{u"0"_s});
        QVERIFY(!w->adviceShown());
        QCOMPARE(checkedViews(), QStringList{u"Implementation"_s});
        QCOMPARE(w->rtfData->TextRTF(), shown);
        // Requirement, Procedure and Tips close it.
        for (const char *view : {"Requirement", "Procedure", "Tips"}) {
            w->mnuNav_Click(nav("Implementation"));
            QVERIFY(w->adviceShown());
            w->mnuNav_Click(nav(view));
            QVERIFY(!w->adviceShown());
        }
    }

    // The advice pane looks like a tooltip, with its title and close button.
    void advicePaneParts()
    {
        openStep();
        w->mnuNav_Click(nav("Implementation"));
        RichTextBox *tips = w->panes->rtfTips;
        // The tips box uses the palette's tooltip base colour as its own base colour.
        QCOMPARE(tips->palette().color(QPalette::Base), tips->palette().color(QPalette::ToolTipBase));
        QCOMPARE(w->panes->cmdTipsClose->text(), u"X"_s);
        QCOMPARE(w->panes->cmdTipsClose->font().family(), u"Verdana"_s);
        QVERIFY(w->panes->cmdTipsClose->font().bold());
        QCOMPARE(w->panes->ssPanel->Caption(), u"marlven Advice"_s);
    }

    // The question-mark pointer over the left 2000 twips of the
    // Implementation view only.
    void pointerOverTheText_data()
    {
        // x is in pixels; at 15 twips per pixel, as the layout test's 129 pixels for 1935 twips
        // shows, the 2000-twip band is about 133 pixels wide.
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("x"); // pixels
        QTest::addColumn<int>("pointer");
        QTest::newRow("Implementation, left") << "Implementation" << 10 << 14;
        // 200 pixels, about 3000 twips, lies past the band, so the pointer stays the arrow.
        QTest::newRow("Implementation, right") << "Implementation" << 200 << 1;
        QTest::newRow("Requirement, left") << "Requirement" << 10 << 1;
        QTest::newRow("Tips, left") << "Tips" << 10 << 1;
    }
    void pointerOverTheText()
    {
        QFETCH(QString, view);
        QFETCH(int, x);
        QFETCH(int, pointer);
        openStep();
        w->mnuNav_Click(nav(view));
        // A synthetic move is sent straight to the viewport, so no real pointer or visible window
        // is needed.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 20), w->rtfData->viewport()->mapToGlobal(QPointF(x, 20)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->rtfData->viewport(), &move);
        QCOMPARE(w->rtfData->MousePointer(), pointer);
        // Value 14 must also set the viewport's cursor to WhatsThisCursor; any other value, to
        // ArrowCursor.
        QCOMPARE(w->rtfData->viewport()->cursor().shape(), pointer == 14 ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    }

    // The text down to the link strip, or a strip's height above the pane.
    void layoutInTheWindow()
    {
        openStep();
        // Geometry is read only after pending layout events have run.
        settle();
        QWidget *client = w->panes->client;
        auto *links = w->panes->ssMnuLinks;
        // With no pane, the text reaches the bottom of the client area.
        QCOMPARE(w->rtfData->geometry().bottom() + 1, client->height());
        QCOMPARE(w->rtfData->x(), 16);
        QCOMPARE(w->rtfData->geometry().right() + 1, client->width() + 1); // 20 twips beyond, rounded
        w->mnuNav_Click(nav("Implementation"));
        settle();
        const QRect title = w->panes->ssPanel->geometry();
        const QRect tips = w->panes->rtfTips->geometry();
        QCOMPARE(tips.bottom() + 1, client->height());
        QCOMPARE(tips.height(), 129); // 1935 twips
        QCOMPARE(title.bottom() + 1, tips.top());
        QCOMPARE(title.width(), client->width());
        // The strip's height is converted to twips and back, so it goes through the same rounding
        // as the layout, which leaves that gap between the text and the pane's title.
        QCOMPARE(w->rtfData->geometry().bottom() + 1 + twipsToPixels(pixelsToTwips(links->sizeHint().height())),
                 title.top());
        const QRect x = w->panes->cmdTipsClose->geometry();
        QCOMPARE(x.top(), 3);
        // The close button sits 38 twips, converted to pixels, in from the title's right edge.
        QCOMPARE(title.width() - x.right() - 1, twipsToPixels(38));
        QCOMPARE(w->panes->header->logoRect().right() + 1, client->width());
        // The header gradient ends where the logo begins, and the logo ends at the client's right
        // edge.
        QCOMPARE(w->panes->header->gradientRect().right() + 1, w->panes->header->logoRect().left());
        // The text's right margin is the parent's width in twips less 430.
        QCOMPARE(w->rtfData->RightMargin(), pixelsToTwips(w->parentWidget()->width()) - 430);
    }

    // The link bar: its tour keys and what each tool does.
    void linkBar_data()
    {
        // Each row names the band, the tool and the pages its click asks for, in order.
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("Related Topics") << "mnuRelated"
                                        << "RelatedTopics" << QStringList{"0"};
        QTest::newRow("Print Options") << "mnuRelated"
                                       << "Print" << QStringList{"0"};
        QTest::newRow("manual") << "EMLink"
                                << "btnEM" << QStringList{"219"};
        QTest::newRow("procedure") << "MPLink"
                                   << "btnMP" << QStringList{"311"};
        // Print Current Page asks for 1 and then 103; Print Module asks for 2 and then 103.
        QTest::newRow("Print Current Page") << "subPrint"
                                            << "prtPartial" << QStringList{"1", "103"};
        QTest::newRow("Print Module") << "subPrint"
                                      << "prtComplete" << QStringList{"2", "103"};
    }
    void linkBar()
    {
        QFETCH(QString, band);
        QFETCH(QString, tool);
        QFETCH(QStringList, pages);
        openStep();
        // The Tips view is shown first, to prove the printout does not depend on the view.
        w->mnuNav_Click(nav("Tips"));
        rec.pages.clear();
        // Emitting the bar's signal reaches the handler even for a tool disabled in the bar, such
        // as prtComplete.
        emit w->mnuLinks->Click(link(band, tool));
        QCOMPARE(rec.pages, pages);
        if (tool == u"btnEM")
            QCOMPARE(loadedWith<frmEMMain>().size(), 1);
        if (tool.startsWith(u"prt")) {
            // The set's one printout whatever the view, always its master.
            frmPrint *preview = LoadedInstance<frmPrint>();
            QVERIFY(preview);
            QCOMPARE(preview->PrintedSet, 1);
            QCOMPARE(preview->RequestVersion, 1);
            QCOMPARE(preview->SectionNumber, u"Phase II"_s);
            QCOMPARE(preview->SectionHeading, u"Step 17 Emergency Preparedness and Response"_s);
            QCOMPARE(preview->HeaderCompany, u"marlven"_s);
            QCOMPARE(preview->DocTitle, u"ISO14001 - Implementation Guide"_s);
        } else {
            QVERIFY(!LoadedInstance<frmPrint>());
        }
        QVERIFY(w->isLoaded());
        // No step may raise a message box.
        QVERIFY(rec.boxes.isEmpty());
    }

    // A print option of code 0 captioned like a print tool shows the preview
    // as it stands; no new document is built.
    void printOptionShowsThePreviewUnchanged()
    {
        openStep();
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        frmPrint *preview = LoadedInstance<frmPrint>();
        QVERIFY(preview);
        // Hidden so that the option's click can be seen to show the preview again.
        preview->Hide();
        const QByteArray body = preview->DocBody;
        const int pages = preview->vs->pageCount();
        // A tool appended at run time with id 99; its caption, not its key, decides what the
        // handler does.
        BarTool *option = w->mnuLinks->Bands("subPrint")->Tools().Append(99, u"printSection"_s);
        option->setCaption(u"Print Section"_s);
        rec.pages.clear();
        w->mnuLinks_Click(option);
        QCOMPARE(rec.pages, QStringList{u"0"_s});
        QVERIFY(preview->isVisible());
        // The same body and page count show that no new printout was built.
        QCOMPARE(preview->DocBody, body);
        QCOMPARE(preview->vs->pageCount(), pages);
        // Other captions do nothing.
        preview->Hide();
        option->setCaption(u"Print Options"_s);
        w->mnuLinks_Click(option);
        QVERIFY(!preview->isVisible());
    }

    // The tour prints a section page whatever its tools' state: the section's
    // number and heading stand in the header.
    void tourPrintsASectionPage()
    {
        open(u"Section 3"_s, u"103"_s);
        // The section page's Print Current Page tool is disabled, yet the tour's click still
        // prints.
        DefaultInstance<frmDemo>()->NextClick(u"ml/subPrint/prtPartial"_s);
        QCOMPARE(rec.pages, (QStringList{u"1"_s, u"103"_s}));
        frmPrint *preview = LoadedInstance<frmPrint>();
        QVERIFY(preview);
        QCOMPARE(preview->SectionNumber, u"Section 3"_s);
        QCOMPARE(preview->SectionHeading, u"24 Step Summary"_s);
    }

    // The tour's step actions drive the page bar, the text and the pane.
    void tourDrivesTheWindow()
    {
        openStep();
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->showInFront();
        // The tag's effects are the ones asserted: the first tag checks Implementation and opens
        // the pane.
        tour->setNextTag(u"105/mn/Nav/Implementation"_s);
        tour->cmdGoNext_Click();
        QCOMPARE(checkedViews(), QStringList{u"Implementation"_s});
        QVERIFY(w->adviceShown());
        // The caret is put after point 6's full stop before the next tag, which makes that tag
        // choose point 6's advice.
        w->rtfData->setSelStart(positionOf(u"6.\tDocument"_s) + 4);
        tour->setNextTag(u"106/rc"_s);
        tour->cmdGoNext_Click();
        QCOMPARE(w->adviceTitle(), u"Document"_s);
        // This tag closes the pane.
        tour->setNextTag(u"106/cb"_s);
        tour->cmdGoNext_Click();
        QVERIFY(!w->adviceShown());
    }

    void closeReturnsToTheCommandCenter()
    {
        openStep();
        const QString key = w->Tag();
        frmCommandCentre *hub = DefaultInstance<frmCommandCentre>();
        auto *hubSub = qobject_cast<QMdiSubWindow *>(hub->parentWidget());
        QVERIFY(hubSub);
        // The hub starts out not maximised, so the close can be seen to maximise it.
        hubSub->showNormal();
        // QPointer turns null once the window is deleted, which shows when deletion happens.
        QPointer<frmIGSteps> guard = w;
        // The flag is set first, so that its clearing by the close can be observed.
        gDocWindowOpen = true;
        rec.pages.clear();
        w->mnuLinks_Click(link("mnuRelated", "Close"));
        QCOMPARE(rec.pages, QStringList{u"108"_s});
        QVERIFY(!gDocWindowOpen);
        QVERIFY(!windowEntry(key));
        QVERIFY(!w->isLoaded());
        QVERIFY(!w->mnuLinks->Bands("mnuRelated")->Visible());
        // Deletion waits until events are processed; only after settling are the window and its
        // guard gone.
        settle();
        QVERIFY(!guard);
        QVERIFY(hubSub->isMaximized());
    }

    // The close box only unloads: the flag and the hub stay as they are.
    void closeBoxOnlyUnloads()
    {
        openStep();
        gDocWindowOpen = true;
        QPointer<frmIGSteps> guard = w;
        // Closing the MDI subwindow goes through the close box, not the link bar's Close tool.
        QVERIFY(w->parentWidget()->close());
        settle();
        QVERIFY(!guard);
        // The close box leaves the flag set and asks for no page.
        QVERIFY(gDocWindowOpen);
        QVERIFY(rec.pages.isEmpty());
    }

    // One web address everywhere: the About box, the printed small print
    // and the guide's welcome page.
    void makersAddressIsOneEverywhere()
    {
        const QString address = QString::fromLatin1(MakerWebAddress);
        QCOMPARE(DefaultInstance<frmAbout>()->lblWWWAddress->text(), address);
        // The second field of the printed small print row carries the address.
        QCOMPARE(smallPrintRow().value(1), address);
        open(u"Section 1"_s, u"101"_s);
        QVERIFY(w->rtfData->Text().contains(u"visit our web site at "_s + address + u"."_s));
        // The page shows the address itself, with no field placeholder left in its text.
        QVERIFY(!w->rtfData->Text().contains(QLatin1String(MakerWebAddressField)));
    }

    // Pictures of the window for a person to look at: set MARLVEN_SHOTS to a
    // folder.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("MARLVEN_SHOTS");
        if (folder.isEmpty())
            QSKIP("MARLVEN_SHOTS not set");
        mdiMain *main = DefaultInstance<mdiMain>();
        main->resize(1024, 700);
        for (const char *code : {"101", "102", "103", "104"}) {
            // The section number comes from the code's last digit: "103" gives '3', so the title
            // is "Section 3".
            open(QStringLiteral("Section %1").arg(QLatin1Char(code[2])), QLatin1String(code));
            settle();
            QVERIFY(main->grab().save(QStringLiteral("%1/guide-section-%2.png").arg(folder, QLatin1String(code))));
            // Each section window is unloaded, so the next open() finds exactly one guide window.
            QVERIFY(w->Unload());
            settle();
        }
        openStep();
        settle();
        for (const char *view : {"Requirement", "Procedure", "Implementation", "Tips"}) {
            w->mnuNav_Click(nav(view));
            settle();
            QVERIFY(
                main->grab().save(QStringLiteral("%1/guide-view-%2.png").arg(folder, QLatin1String(view)).toLower()));
        }
        w->mnuNav_Click(nav("Implementation"));
        for (const char *point : {"1.\t", "3.\t", "7.\t"}) {
            // Four characters from the point's start put the caret past its full stop; the point's
            // digit names the picture.
            clickAt(positionOf(QLatin1String(point)) + 4);
            settle();
            QVERIFY(main->grab().save(QStringLiteral("%1/guide-advice-%2.png").arg(folder).arg(QLatin1Char(point[0]))));
        }
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        settle();
        QVERIFY(main->grab().save(folder + u"/guide-preview.png"_s));
        frmPrint *preview = LoadedInstance<frmPrint>();
        QVERIFY(preview);
        // The preview's Next tool turns to its second page for the last picture.
        preview->mnuPrintPreview_Click(preview->previewTool(u"Next"_s));
        settle();
        QVERIFY(main->grab().save(folder + u"/guide-preview-2.png"_s));
    }
};

// QTEST_MAIN builds the application and runs the private slots in declaration order, with init and
// cleanup around each.
QTEST_MAIN(TestGuideWindow)
#include "tst_guidewindow.moc"
