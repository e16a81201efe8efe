// Opening document windows and bringing them forward.
#include "core/StepTargets.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/WindowMenu.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "tour/TourRoutine.h"
#include "viewers/actiontools/frmATMain.h"
#include "viewers/guide/frmIGSteps.h"
#include "viewers/manual/frmEMMain.h"
#include "viewers/records/frmRCMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "tests/support/WindowTestSupport.h"

#include <stdexcept>

using namespace platform;

namespace {
QList<DocumentWindow *> documentWindows()
{
    return loadedWith<DocumentWindow>();
}

// The sub-window is the parent of the form's widget; qobject_cast gives nullptr when that parent
// is not a QMdiSubWindow, for example when the form was never added to the main window.
QMdiSubWindow *subOf(FormBase *f)
{
    return qobject_cast<QMdiSubWindow *>(f->widget()->parentWidget());
}

// Stands for a window that reaches the Window menu by its caption, as the
// Command Center does, and counts the layouts asked of it from outside.
class CountingWindow : public Form
{
public:
    explicit CountingWindow(const QString &name) : Form(name) {}
    // Counts the layouts asked for from outside, not those of its own resizes.
    void Form_Resize() override
    {
        // inEvent is above zero while Form::event is dispatching, so resizes that come from the
        // window's own events are not counted. Only Form_Resize calls made from outside, such as a
        // layout asked for when the window is brought forward, add to layouts.
        if (!inEvent)
            ++layouts;
    }
    bool event(QEvent *e) override
    {
        // inEvent is a counter rather than a flag, so nested events leave it above zero until the
        // outermost event returns.
        ++inEvent;
        const bool r = Form::event(e);
        --inEvent;
        return r;
    }
    int layouts = 0;
    int inEvent = 0;
};

// The preview window: laid out again when brought forward.
class CountingPreview : public CountingWindow, public LayoutWindow, public PreviewBarWindow
{
public:
    CountingPreview() : CountingWindow("stand-in preview") {}
    // Goes through CountingWindow's version, so preview->layouts follows the same outside-only
    // counting as the Command Center window.
    void Form_Resize() override { CountingWindow::Form_Resize(); }
    // No bar is returned; the windowMenuEntry test only needs the preview's type, for
    // UnloadPrintPreviews to find it.
    BarControl *previewBar() override { return nullptr; }
    void mnuPrintPreview_Click(BarTool *) override {}
};

class FailingWindow : public frmRCMain
{
protected:
    // LoadDocumentWindow is expected to catch this, show the exception's text in a message box,
    // return false and dispose of the window.
    void Form_Load() override { throw std::runtime_error("Picture file not found"); }
};

// Ctrl+P pressed where the keys go; the pop-up it brought up, closed again
// at once, or nullptr when none showed.
QWidget *popupAfterCtrlP()
{
    // QPointer becomes null if the pop-up is deleted once closed, so the returned value never
    // points at a destroyed widget.
    QPointer<QWidget> popped;
    QTimer poll;
    // Polling every 10 ms catches the pop-up whenever it opens during the key click or the wait
    // after it. A direct check after the key click could miss a pop-up that shows later.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&popped] {
        if (QWidget *p = QApplication::activePopupWidget()) {
            popped = p;
            // Closed at once so that the pop-up does not keep its input grab into later steps or
            // tests.
            p->close();
        }
    });
    poll.start();
    // The key goes where Ctrl+P would really land, the focus widget. It falls back to the main
    // window when nothing has focus, as can happen with the Command Center in front.
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : static_cast<QWidget *>(DefaultInstance<mdiMain>()), Qt::Key_P,
                    Qt::ControlModifier);
    // 300 ms of event processing gives the timer about 30 polls.
    QTest::qWait(300);
    return popped;
}

BarTool *windowEntry(const QString &name)
{
    // Window-menu entries are keyed by the window's Tag or caption. A null result means no such
    // entry, which closingADocumentLeavesTheWindowMenu relies on.
    return DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools(name);
}
} // namespace

