// The Environment Manual window as its user and the tour see it: pages,
// versions, the document-control fields, the change state, links, printing
// and closing.
#include "core/DocumentControl.h"
#include "core/DocumentDates.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/printing/PrintControl.h"
#include "platform/richtext/VelRich.h"
#include "platform/settings/Settings.h"
#include "print/frmPrint.h"
#include "tour/frmDemo.h"
#include "viewers/common/DocumentFieldRow.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/manual/frmEMMain.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QToolBar>
#include <QtTest>

using namespace platform;
using namespace Qt::StringLiterals;

#include "tests/support/WindowTestSupport.h"

namespace {
const QString kTitle = u"Emergency Preparedness and Response"_s;
const QString kKey = u"[Environmental Manual] - Emergency Preparedness and Response"_s;

QList<frmEMMain *> manualWindows()
{
    return loadedWith<frmEMMain>();
}

BarTool *windowEntry(const QString &name)
{
    return DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools(name);
}
} // namespace

class TestManualWindow : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    frmEMMain *w = nullptr;

    BarTool *nav(const QString &name) { return w->mnuNav->Bands("Nav")->Tools(name); }
    BarTool *link(const QString &band, const QString &name) { return w->mnuLinks->Bands(band)->Tools(name); }
    BarTool *mode() { return link("mnuRelated", "Mode"); }
    BarTool *save() { return link("mnuRelated", "Save"); }
    DocumentFieldRow *row() { return w->panes->pnlBottom; }
    QStringList checkedPages()
    {
        QStringList out;
        for (BarTool *t : w->mnuNav->Bands("Nav")->Tools())
            if (t->Checked())
                out << t->Name();
        return out;
    }
    QString firstLine() { return w->rtfData->Text().section(QLatin1Char('\n'), 0, 0); }
    void typeIntoText(const QString &text)
    {
        w->rtfData->setFocus();
        w->rtfData->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->rtfData, text);
    }
    void open()
    {
        OpenEnvironmentManual(kTitle, u"219"_s);
        QCOMPARE(manualWindows().size(), 1);
        w = manualWindows().first();
        rec.pages.clear();
    }

