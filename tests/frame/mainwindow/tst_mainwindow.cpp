// The main window, its menu dispatch, and the Window and Edit menu upkeep.
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/WindowMenu.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/VelRich.h"
#include "tour/TourRoutine.h"
#include "tour/frmDemo.h"
#include "viewers/common/DocumentWindow.h"
#include "viewers/guide/frmIGSteps.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/support/WindowTestSupport.h"

using namespace platform;

namespace {
// A child window holding one control of each kind the Edit menu tells apart.
class EditChild : public Form
{
public:
    // Puts the three controls in a vertical layout and gives each the same 11-character text
    // "hello world", so a test can select "world" as start 6, length 5 in whichever control it
    // focuses.
    EditChild() : Form(QStringLiteral("frmEditChild"))
    {
        standard = new RichTextBox(this);
        editing = new VelRich(this);
        line = new QLineEdit(this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(standard);
        layout->addWidget(editing);
        layout->addWidget(line);
        // Both rich views are filled through their shared RichTextView base; the line edit is not
        // a RichTextView and is filled on its own below.
        for (RichTextView *v : {static_cast<RichTextView *>(standard), static_cast<RichTextView *>(editing)})
            v->setTextPlain(QStringLiteral("hello world"));
        line->setText(QStringLiteral("hello world"));
    }
    // These member names match the "standard", "editing" and "line" values of the focus and view
    // columns in the data-driven tests.
    RichTextBox *standard;
    VelRich *editing;
    QLineEdit *line;
};

// A manual window with its text and a link bar, as the viewers build them.
DocumentPanesConfig textOnly()
{
    // Starts from noParts() and turns on only the editing text view, so the window's panes hold a
    // VelRich in rtfData.
    DocumentPanesConfig c = noParts();
    c.text = TextViewKind::Editing;
    return c;
}

// A DocumentWindow for the environment manual whose load builds the text pane and a one-tool link
// bar, as a stand-alone document for the Edit menu test.
class TextDocument : public DocumentWindow
{
public:
    TextDocument() : DocumentWindow(DocumentSet::EnvironmentManual, textOnly()) {}
    VelRich *text = nullptr;
    BarControl *links = nullptr;

protected:
    // buildPanes() must run before panes->rtfData is read. The link bar is attached before the
    // base Form_Load runs, so both the text and the bar exist by then.
    void Form_Load() override
    {
        buildPanes();
        text = panes->rtfData;
        text->setTextPlain(QStringLiteral("hello world"));
        links = new BarControl(this);
        // Adds a toolbar band "mnuLinks" holding one tool, id 1, named "prtPartial". The test
        // later checks that this band's widget is parented to the document window.
        links->addBand(QStringLiteral("mnuLinks"), BarBand::ToolBar)->Tools().Append(1, QStringLiteral("prtPartial"));
        links->attachTo(this);
        DocumentWindow::Form_Load();
    }
};

// Finds a menu tool by band name and tool name in the mnuMain bar of the default mdiMain instance;
// both names are Latin-1 C strings.
BarTool *tool(const char *band, const char *name)
{
    return DefaultInstance<mdiMain>()->mnuMain->Bands(QLatin1String(band))->Tools(QLatin1String(name));
}

// Returns the captions of the Window menu tools in band order, which is how the tests see the
// "&1", "&2" numbering.
QStringList windowCaptions()
{
    QStringList out;
    for (BarTool *t : DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools())
        out << t->Caption();
    return out;
}

// Returns the names, not captions, of the checked Window menu tools; the tests expect at most one
// name here.
QStringList checkedEntries()
{
    QStringList out;
    for (BarTool *t : DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools())
        if (t->Checked())
            out << t->Name();
    return out;
}
} // namespace

// Qt Test class for the main window. init and cleanup start and stop the recorder around every
// test function, and each test reads what was recorded during that function alone.
class TestMainWindow : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    // Aliases into the recorder: the page requests and message boxes recorded since init, compared
    // whole by most tests.
    QStringList &pages = rec.pages;
    QList<MessageBoxRequest> &boxes = rec.boxes;

    // Shows the main window, adds an EditChild and makes its subwindow the active one. The
    // qobject_cast of parentWidget() relies on addChild having wrapped the form in a
    // QMdiSubWindow. The main window is then activated so that focus set later lands in the child.
    EditChild *showEditChild()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        auto *child = new EditChild;
        main->addChild(child);
        child->Show();
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child->parentWidget()));
        main->activateWindow();
        return child;
    }