class TestOpening : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    // Message boxes captured by the recorder between start and stop; each test sees only its own.
    QList<MessageBoxRequest> &boxes = rec.boxes;

    // A table of the document sets, each with a document code of its own.
    static void oneDocumentOfEachSet()
    {
        // The first digit of each code equals its set number, which is how OpenToolDocument picks
        // the set.
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("code");
        QTest::newRow("guide") << 1 << "127";
        QTest::newRow("manual") << 2 << "219";
        QTest::newRow("procedures") << 3 << "311";
        QTest::newRow("action tools") << 4 << "406";
        QTest::newRow("records") << 5 << "511";
    }

private slots:
    void init()
    {
        rec.start();
        // Every test starts with the main window shown, so documents open into its MDI area.
        DefaultInstance<mdiMain>()->Show();
    }
    void cleanup() { rec.stop(); }

    void keys_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("mainCaption");
        QTest::newRow("guide") << 1 << "[Implementation Guide] - "
                               << "marlven (Implementation Guide)";
        QTest::newRow("manual") << 2 << "[Environmental Manual] - "
                                << "marlven (Environment Manual)";
        QTest::newRow("procedures") << 3 << "[Management Procedures] - "
                                    << "marlven (Management Procedures)";
        QTest::newRow("action tools") << 4 << "[Action Tools] - "
                                      << "marlven (Action Tools)";
        QTest::newRow("records") << 5 << "[Records] - "
                                 << "marlven (Records)";
    }
    void keys()
    {
        QFETCH(int, set);
        QFETCH(QString, prefix);
        QFETCH(QString, mainCaption);
        // The code is the set digit followed by "11", e.g. set 3 gives "311", so it matches its
        // set.
        OpenDocument(DocumentSet(set), "Emergency Plan", QString::number(set) + "11");
        QCOMPARE(documentWindows().size(), 1);
        DocumentWindow *w = documentWindows().first();
        // The Tag is the set prefix plus the title, e.g. "[Records] - Emergency Plan". It is the
        // key of the Window-menu entry checked below and the key ActivateOpenDocument takes.
        QCOMPARE(w->Tag(), prefix + "Emergency Plan");
        QCOMPARE(w->Caption(), QString("Emergency Plan"));
        QCOMPARE(w->documentCode(), QString::number(set) + "11");
        QVERIFY(gDocWindowOpen);
        QVERIFY(w->isVisible());
        QVERIFY(subOf(w)->isMaximized());
        QVERIFY(windowEntry(w->Tag()));
        // QTRY_COMPARE retries while processing events, because the main caption may change only
        // after the document is activated.
        QTRY_COMPARE(DefaultInstance<mdiMain>()->Caption(), mainCaption);
    }

    // At the main window's start-up size every tool of a document's bars
    // shows: none sits behind a bar's overflow button.
    void barsFitAtTheStartUpSize_data() { oneDocumentOfEachSet(); }
    void barsFitAtTheStartUpSize()
    {
        QFETCH(int, set);
        QFETCH(QString, code);
        OpenDocument(DocumentSet(set), "Emergency Plan", code);
        QCOMPARE(documentWindows().size(), 1);
        // Lets layout finish before checking, so that overflow buttons reflect final sizes.
        settle();
        // The window's own bars and those it docks in the main window.
        QStringList hidden;
        // findChildren is recursive, so this covers bars docked in the main window and those
        // inside document windows.
        for (QToolBar *bar : DefaultInstance<mdiMain>()->findChildren<QToolBar *>()) {
            if (!bar->isVisible())
                continue;
            // Qt names a toolbar's extension button this. It becomes visible only when some tools
            // do not fit.
            const auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            if (more && more->isVisible())
                hidden << bar->objectName();
        }
        QVERIFY2(hidden.isEmpty(), qPrintable("tools behind the overflow button of " + hidden.join(", ")));
    }

    void sameTitleOpensOnceSameTitleInTwoSetsTwice()
    {
        OpenImplementationGuide("Emergency", "127");
        // The same title in the same set reuses the open window instead of opening a second.
        OpenImplementationGuide("Emergency", "127");
        QCOMPARE(documentWindows().size(), 1);
        OpenEnvironmentManual("Emergency", "219");
        QCOMPARE(documentWindows().size(), 2);
        // Cleared so that the check below proves that reopening an existing document still sets
        // the flag.
        gDocWindowOpen = false;
        OpenImplementationGuide("Emergency", "127");
        QCOMPARE(documentWindows().size(), 2);
        QVERIFY(gDocWindowOpen);
        // The reused Implementation Guide window, the first one opened, is brought in front of the
        // manual.
        QCOMPARE(DefaultInstance<mdiMain>()->activeChild(), documentWindows().first());
    }

    void minimisedWindowComesBackMaximised()
    {
        OpenRecords("Emergency Plan", "511");
        DocumentWindow *w = documentWindows().first();
        subOf(w)->showMinimized();
        QVERIFY(subOf(w)->isMinimized());
        // By its key, and by its Window-menu entry.
        QVERIFY(ActivateOpenDocument("[Records] - Emergency Plan"));
        QVERIFY(subOf(w)->isMaximized());
        subOf(w)->showMinimized();
        OpenToolDocument(windowEntry(w->Tag()));
        QVERIFY(subOf(w)->isMaximized());
        QVERIFY(!ActivateOpenDocument("[Records] - Other"));
    }

    void windowMenuEntryLaysOutDocumentsButNotTheCommandCenter()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        auto *center = new CountingWindow("stand-in Command Center");
        center->setCaption("Command Center");
        main->addChild(center);
        center->Load();
        center->Show();
        auto *preview = new CountingPreview;
        preview->setCaption("Print Preview");
        auto *field = new QLineEdit(preview);
        main->addChild(preview);
        preview->Load();
        preview->Show();
        AddWindowMenuItem("Command Center", "&Command Center", "");
        AddWindowMenuItem("Print Preview", "&Print Preview", "");

        OpenToolDocument(windowEntry("Command Center"));
        QCOMPARE(main->activeChild(), center);
        // Bringing the Command Center forward must not lay it out again, so it keeps zero layouts.
        QCOMPARE(center->layouts, 0);
        // Focus is set inside the preview while it is behind. It should come back after the
        // Command Center is activated and the preview is brought forward again.
        field->setFocus();
        OpenToolDocument(windowEntry("Command Center"));
        OpenToolDocument(windowEntry("Print Preview"));
        QCOMPARE(main->activeChild(), preview);
        // The preview is laid out exactly once when brought forward from behind.
        QCOMPARE(preview->layouts, 1);
        // Its own control has the keys again.
        QCOMPARE(preview->focusWidget(), field);

        // Only windows of the preview kind are unloaded; the Command Center stays loaded.
        UnloadPrintPreviews();
        QVERIFY(!preview->isLoaded());
        QVERIFY(center->isLoaded());
    }

    // Ctrl+P does what the Print Options tool does in the active document
    // window: its print choices drop down, those of that window, also with
    // another document open behind it. With no document in front (the
    // Command Center), it does nothing.
    void ctrlPDropsThePrintChoicesOfTheActiveDocument_data()
    {
        oneDocumentOfEachSet();
        // Set 0: the Command Center in front.
        QTest::newRow("Command Center") << 0 << "";
    }
    void ctrlPDropsThePrintChoicesOfTheActiveDocument()
    {
        QFETCH(int, set);
        QFETCH(QString, code);
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        main->activateWindow();
        // Key clicks reach the focus widget only once the main window is active, so this waits for
        // that.
        QTRY_VERIFY(main->isActiveWindow());
        frmCommandCentre *centre = DefaultInstance<frmCommandCentre>();
        centre->Show();
        // Another document behind, with the same shortcut on its own bar.
        OpenDocument(set == 1 ? DocumentSet::EnvironmentManual : DocumentSet::ImplementationGuide, "Emergency Plan",
                     set == 1 ? "219" : "127");
        QMenu *choices = nullptr;
        // Set 0 leaves choices null, so the expected result is that no pop-up appears.
        if (set) {
            OpenDocument(DocumentSet(set), "Emergency Plan", code);
            auto *front = dynamic_cast<LinkBarWindow *>(main->activeChild());
            QVERIFY(front);
            QCOMPARE(dynamic_cast<DocumentSetWindow *>(front)->documentSet(), DocumentSet(set));
            choices = front->linkBar()->menuWidget("subPrint");
            QVERIFY(choices);
        } else {
            OpenToolDocument(windowEntry("Command Center"));
            QTRY_COMPARE(main->activeChild(), static_cast<FormBase *>(centre));
        }
        settle();
        QCOMPARE(popupAfterCtrlP(), static_cast<QWidget *>(choices));
    }

    void firstCharacterOfTheCodeChoosesTheSet_data()
    {
        QTest::addColumn<int>("code");
        // "1127" still opens the guide, because only the first character counts. "0", "6" and
        // "-127" start with no set digit, so nothing opens.
        QTest::addColumn<int>("set"); // 0: nothing opens
        QTest::newRow("127 guide") << 127 << 1;
        QTest::newRow("1127 guide too") << 1127 << 1;
        QTest::newRow("219 manual") << 219 << 2;
        QTest::newRow("311 procedures") << 311 << 3;
        QTest::newRow("406 action tools") << 406 << 4;
        QTest::newRow("519 records") << 519 << 5;
        QTest::newRow("0 nothing") << 0 << 0;
        QTest::newRow("6 nothing") << 6 << 0;
        QTest::newRow("negative nothing") << -127 << 0;
    }
    void firstCharacterOfTheCodeChoosesTheSet()
    {
        QFETCH(int, code);
        QFETCH(int, set);
        // A BarControl outside the main window; OpenToolDocument works from the tool's caption and
        // code alone.
        BarControl bars;
        BarBand *band = bars.addBand("b", BarBand::Popup);
        BarTool *t = band->Tools().Append(1, "t");
        t->setCaption("Some Title");
        t->setToolCode(code);
        OpenToolDocument(t);
        if (!set) {
            QVERIFY(documentWindows().isEmpty());
        } else {
            QCOMPARE(documentWindows().size(), 1);
            QCOMPARE(documentWindows().first()->documentSet(), DocumentSet(set));
            QCOMPARE(documentWindows().first()->Caption(), QString("Some Title"));
            // The global code is the tool's integer code written out in decimal.
            QCOMPARE(gDocCode, QString::number(code));
            QCOMPARE(gDocTitle, QString("Some Title"));
        }
    }

    void documentNumber_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("number");
        QTest::newRow("219") << "219" << 219;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        // Only the leading digits are read, e.g. "12ab" gives 12.
        QTest::newRow("leading part") << "12ab" << 12;
        // "2.5" rounds half to even, giving 2 rather than 3.
        QTest::newRow("half to even") << "2.5" << 2;
        // Values beyond the int range are clamped to its limits instead of wrapping.
        QTest::newRow("huge clamps") << "99999999999999999999" << 2147483647;
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int, so
        // negating it would not give an int.
        QTest::newRow("huge negative clamps") << "-99999999999999999999" << int(-2147483647 - 1);
    }
    void documentNumber()
    {
        QFETCH(QString, code);
        QFETCH(int, number);
        QCOMPARE(::documentNumber(code), number);
    }

    void loadFailureShowsTheMessageAndDiscardsTheWindow()
    {
        auto *w = new FailingWindow;
        // The guard turns null when the failed window is deleted. Deletion may be deferred, so it
        // is checked only after settle().
        QPointer<QWidget> guard = w;
        QVERIFY(!LoadDocumentWindow(w, "Emergency Plan", "511"));
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QString("Picture file not found"));
        // The wait cursor set for loading must be removed again on failure.
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!gDocWindowOpen);
        settle();
        QVERIFY(!guard);
        QVERIFY(DefaultInstance<mdiMain>()->mdiArea()->subWindowList().isEmpty());
        QVERIFY(documentWindows().isEmpty());
    }

    void closingTheMaximisedDocumentKeepsTheNextMaximised()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        // A fixed size makes the half-area check on restored windows meaningful.
        main->resize(900, 700);
        OpenImplementationGuide("One", "127");
        OpenEnvironmentManual("Two", "219");
        OpenRecords("Three", "511");
        settle();
        FormBase *third = main->activeChild();
        QCOMPARE(third->Caption(), QString("Three"));
        QVERIFY(subOf(third)->isMaximized());
        // The maximised front document is closed; whichever becomes active next must still be
        // maximised.
        third->Unload();
        settle();
        FormBase *next = main->activeChild();
        QVERIFY(next);
        QVERIFY(subOf(next)->isMaximized());

        // Restored, a document gets a size to work in, not a sliver; one
        // brought forward from the Window menu then keeps that size.
        subOf(next)->showNormal();
        const QSize area = main->mdiArea()->viewport()->size();
        // A restored window must cover at least half the viewport in each direction. For example,
        // in a 600-pixel-wide viewport it must be at least 300 wide.
        QVERIFY2(subOf(next)->width() >= area.width() / 2 && subOf(next)->height() >= area.height() / 2,
                 qPrintable(QString("%1 x %2").arg(subOf(next)->width()).arg(subOf(next)->height())));
        // With two documents left, this picks the one that is not next.
        FormBase *other = documentWindows().first() == next ? documentWindows().last() : documentWindows().first();
        OpenToolDocument(windowEntry(other->Tag()));
        QCOMPARE(main->activeChild(), other);
        QVERIFY(subOf(other)->width() >= area.width() / 2 && subOf(other)->height() >= area.height() / 2);
    }

    void onlyWindowMenuEntriesBringWindowsForward()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        OpenEnvironmentManual("References", "219");
        OpenRecords("Emergency Plan", "511");
        FormBase *records = main->activeChild();
        QCOMPARE(records->Caption(), QString("Emergency Plan"));
        // A bar tool of code 0 that shares the other document's title.
        BarControl bars;
        BarBand *band = bars.addBand("mnuNav", BarBand::ToolBar);
        BarTool *t = band->Tools().Append(1, "References");
        t->setCaption("References");
        OpenToolDocument(t);
        QCOMPARE(main->activeChild(), records);
        // Its Window-menu entry does bring it forward.
        OpenToolDocument(windowEntry("[Environmental Manual] - References"));
        QCOMPARE(main->activeChild()->Caption(), QString("References"));
    }

    void closingADocumentLeavesTheWindowMenu()
    {
        OpenActionTools("Emergency Plan Ideas", "406");
        OpenRecords("Emergency Plan", "511");
        // Retried because the Window-menu entry may be added after the window shows.
        QTRY_VERIFY(windowEntry("[Records] - Emergency Plan"));
        QVERIFY(windowEntry("[Action Tools] - Emergency Plan Ideas"));
        documentWindows().last()->Unload();
        QVERIFY(!windowEntry("[Records] - Emergency Plan"));
        // Only the Action Tools entry remains after the Records window is unloaded.
        QCOMPARE(DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools().Count(), 1);
    }
};

// QTEST_MAIN creates the application object and runs each private slot between init and cleanup.
// The moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestOpening)
#include "tst_opening.moc"