private slots:
    void init()
    {
        rec.start();
        gClientWidth = 9180;
        gClientHeight = 6960;
        DefaultInstance<mdiMain>()->Show();
        open();
    }
    void cleanup()
    {
        setDocumentClock({});
        w = nullptr;
        rec.stop();
    }

    void newWindowShowsTheMasterCommitmentPage()
    {
        QCOMPARE(w->Tag(), kKey);
        QCOMPARE(w->Caption(), kTitle);
        QCOMPARE(firstLine(), u"Commitment"_s);
        // Its first line is in sight once it stands in its place.
        settle();
        QCOMPARE(w->rtfData->verticalScrollBar()->value(), 0);
        QCOMPARE(w->panes->header->numberCaption(), u"Section 4.4.7"_s);
        QCOMPARE(w->panes->header->headingCaption(), kTitle);
        QCOMPARE(row()->txtIssue->text(), u"1"_s);
        QCOMPARE(row()->txtDate->text(), u"March 31, 1999"_s);
        QCOMPARE(row()->txtAuthorized->text(), QString::fromLatin1(SampleSignatory));
        for (QLineEdit *e : {row()->txtIssue, row()->txtDate, row()->txtAuthorized})
            QVERIFY(!e->isEnabled());
        QVERIFY(!save()->Enabled());
        QVERIFY(!w->DataChanged());
        QCOMPARE(w->IsOwnVersion(), 0);
        QCOMPARE(mode()->Caption(), u" Go to Own "_s);
        QCOMPARE(mode()->ToolTipText(), u"Go to Own Version"_s);
        QCOMPARE(checkedPages(), QStringList{u"Commitment"_s});
        QVERIFY(w->rtfData->isReadOnly());
        QVERIFY(!w->mnuNav->Bands("Blank")->Visible());
        QVERIFY(w->mnuLinks->Bands("mnuRelated")->Visible());
        QVERIFY(!link("subRelated", "mnuEM")->Enabled());
        QVERIFY(!link("subPrint", "prtComplete")->Enabled());
        QVERIFY(windowEntry(kKey));
        QCOMPARE(DefaultInstance<mdiMain>()->Caption(), u"marlven (Environment Manual)"_s);
    }

    // What each tool asks the tour for, and what it does.
    void toolsAskForTheirPages_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("Commitment") << "nav"
                                    << "Nav"
                                    << "Commitment" << QStringList{"219"};
        QTest::newRow("Procedures") << "nav"
                                    << "Nav"
                                    << "Procedures" << QStringList{"202"};
        QTest::newRow("References") << "nav"
                                    << "Nav"
                                    << "References" << QStringList{"203"};
        QTest::newRow("First") << "nav"
                               << "Nav"
                               << "First" << QStringList{"0"};
        QTest::newRow("Last") << "nav"
                              << "Nav"
                              << "Last" << QStringList{"0"};
        QTest::newRow("Mode") << "links"
                              << "mnuRelated"
                              << "Mode" << QStringList{"201"};
        QTest::newRow("Save") << "links"
                              << "mnuRelated"
                              << "Save" << QStringList{"0"};
        QTest::newRow("Print Options") << "links"
                                       << "mnuRelated"
                                       << "Print" << QStringList{"0"};
        QTest::newRow("Related Topics") << "links"
                                        << "mnuRelated"
                                        << "RelatedTopics" << QStringList{"0"};
        QTest::newRow("Print Current Page") << "links"
                                            << "subPrint"
                                            << "prtPartial" << QStringList{"205"};
        QTest::newRow("Close") << "links"
                               << "mnuRelated"
                               << "Close" << QStringList{"207"};
        // The opened window asks for nothing more than the link's page.
        QTest::newRow("Procedure C11") << "links"
                                       << "MPLink"
                                       << "btnemp" << QStringList{"311"};
    }
    void toolsAskForTheirPages()
    {
        QFETCH(QString, bar);
        QFETCH(QString, band);
        QFETCH(QString, tool);
        QFETCH(QStringList, pages);
        BarControl *control = bar == "nav" ? w->mnuNav : w->mnuLinks;
        BarTool *t = control->Bands(band)->Tools(tool);
        QVERIFY(t);
        // Through the bar's own click, as a user's click arrives.
        emit control->Click(t);
        QCOMPARE(rec.pages, pages);
    }

    void pageBarKeepsOneCheckedPageAndArrowsOnlyResetTheFields()
    {
        w->mnuLinks_Click(mode());
        row()->txtIssue->setText(u"4"_s);
        w->panes->model->setIssueFromUser(u"4"_s);
        w->mnuNav_Click(nav("References"));
        QCOMPARE(checkedPages(), QStringList{u"References"_s});
        QCOMPARE(firstLine(), u"References"_s);
        QCOMPARE(row()->txtIssue->text(), u"1"_s);
        QVERIFY(row()->txtIssue->isEnabled());

        w->panes->model->setIssueFromUser(u"5"_s);
        w->panes->model->setDateFromUser(u"soon"_s);
        const QByteArray before = w->rtfData->TextRTF();
        for (const char *arrow : {"First", "Prev", "Next", "Last"}) {
            w->mnuNav_Click(nav(arrow));
            QCOMPARE(checkedPages(), QStringList{u"References"_s});
            QCOMPARE(w->rtfData->TextRTF(), before);
        }
        QCOMPARE(row()->txtIssue->text(), u"1"_s);
        QCOMPARE(row()->txtDate->text(), u"March 31, 1999"_s);
        // The same through the control's own list, which every band shares.
        QCOMPARE(w->mnuNav->Tools().Item("References")->Checked(), true);
        QCOMPARE(w->mnuNav->Tools().Item("Commitment")->Checked(), false);
    }

    // Own and back: edits gone, the checked page kept, the fields reset and
    // disabled, nothing left to undo.
    void versionRoundTrip()
    {
        w->mnuNav_Click(nav("Procedures"));
        w->mnuLinks_Click(mode());
        QCOMPARE(w->IsOwnVersion(), -1);
        QCOMPARE(mode()->Caption(), u"Go to Master"_s);
        QCOMPARE(mode()->ToolTipText(), u"Go to Master Version"_s);
        QVERIFY(!w->rtfData->isReadOnly());
        QVERIFY(row()->txtIssue->isEnabled());
        // A version switch is no edit: nothing to save yet, nothing to undo.
        QVERIFY(!save()->Enabled());
        QVERIFY(!w->rtfData->document()->isUndoAvailable());

        typeIntoText(u" edited"_s);
        row()->txtIssue->setFocus();
        QTest::keyClicks(row()->txtIssue, u"9"_s);
        QVERIFY(w->rtfData->Text().contains(u"edited"_s));
        QVERIFY(w->DataChanged());
        QVERIFY(save()->Enabled());

        w->mnuLinks_Click(mode());
        QCOMPARE(w->IsOwnVersion(), 0);
        QCOMPARE(checkedPages(), QStringList{u"Procedures"_s});
        QCOMPARE(firstLine(), u"Procedures"_s);
        QVERIFY(!w->rtfData->Text().contains(u"edited"_s));
        QCOMPARE(row()->txtIssue->text(), u"1"_s);
        for (QLineEdit *e : {row()->txtIssue, row()->txtDate, row()->txtAuthorized})
            QVERIFY(!e->isEnabled());
        QVERIFY(!w->DataChanged());
        QVERIFY(!save()->Enabled());
        QVERIFY(w->rtfData->isReadOnly());
        QCOMPARE(mode()->Caption(), u" Go to Own "_s);

        // Undo brings back no own-version edit and never blanks the page.
        const QString shown = w->rtfData->Text();
        QVERIFY(!w->rtfData->document()->isUndoAvailable());
        w->rtfData->document()->undo();
        QCOMPARE(w->rtfData->Text(), shown);
        w->mnuLinks_Click(mode());
        QVERIFY(!w->rtfData->document()->isUndoAvailable());
        w->rtfData->setFocus();
        QVERIFY(SendKeys(u"^{z}"_s, w->rtfData));
        QCOMPARE(w->rtfData->Text(), shown);
    }

    // Save's enabled state after each kind of action.
    void saveFollowsTheChangeState()
    {
        QVERIFY(!save()->Enabled());
        w->mnuLinks_Click(mode());
        QVERIFY(!save()->Enabled());
        typeIntoText(u"x"_s);
        QVERIFY(save()->Enabled());
        // Save itself stores nothing and stays enabled.
        w->mnuLinks_Click(save());
        QVERIFY(save()->Enabled());
        QVERIFY(w->DataChanged());
        // A page click in the own version disables it; the flag stays.
        w->mnuNav_Click(nav("References"));
        QVERIFY(!save()->Enabled());
        QVERIFY(w->DataChanged());
        row()->txtAuthorized->setFocus();
        QTest::keyClick(row()->txtAuthorized, Qt::Key_A);
        QVERIFY(save()->Enabled());
        // A print request clears both.
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        QVERIFY(!save()->Enabled());
        QVERIFY(!w->DataChanged());
        row()->txtDate->setFocus();
        QTest::keyClick(row()->txtDate, Qt::Key_Right); // a released key in Date counts
        QVERIFY(save()->Enabled());
        // A switch to master clears both.
        w->mnuLinks_Click(mode());
        QVERIFY(!save()->Enabled());
        QVERIFY(!w->DataChanged());
        // In the master version the text takes no edit.
        typeIntoText(u"y"_s);
        QVERIFY(!save()->Enabled());
        // Unload clears both.
        w->mnuLinks_Click(mode());
        typeIntoText(u"z"_s);
        QVERIFY(save()->Enabled());
        QPointer<frmEMMain> guard = w;
        QVERIFY(w->Unload());
        QVERIFY(!w->DataChanged());
        QVERIFY(!save()->Enabled());
        settle();
        QVERIFY(!guard);
    }

    void dateFieldFocusAndRepair()
    {
        setDocumentClock([] { return QDate(2026, 12, 13); });
        // Focus changes reach a field of the active window only.
        mdiMain *main = DefaultInstance<mdiMain>();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        w->mnuLinks_Click(mode());
        QLineEdit *date = row()->txtDate;
        date->setFocus(Qt::TabFocusReason);
        QCOMPARE(date->text(), u"1999/03/31"_s);
        row()->txtIssue->setFocus(Qt::TabFocusReason);
        QCOMPARE(date->text(), u"March 31, 1999"_s);

        // A typed date is only reformatted; a text that is no date stays as
        // typed through focus changes, a pop-up menu included.
        date->setFocus(Qt::TabFocusReason);
        date->selectAll();
        QTest::keyClicks(date, u"4/1/2000"_s);
        row()->txtIssue->setFocus(Qt::TabFocusReason);
        QCOMPARE(date->text(), u"April 1, 2000"_s);
        date->setFocus(Qt::TabFocusReason);
        date->selectAll();
        QTest::keyClicks(date, u"4/1/20"_s);
        QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(date, &popupOut);
        QCOMPARE(date->text(), u"4/1/20"_s);
        date->selectAll();
        QTest::keyClicks(date, u"soon"_s);
        row()->txtIssue->setFocus(Qt::TabFocusReason);
        QCOMPARE(date->text(), u"soon"_s);

        // The print request repairs it, silently (the preview then takes the
        // focus, and the field may show the date in its long form).
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        QCOMPARE(parseDocumentDate(date->text()), std::optional(QDate(2026, 12, 13)));
        QVERIFY(rec.boxes.isEmpty());
    }

    // Print Current Page asks the preview for the manual's printout: version
    // 1 from the master, 2 from the own version, the organisation chosen by it.
    void printRequestsThePreviewByVersion_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("company");
        QTest::newRow("master") << false << 1 << "Fenwold Inc";
        QTest::newRow("own") << true << 2 << "Harbour Mills Ltd";
    }
    void printRequestsThePreviewByVersion()
    {
        QFETCH(bool, own);
        QFETCH(int, version);
        QFETCH(QString, company);
        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Company"_s, u"Harbour Mills Ltd"_s)));
        if (own)
            w->mnuLinks_Click(mode());
        w->mnuNav_Click(nav("References"));
        rec.pages.clear();
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        QCOMPARE(rec.pages, QStringList{u"205"_s});
        frmPrint *preview = LoadedInstance<frmPrint>();
        QVERIFY(preview);
        QCOMPARE(preview->PrintedSet, 2);
        QCOMPARE(preview->RequestTag, u"1"_s);
        QCOMPARE(preview->RequestSelection, 1);
        QCOMPARE(preview->RequestVersion, version);
        QCOMPARE(preview->SectionNumber, u"Section 4.4.7"_s);
        QCOMPARE(preview->SectionHeading, kTitle);
        QCOMPARE(preview->HeaderCompany, company);
        // The set's one printout, whichever page the window shows.
        QCOMPARE(preview->DocTitle, u"Environment Manual"_s);
        QVERIFY(preview->vs->pageCount() >= 1);
        QVERIFY(rec.boxes.isEmpty());
    }

    // After the user details are saved, the tour prints the active manual.
    void nextClickPrintsTheActiveManual()
    {
        w->mnuLinks_Click(mode());
        rec.pages.clear();
        DefaultInstance<frmDemo>()->NextClick(u"ml/subPrint/prtPartial"_s);
        QCOMPARE(rec.pages, QStringList{u"205"_s});
        QVERIFY(LoadedInstance<frmPrint>());
        QCOMPARE(LoadedInstance<frmPrint>()->RequestVersion, 2);
    }

    void closeReturnsToTheCommandCenter()
    {
        frmCommandCentre *hub = DefaultInstance<frmCommandCentre>();
        auto *hubSub = qobject_cast<QMdiSubWindow *>(hub->parentWidget());
        QVERIFY(hubSub);
        hubSub->showNormal();
        QVERIFY(!hubSub->isMaximized());
        rec.pages.clear();
        QPointer<frmEMMain> guard = w;
        gDocWindowOpen = true;
        w->mnuLinks_Click(link("mnuRelated", "Close"));
        QCOMPARE(rec.pages, QStringList{u"207"_s});
        QVERIFY(!gDocWindowOpen);
        QVERIFY(!windowEntry(kKey));
        QVERIFY(!w->isLoaded());
        // Deleted later, not inside its own handler: the tour may still lay
        // its bar out.
        QVERIFY(guard);
        w->mnuLinks->RecalcLayout();
        settle();
        QVERIFY(!guard);
        QVERIFY(manualWindows().isEmpty());
        QVERIFY(hubSub->isMaximized());
    }

    // The tour's Close step lays the link bar out after the handler closed
    // the window: the window is still there until the step is done.
    void tourCloseStep()
    {
        QPointer<frmEMMain> guard = w;
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->showInFront();
        tour->setNextTag(u"207/ml/mnuRelated/Close"_s);
        tour->cmdGoNext_Click();
        QCOMPARE(rec.pages.first(), u"207"_s);
        QVERIFY(guard && !guard->isLoaded());
        settle();
        QVERIFY(!guard);
    }

    void userDetailsSavedKeepsTheModeTooltipOnce()
    {
        QVERIFY(w->Unload());
        settle();
        gUserDetailsSaved = true;
        open();
        QCOMPARE(mode()->ToolTipText(), u"Mode"_s);
        QCOMPARE(mode()->Caption(), u" Go to Own "_s);
        QVERIFY(!gUserDetailsSaved);
        QVERIFY(w->Unload());
        settle();
        open();
        QCOMPARE(mode()->ToolTipText(), u"Go to Own Version"_s);
    }

    // Laid out for the main window's client size at first, then for its own.
    void layoutFollowsTheClientArea()
    {
        const QWidget *text = w->rtfData;
        const QWidget *bottom = row();
        const QWidget *links = w->panes->ssMnuLinks;
        QCOMPARE(links->geometry().bottom() + 1, w->height());
        QCOMPARE(bottom->geometry().bottom() + 1, links->y());
        QCOMPARE(text->geometry().bottom() + 1, bottom->y());
        QCOMPARE(text->width(), w->width());
        QCOMPARE(w->rtfData->RichRightMargin(), w->width() * 15 - 430);
        QCOMPARE(w->panes->header->logoRect().right() + 1, w->width());
    }

    // The tour from the manual's first page: Next turns its pages, makes it
    // the own version, asks for its printout and closes the preview, then
    // opens the procedure.
    void tourWalksThroughTheManual()
    {
        setProgramFolder(QStringLiteral(MARLVEN_SOURCE_DIR "/content/program"));
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->showInFront();
        ShowDemoPage(u"219"_s);
        QCOMPARE(tour->Tag(), u"219"_s);
        auto next = [&](const QString &page) {
            rec.pages.clear();
            tour->cmdGoNext_Click();
            QCOMPARE(tour->Tag(), page);
        };
        next(u"202"_s);
        QCOMPARE(checkedPages(), QStringList{u"Procedures"_s});
        QCOMPARE(firstLine(), u"Procedures"_s);
        next(u"203"_s);
        QCOMPARE(checkedPages(), QStringList{u"References"_s});
        next(u"201"_s);
        QCOMPARE(w->IsOwnVersion(), -1);
        QCOMPARE(firstLine(), u"References"_s);
        // Back undoes the step: the master version again.
        rec.pages.clear();
        tour->cmdGoBack_Click();
        QCOMPARE(tour->Tag(), u"203"_s);
        QCOMPARE(w->IsOwnVersion(), 0);
        next(u"201"_s);
        next(u"205"_s);
        QCOMPARE(rec.pages, (QStringList{u"205"_s, u"205"_s}));
        QVERIFY(LoadedInstance<frmPrint>());
        QCOMPARE(LoadedInstance<frmPrint>()->RequestVersion, 2);
        // Its close tool hides the preview and asks for the manual's page.
        next(u"206"_s);
        QCOMPARE(rec.pages, (QStringList{u"206"_s, u"206"_s}));
        QVERIFY(!LoadedInstance<frmPrint>()->isVisible());
        next(u"311"_s);
        QVERIFY(w->isLoaded());
        setProgramFolder(QString());
    }

    // Pictures of the window on each page in both versions, for a person to
    // look at: set MARLVEN_SHOTS to a folder.
    // From the text, Tab reaches the page bar's and the link bar's tools.
    void tabReachesThePageBarAndTheLinkBar()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->activateWindow();
        QTRY_VERIFY(main->isActiveWindow());
        w->rtfData->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->rtfData));
        const QString text = w->rtfData->Text();
        QWidget *pageBar = w->mnuNav->toolBarWidget("Nav");
        QWidget *linkBar = w->mnuLinks->toolBarWidget("mnuRelated");
        bool page = false, links = false;
        for (int i = 0; i < 40 && !(page && links); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *f = QApplication::focusWidget();
            QVERIFY(f);
            page = page || pageBar->isAncestorOf(f);
            links = links || linkBar->isAncestorOf(f);
        }
        QVERIFY(page);
        QVERIFY(links);
        QCOMPARE(w->rtfData->Text(), text);
    }

    void screenshots()
    {
        const QString folder = qEnvironmentVariable("MARLVEN_SHOTS");
        if (folder.isEmpty())
            QSKIP("MARLVEN_SHOTS not set");
        mdiMain *main = DefaultInstance<mdiMain>();
        main->resize(1024, 640);
        settle();
        for (const char *version : {"master", "own"}) {
            for (const char *page : {"Commitment", "Procedures", "References"}) {
                w->mnuNav_Click(nav(page));
                settle();
                QVERIFY(main->grab().save(QStringLiteral("%1/manual-%2-%3.png").arg(folder, version, page).toLower()));
            }
            w->mnuLinks_Click(mode());
        }
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        settle();
        QVERIFY(main->grab().save(folder + u"/manual-preview.png"_s));
    }
};

QTEST_MAIN(TestManualWindow)
#include "tst_manualwindow.moc"