private slots:
    void init() { rec.start(); }
    void cleanup() { rec.stop(); }

    // Closing the main window from its frame is refused. The window stays loaded and visible, the
    // page "603" is asked for once and the tour window is shown. An unload from the control menu
    // is refused the same way.
    void closeIsRefusedAndShowsTheExitPage()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        QVERIFY(!main->close());
        QVERIFY(main->isLoaded());
        QVERIFY(main->isVisible());
        QCOMPARE(pages, QStringList{"603"});
        QVERIFY(DefaultInstance<frmDemo>()->isVisible());
        QVERIFY(!main->Unload(UnloadMode::FormControlMenu));
        QVERIFY(main->isLoaded());
    }

    // An application-wide unload goes through without asking for any page, and it leaves no form
    // loaded.
    void sessionEndIsNotBlocked()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        // Creates the tour window too, so the empty loadedForms() check covers more than the main
        // window.
        DefaultInstance<frmDemo>();
        main->Show();
        QVERIFY(main->Unload(UnloadMode::AppWindows));
        QVERIFY(pages.isEmpty());
        QVERIFY(FormBase::loadedForms().isEmpty());
    }

    // A resize below the minimum is held at an outer frame of at least 633 by 373. QTRY waits
    // because the window system applies the resize asynchronously.
    void normalStateKeepsTheMinimumOuterSize()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        main->resize(200, 100);
        QTRY_VERIFY(main->frameGeometry().width() >= 633);
        QVERIFY(main->frameGeometry().height() >= 373);
        // The client size is published in twips.
        QCOMPARE(gClientWidth, main->mdiArea()->width() * 15);
        QCOMPARE(gClientHeight, main->mdiArea()->height() * 15);
        // Growing the window is not clamped, and the published client width follows the new area
        // size.
        main->resize(900, 700);
        QTRY_COMPARE(main->width(), 900);
        QCOMPARE(gClientWidth, main->mdiArea()->width() * 15);
    }

    // Minimising and restoring the main window carries the tour window's minimised state along
    // with it. QTRY is needed because state changes arrive as events.
    void tourWindowFollowsMinimiseAndRestore()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        frmDemo *tour = DefaultInstance<frmDemo>();
        main->Show();
        tour->Show();
        main->showMinimized();
        QTRY_VERIFY(tour->windowState() & Qt::WindowMinimized);
        main->showNormal();
        QTRY_VERIFY(!(tour->windowState() & Qt::WindowMinimized));
        // A hidden tour window follows without being shown.
        tour->hide();
        main->showMinimized();
        QTRY_VERIFY(tour->windowState() & Qt::WindowMinimized);
        main->showMaximized();
        QTRY_VERIFY(!(tour->windowState() & Qt::WindowMinimized));
        // After the restore by maximising, the hidden tour window is no longer minimised but still
        // not visible.
        QVERIFY(!tour->isVisible());
    }

    // Each row names a tool, the focused control, that control's text afterwards and the full list
    // of pages asked for. Every row expects "0"; exit adds "603" after it. Cut and paste on the
    // plain line edit leave its text as it was.
    void menuClick_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("focus"); // standard, editing, line
        QTest::addColumn<QString>("text");  // text of the focused control afterwards
        QTest::addColumn<QStringList>("pagesAsked");
        // "world" is selected in the focused control; the clipboard holds "PASTE".
        QTest::newRow("cut, standard view") << "mnuEdit"
                                            << "miCut"
                                            << "standard"
                                            << "hello " << QStringList{"0"};
        QTest::newRow("cut, editing view") << "mnuEdit"
                                           << "miCut"
                                           << "editing"
                                           << "hello " << QStringList{"0"};
        QTest::newRow("cut, plain line edit") << "mnuEdit"
                                              << "miCut"
                                              << "line"
                                              << "hello world" << QStringList{"0"};
        QTest::newRow("paste, editing view") << "mnuEdit"
                                             << "miPaste"
                                             << "editing"
                                             << "hello PASTE" << QStringList{"0"};
        QTest::newRow("paste, line edit") << "mnuEdit"
                                          << "miPaste"
                                          << "line"
                                          << "hello world" << QStringList{"0"};
        QTest::newRow("select all") << "mnuEdit"
                                    << "miAll"
                                    << "editing"
                                    << "hello world" << QStringList{"0"};
        QTest::newRow("exit asks for the exit page") << "mnuFile"
                                                     << "exit"
                                                     << "editing"
                                                     << "hello world" << QStringList{"0", "603"};
    }
    // Traced: with "world" selected and "PASTE" on the clipboard, cut leaves "hello " and paste
    // gives "hello PASTE" in a rich view. The line edit is expected to keep "hello world".
    void menuClick()
    {
        QFETCH(QString, band);
        QFETCH(QString, name);
        QFETCH(QString, focus);
        QFETCH(QString, text);
        QFETCH(QStringList, pagesAsked);
        QApplication::clipboard()->setText("PASTE");
        EditChild *child = showEditChild();
        QWidget *target = focus == "standard"  ? static_cast<QWidget *>(child->standard)
                          : focus == "editing" ? static_cast<QWidget *>(child->editing)
                                               : static_cast<QWidget *>(child->line);
        target->setFocus();
        // Rich views take their selection as SelStart and SelLength. The line edit takes it
        // through setSelection(start, length), which selects the same 6..11 range.
        if (auto *view = qobject_cast<RichTextView *>(target)) {
            view->setSelStart(6);
            view->setSelLength(5);
        } else {
            child->line->setSelection(6, 5);
        }
        // Confirms that the focus really is on the target before the click, so a mismatch later in
        // the test is not a focus problem.
        QCOMPARE(child->focusWidget(), target);
        mdiMain *main = DefaultInstance<mdiMain>();
        // Calls the click handler directly with the looked-up tool instead of going through the
        // menu widgets.
        main->mnuMain_Click(tool(band.toLatin1(), name.toLatin1()));
        const QString after = focus == "line" ? child->line->text() : qobject_cast<RichTextView *>(target)->Text();
        QCOMPARE(after, text);
        QCOMPARE(pages, pagesAsked);
        // Select all in the editing view must cover all 11 characters of "hello world".
        if (name == "miAll")
            QCOMPARE(child->editing->SelLength(), 11);
    }

    // Every Edit tool, chosen from the menu or pressed as its key, on a
    // read-only and an editable text of each view kind. A key the text does
    // not take must not come back through the tool's shortcut, and a paste
    // with nothing on the clipboard pastes nothing.
    void editToolsOnReadOnlyAndEditableText_data()
    {
        QTest::addColumn<QString>("view"); // standard, editing
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("toolName");
        QTest::addColumn<QString>("clipboard"); // before; empty: nothing on it
        QTest::addColumn<QString>("text");      // afterwards
        QTest::addColumn<QString>("clipboardAfter");
        QTest::addColumn<int>("selLength"); // afterwards
        // Pairs each Edit tool with the letter that is pressed with Control when byKey is set.
        struct Tool
        {
            const char *name;
            Qt::Key key;
        };
        const Tool tools[] = {{"miCut", Qt::Key_X},
                              {"miCopy", Qt::Key_C},
                              {"miPaste", Qt::Key_V},
                              {"miAll", Qt::Key_A},
                              {"miUndo", Qt::Key_Z}};
        // The editable text had "!" typed at its end (the read-only one
        // refused it); "world" is selected.
        for (const char *view : {"standard", "editing"})
            for (bool editable : {false, true})
                for (bool byKey : {false, true})
                    for (const Tool &t : tools)
                        for (const char *clip : {"PASTE", "", "<no data>"}) {
                            const QString name = QLatin1String(t.name);
                            // Only "PASTE" starts with 'P', so nothing is true both for the
                            // cleared clipboard ("") and for the data-less MIME object ("<no
                            // data>").
                            const bool nothing = *clip != 'P';
                            // The two clipboard-without-text variants are generated only for
                            // paste. Every other tool gets one row per view, lock state and input
                            // path, giving 2 × 2 × 2 × (4 + 3) = 56 rows in all.
                            if (name != "miPaste" && nothing)
                                continue;
                            // The editable text has had "!" typed, so it is 12 characters long;
                            // the read-only text stays at 11.
                            const QString before = editable ? "hello world!" : "hello world";
                            QString text = before;
                            QString clipAfter = nothing ? "" : clip;
                            // The default expectation is that "world" stays selected, length 5.
                            int sel = 5;
                            // On editable text, cut turns "hello world!" into "hello !", collapses
                            // the selection and puts "world" on the clipboard. On read-only text,
                            // the text and the clipboard stay as they were.
                            if (name == "miCut") {
                                if (editable) {
                                    text = "hello !";
                                    sel = 0;
                                    clipAfter = "world";
                                }
                            } else if (name == "miCopy") {
                                // Copy puts "world" on the clipboard whether or not the text is
                                // editable.
                                clipAfter = "world";
                            } else if (name == "miPaste") {
                                // Paste changes only editable text, and only when the clipboard
                                // has text: "hello " + "PASTE" + "!" becomes "hello PASTE!" with
                                // the selection collapsed.
                                if (editable && !nothing) {
                                    text = "hello PASTE!";
                                    sel = 0;
                                }
                            } else if (name == "miAll") {
                                // Select all selects the whole starting text: 11 characters when
                                // read-only, 12 when editable.
                                sel = before.size();
                            } else if (name == "miUndo" && editable) {
                                // Undo on editable text takes back the typed "!". Read-only text
                                // had nothing typed, so it keeps its text and its selection.
                                text = "hello world";
                                sel = 0;
                            }
                            // The row name reads, for example, "editable standard, key of miPaste,
                            // empty clipboard".
                            QTest::addRow("%s %s, %s %s%s", editable ? "editable" : "read-only", view,
                                          byKey ? "key of" : "menu", t.name,
                                          !nothing ? ""
                                          : *clip  ? ", clipboard without data"
                                                   : ", empty clipboard")
                                << QString(view) << editable << byKey << name << QString(clip) << text << clipAfter
                                << sel;
                        }
    }
    // Each row sets the lock state, types "!" at the end, reselects "world", prepares the
    // clipboard, refreshes the Edit menu, and then applies the tool by menu or by Control key.
    void editToolsOnReadOnlyAndEditableText()
    {
        QFETCH(QString, view);
        QFETCH(bool, editable);
        QFETCH(bool, byKey);
        QFETCH(QString, toolName);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(QString, clipboardAfter);
        QFETCH(int, selLength);
        EditChild *child = showEditChild();
        // Waits until the main window is active, because the Edit menu state and the key shortcuts
        // depend on the active window.
        QTRY_VERIFY(QApplication::activeWindow() == DefaultInstance<mdiMain>());
        RichTextView *target = view == "standard" ? static_cast<RichTextView *>(child->standard)
                                                  : static_cast<RichTextView *>(child->editing);
        // Both views are locked or unlocked, not only the target. The standard view uses setLocked
        // and the editing view uses setRichLockFlag.
        child->standard->setLocked(!editable);
        child->editing->setRichLockFlag(!editable);
        target->setFocus();
        // Puts the caret at position 11, the end of "hello world", before "!" is typed.
        target->setSelStart(11);
        QTest::keyClick(target, Qt::Key_Exclam, Qt::NoModifier);
        // Reselects "world" (start 6, length 5) after typing. Typing leaves the caret at the end
        // with no selection.
        target->setSelStart(6);
        target->setSelLength(5);
        // Three clipboard states: cleared, a MIME object carrying no formats at all, or plain
        // text.
        if (clipboard.isEmpty())
            QApplication::clipboard()->clear();
        else if (clipboard == "<no data>")
            QApplication::clipboard()->setMimeData(new QMimeData);
        else
            QApplication::clipboard()->setText(clipboard);
        // As the document windows do on every selection change.
        UpdateEditMenu();
        static const QHash<QString, Qt::Key> keys{{"miCut", Qt::Key_X},
                                                  {"miCopy", Qt::Key_C},
                                                  {"miPaste", Qt::Key_V},
                                                  {"miAll", Qt::Key_A},
                                                  {"miUndo", Qt::Key_Z}};
        // Counts the pages recorded so far, so only the pages asked for by this one tool choice
        // are checked at the end.
        const int pagesBefore = pages.size();
        // The key path sends Control plus the tool's letter to the target view itself, while the
        // menu path calls the click handler directly.
        if (byKey)
            QTest::keyClick(target, keys.value(toolName), Qt::ControlModifier);
        else
            DefaultInstance<mdiMain>()->mnuMain_Click(tool("mnuEdit", toolName.toLatin1()));
        QCOMPARE(target->Text(), text);
        QCOMPARE(QApplication::clipboard()->text(), clipboard == "<no data>" ? QString() : clipboardAfter);
        QCOMPARE(target->SelLength(), selLength);
        // One choice of the tool asks for its page once, if at all.
        QVERIFY(pages.size() - pagesBefore <= 1);
    }

    // A child that goes (the preview's close tool hides it) hands the front
    // to the child that was active before it, whatever their creation order.
    void hiddenChildHandsTheFrontToThePreviousActiveOne()
    {
        // Three plain forms are created in the order manual, records, preview, and then activated
        // in the order manual, records, manual, preview.
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        main->activateWindow();
        QList<QMdiSubWindow *> subs;
        QList<Form *> forms;
        for (const char *name : {"frmManual", "frmRecords", "frmPreview"}) {
            auto *form = new Form(QLatin1String(name));
            main->addChild(form);
            form->Show();
            forms << form;
            subs << qobject_cast<QMdiSubWindow *>(form->parentWidget());
        }
        QMdiArea *area = main->mdiArea();
        // The manual, then the records, then the manual again asks for a printout.
        for (int i : {0, 1, 0, 2}) {
            area->setActiveSubWindow(subs[i]);
            // QTRY is needed because activating a subwindow is completed through events.
            QTRY_COMPARE(area->activeSubWindow(), subs[i]);
        }
        forms[2]->Hide();
        // When the preview is hidden, the manual (index 0) comes to the front, even though the
        // records window was created after it and sits between it and the preview.
        QTRY_COMPARE(area->currentSubWindow(), subs[0]);
        QCOMPARE(main->activeChild(), forms[0]);
    }

    // Selecting start 0, length 6 covers "hello ", so cutting it leaves "world". This shows that
    // cut acts on the active child's focused view even while the tour window is the active window.
    void editKeysReachTheActiveChildWhileAnotherWindowHasTheFocus()
    {
        EditChild *child = showEditChild();
        child->editing->setFocus();
        child->editing->setSelStart(0);
        child->editing->setSelLength(6);
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->Show();
        tour->activateWindow();
        QTRY_VERIFY(tour->isActiveWindow());
        DefaultInstance<mdiMain>()->mnuMain_Click(tool("mnuEdit", "miCut"));
        QCOMPARE(child->editing->Text(), QString("world"));
    }

    // Undo after a cut in the child must restore "hello world" in the child and leave the tour's
    // typed text, including "abc", untouched.
    void undoReachesTheActiveChildNotTheTourWindow()
    {
        EditChild *child = showEditChild();
        mdiMain *main = DefaultInstance<mdiMain>();
        child->editing->setFocus();
        child->editing->setSelStart(6);
        child->editing->setSelLength(5);
        main->mnuMain_Click(tool("mnuEdit", "miCut"));
        QCOMPARE(child->editing->Text(), QString("hello "));
        // The user types into the tour's own text, then chooses Undo.
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->Show();
        tour->activateWindow();
        QTRY_VERIFY(tour->isActiveWindow());
        // The keys are typed into the tour's own rtf view, so the tour has an undoable edit of its
        // own when Undo is chosen.
        tour->rtf->setFocus();
        QTest::keyClicks(tour->rtf, "abc");
        const QString tourText = tour->rtf->Text();
        QVERIFY(tourText.contains("abc"));
        main->mnuMain_Click(tool("mnuEdit", "miUndo"));
        QCOMPARE(tour->rtf->Text(), tourText);
        QCOMPARE(child->editing->Text(), QString("hello world"));
    }

    // Properties, About and the phase tool record the pages "204", "0" and "6" in that order, and
    // they leave the MDI area with no subwindow.
    void propertiesAndFunctionToolsOpenNoDocument()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        main->mnuMain_Click(tool("mnuTools", "properties"));
        main->mnuMain_Click(tool("mnuHelp", "miHAbout"));
        main->mnuMain_Click(tool("sub24Steps", "mnuPhase2"));
        QCOMPARE(pages, (QStringList{"204", "0", "6"}));
        QVERIFY(main->mdiArea()->subWindowList().isEmpty());
        // A document tool opens its document, titled with the caption.
        main->mnuMain_Click(tool("sub24StepPhase2", "mnuEmergencyPreparednessandResponse"));
        // The document tool records "127" and loads an frmIGSteps whose caption is built from the
        // tool's caption.
        QCOMPARE(pages.last(), QString("127"));
        auto *guide = LoadedInstance<frmIGSteps>();
        QVERIFY(guide);
        QCOMPARE(guide->Caption(), QString("STEP 17 - Emergency Preparedness and Response"));
    }

    // An empty gHelpFile gives the no-help message for both tools. With a path that does not
    // exist, the message names that path, and only Contents also records "601".
    void help_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<QStringList>("pagesAsked");
        QTest::addColumn<int>("messages");
        const QString none = "Unable to display Help Contents. There is no Help associated with this program.";
        QTest::newRow("contents, no help file") << "miHContents"
                                                << "" << QStringList{"0"} << 1;
        QTest::newRow("search, no help file") << "miHSearch"
                                              << "" << QStringList{"0"} << 1;
        QTest::newRow("contents, missing file") << "miHContents"
                                                << "/nonexistent/Marlven.hlp" << QStringList{"0", "601"} << 1;
        QTest::newRow("search, missing file") << "miHSearch"
                                              << "/nonexistent/Marlven.hlp" << QStringList{"0"} << 1;
    }
    void help()
    {
        QFETCH(QString, name);
        QFETCH(QString, helpFile);
        QFETCH(QStringList, pagesAsked);
        QFETCH(int, messages);
        mdiMain *main = DefaultInstance<mdiMain>();
        // gHelpFile is set before the click, because the help tools read it when they are chosen.
        gHelpFile = helpFile;
        main->mnuMain_Click(tool("mnuHelp", name.toLatin1()));
        QCOMPARE(pages, pagesAsked);
        QCOMPARE(boxes.size(), messages);
        // With no help file, the message is checked in full, including the main window's caption
        // as its title and the information style. Otherwise only the path inside the text is
        // checked.
        if (helpFile.isEmpty()) {
            QCOMPARE(boxes.first().text,
                     QString("Unable to display Help Contents. There is no Help associated with this program."));
            QCOMPARE(boxes.first().title, main->Caption());
            QCOMPARE(boxes.first().style, int(vbInformation));
        } else {
            QVERIFY(boxes.first().text.contains(helpFile));
        }
    }

    // Entries are numbered "&1", "&2", … by position. Ampersands in the given caption are dropped
    // and leading spaces trimmed, so "&Command Center" shows as "Command Center" and "  Tom &&
    // Jerry" shows as "Tom  Jerry".
    void windowMenuEntries()
    {
        DefaultInstance<mdiMain>();
        AddWindowMenuItem("Command Center", "&Command Center", "x");
        AddWindowMenuItem("[Records] - Emergency Plan", "[Records] - Emergency Plan", "");
        AddWindowMenuItem("  Tom && Jerry", "  Tom && Jerry", "");
        QCOMPARE(windowCaptions(),
                 (QStringList{"&1 Command Center", "&2 [Records] - Emergency Plan", "&3 Tom  Jerry"}));
        // The third entry's tooltip keeps the leading spaces but loses the ampersands. The ids run
        // from 35000, so the third entry is 35002 and the next free id becomes 35003.
        BarTool *third = DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools(2);
        QCOMPARE(third->ToolTipText(), QString("  Tom  Jerry"));
        QCOMPARE(third->ToolID(), 35002);
        QCOMPARE(gNextWindowToolID, 35003);

        // Adding an entry that exists changes nothing.
        MarkActiveWindow("[Records] - Emergency Plan", true, "RC");
        // An entry is matched by its first argument. A second add with the same key and the
        // caption "other" neither adds a tool nor uses up an id.
        AddWindowMenuItem("[Records] - Emergency Plan", "other", "");
        QCOMPARE(windowCaptions().size(), 3);
        QCOMPARE(gNextWindowToolID, 35003);
        QCOMPARE(checkedEntries(), QStringList{"[Records] - Emergency Plan"});

        // Closing the middle one renumbers the rest.
        RemoveWindowMenuItem("[Records] - Emergency Plan");
        QCOMPARE(windowCaptions(), (QStringList{"&1 Command Center", "&2 Tom  Jerry"}));
        // Removing a key that has no entry leaves the menu as it was.
        RemoveWindowMenuItem("no such window");
        QCOMPARE(windowCaptions(), (QStringList{"&1 Command Center", "&2 Tom  Jerry"}));
        // Ids are never reused.
        AddWindowMenuItem("Print Preview", "&Print Preview", "");
        QCOMPARE(DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools(2)->ToolID(), 35003);
    }

    // Maps each window kind code to the main window caption it produces. "IG" and "IGSteps" share
    // a caption, while "PV" and an empty kind keep the caption set by the earlier "RC" mark.
    void markActiveWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("CS") << "CS"
                            << "marlven";
        QTest::newRow("IG") << "IG"
                            << "marlven (Implementation Guide)";
        QTest::newRow("IGSteps") << "IGSteps"
                                 << "marlven (Implementation Guide)";
        QTest::newRow("EM") << "EM"
                            << "marlven (Environment Manual)";
        QTest::newRow("MP") << "MP"
                            << "marlven (Management Procedures)";
        QTest::newRow("AT") << "AT"
                            << "marlven (Action Tools)";
        QTest::newRow("RC") << "RC"
                            << "marlven (Records)";
        QTest::newRow("PV leaves it") << "PV"
                                      << "marlven (Records)";
        QTest::newRow("empty leaves it") << ""
                                         << "marlven (Records)";
    }
    void markActiveWindow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        mdiMain *main = DefaultInstance<mdiMain>();
        AddWindowMenuItem("A", "A", "");
        AddWindowMenuItem("B", "B", "");
        // Marking A as "RC" first makes the caption "marlven (Records)", which is what the "leaves
        // it" rows then expect to see unchanged.
        MarkActiveWindow("A", true, "RC");
        MarkActiveWindow("B", true, kind);
        QCOMPARE(main->Caption(), caption);
        // Checking B must uncheck A, so only one entry is ever checked here.
        QCOMPARE(checkedEntries(), QStringList{"B"});
        // A deactivation leaves no entry checked.
        MarkActiveWindow("B", false, "");
        QCOMPARE(checkedEntries(), QStringList{});
        QCOMPARE(main->Caption(), caption);
    }

    // pasteBefore is the state paste is preset to, and cutCopy and pasteAfter are the states
    // expected afterwards. The standard view leaves paste as it was. The editing view and the line
    // edit set paste from the clipboard, and the editing view also counts RTF-only data as
    // pasteable.
    void updateEditMenu_data()
    {
        QTest::addColumn<QString>("focus"); // standard, editing, line
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("clipboard"); // text, rtf, empty
        QTest::addColumn<bool>("pasteBefore");
        QTest::addColumn<bool>("cutCopy");
        QTest::addColumn<bool>("pasteAfter");
        QTest::newRow("standard, selection, empty clipboard, paste was on")
            << "standard" << true << "empty" << true << true << true;
        QTest::newRow("standard, no selection, text, paste was off")
            << "standard" << false << "text" << false << false << false;
        QTest::newRow("editing, selection, text") << "editing" << true << "text" << false << true << true;
        QTest::newRow("editing, no selection, empty") << "editing" << false << "empty" << true << false << false;
        QTest::newRow("editing, rtf on the clipboard") << "editing" << false << "rtf" << false << false << true;
        QTest::newRow("line edit, selection, text") << "line" << true << "text" << false << false << true;
        QTest::newRow("line edit, empty clipboard") << "line" << true << "empty" << true << false << false;
    }
    void updateEditMenu()
    {
        QFETCH(QString, focus);
        QFETCH(bool, selection);
        QFETCH(QString, clipboard);
        QFETCH(bool, pasteBefore);
        QFETCH(bool, cutCopy);
        QFETCH(bool, pasteAfter);
        if (clipboard == "text") {
            QApplication::clipboard()->setText("x");
        } else if (clipboard == "rtf") {
            // Puts only "text/rtf" on the clipboard, with no plain text, to check that the editing
            // view still enables paste.
            auto *data = new QMimeData;
            data->setData("text/rtf", "{\\rtf1 x}");
            QApplication::clipboard()->setMimeData(data);
        } else {
            QApplication::clipboard()->clear();
        }
        EditChild *child = showEditChild();
        QTRY_VERIFY(QApplication::activeWindow() == DefaultInstance<mdiMain>());
        QWidget *target = focus == "standard"  ? static_cast<QWidget *>(child->standard)
                          : focus == "editing" ? static_cast<QWidget *>(child->editing)
                                               : static_cast<QWidget *>(child->line);
        target->setFocus();
        // Only the rich views are given a selection. The line edit keeps none, which is why its
        // rows expect cut and copy to be off.
        if (auto *view = qobject_cast<RichTextView *>(target)) {
            view->setSelStart(0);
            view->setSelLength(selection ? 5 : 0);
        }
        // Cut is preset to the opposite of the expected state, so a match afterwards proves that
        // UpdateEditMenu set it.
        tool("mnuEdit", "miPaste")->setEnabled(pasteBefore);
        tool("mnuEdit", "miCut")->setEnabled(!cutCopy);
        UpdateEditMenu();
        QCOMPARE(tool("mnuEdit", "miCut")->Enabled(), cutCopy);
        QCOMPARE(tool("mnuEdit", "miCopy")->Enabled(), cutCopy);
        QCOMPARE(tool("mnuEdit", "miPaste")->Enabled(), pasteAfter);
    }

    // Cut and copy follow the selection in a loaded document window while keys move the caret,
    // without the test calling UpdateEditMenu itself.
    void selectingTextInTheActiveDocumentEnablesCutAndCopy()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        auto *doc = new TextDocument;
        // The window is loaded under the title "Emergency" with page "219", and the call must
        // report success.
        QVERIFY(LoadDocumentWindow(doc, "Emergency", "219"));
        doc->Show();
        main->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == main);
        QCOMPARE(main->activeChild(), doc);
        // Its bar sits in the document window as the main menu sits in the main window.
        QCOMPARE(doc->links->toolBarWidget("mnuLinks")->parentWidget(), doc);
        doc->text->setFocus();
        // Home leaves the caret at the start with nothing selected. Shift+End then selects to the
        // end, and Right collapses that selection again.
        QTest::keyClick(doc->text, Qt::Key_Home);
        QVERIFY(!tool("mnuEdit", "miCut")->Enabled());
        QTest::keyClick(doc->text, Qt::Key_End, Qt::ShiftModifier);
        QVERIFY(tool("mnuEdit", "miCut")->Enabled());
        QVERIFY(tool("mnuEdit", "miCopy")->Enabled());
        QTest::keyClick(doc->text, Qt::Key_Right);
        QVERIFY(!tool("mnuEdit", "miCut")->Enabled());
        QVERIFY(!tool("mnuEdit", "miCopy")->Enabled());
    }

    // A child's normal rectangle is 3/4 of the client area (12000 × 8000 gives 9000 × 6000) and
    // moves 330 twips per cascade step, so index 2 sits at 660. Index 6 starts again at 0. A 1500
    // × 450 client gets 6000 × 4000, not 1125 × 337.
    void childNormalRect_data()
    {
        QTest::addColumn<QSize>("client"); // twips
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("normal");
        QTest::newRow("first") << QSize(12000, 8000) << 0 << QRect(0, 0, 9000, 6000);
        QTest::newRow("third, cascaded") << QSize(12000, 8000) << 2 << QRect(660, 660, 9000, 6000);
        QTest::newRow("cascade starts again") << QSize(12000, 8000) << 6 << QRect(0, 0, 9000, 6000);
        QTest::newRow("tiny client area") << QSize(1500, 450) << 1 << QRect(330, 330, 6000, 4000);
    }
    void childNormalRect()
    {
        QFETCH(QSize, client);
        QFETCH(int, index);
        QFETCH(QRect, normal);
        QCOMPARE(::childNormalRect(client.width(), client.height(), index), normal);
    }

    // With no active window, cut and copy are turned off even though the clipboard holds text.
    void updateEditMenuWithoutAnActiveWindow()
    {
        DefaultInstance<mdiMain>(); // loads the menu
        // Checks the precondition: no window has been shown in this test, so nothing is active.
        QVERIFY(!QApplication::activeWindow());
        QApplication::clipboard()->setText("x");
        tool("mnuEdit", "miCut")->setEnabled(true);
        tool("mnuEdit", "miCopy")->setEnabled(true);
        tool("mnuEdit", "miPaste")->setEnabled(false);
        UpdateEditMenu();
        QVERIFY(!tool("mnuEdit", "miCut")->Enabled());
        QVERIFY(!tool("mnuEdit", "miCopy")->Enabled());
        // Paste is left as it was.
        QVERIFY(!tool("mnuEdit", "miPaste")->Enabled());
    }

    void childActivationIsTrackedAndIgnoresTheTourWindow()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        // gDocTitle is read when each frmIGSteps is created, so each one is set just before its
        // own new; Load then runs before Show.
        gDocTitle = "One";
        auto *one = new frmIGSteps;
        main->addChild(one);
        one->Load();
        one->Show();
        gDocTitle = "Two";
        auto *two = new frmIGSteps;
        main->addChild(two);
        two->Load();
        two->Show();
        main->activateWindow();
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(one->parentWidget()));
        QTRY_VERIFY(one->isActive());
        QVERIFY(!two->isActive());
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(two->parentWidget()));
        QTRY_VERIFY(two->isActive());
        QVERIFY(!one->isActive());
        // Only the newly active child's Window entry, keyed "[Implementation Guide] - Two", is
        // checked, and the main caption shows the Implementation Guide kind.
        QCOMPARE(checkedEntries(), QStringList{"[Implementation Guide] - Two"});
        QCOMPARE(main->Caption(), QString("marlven (Implementation Guide)"));

        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->Show();
        tour->activateWindow();
        QTRY_VERIFY(tour->isActiveWindow());
        // Activating the tour window does not count as a child change: "Two" stays active and
        // remains the main window's active child.
        QVERIFY(two->isActive());
        QCOMPARE(main->activeChild(), two);
    }
};

// QTEST_MAIN creates the QApplication that the clipboard and widgets need. The .moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
