/*
 * Tests the forms runtime: default instances made on first reference and remade after unload, the
 * unload path through QueryUnload and Unload (which a handler can cancel), dialog endings, failed
 * loads, activation notices, MDI children, twip arithmetic, message boxes, keystrokes, clipboard
 * formats and program starting. The probe forms append each hook they receive to `calls`, so most
 * tests compare that list with the expected sequence. The message box and program starter are
 * replaced by lambdas that stand in for the user or the system. cleanup runs after every test, so
 * each one begins with no loaded form and the default handlers.
 */
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace platform;

namespace {
// Records its hooks; cancels its unload while `refuse` is set.
class ProbeForm : public Form
{
public:
    ProbeForm() : Form(QStringLiteral("frmProbe")) {}
    QStringList calls;
    bool refuse = false;
    // Starts as FormCode, so after a close box it can only read FormControlMenu if the close
    // passed that mode in.
    UnloadMode lastMode = UnloadMode::FormCode;
    std::function<void()> whileAsking; // runs inside QueryUnload

protected:
    void Form_Load() override { calls << "Load"; }
    void Form_Activate() override { calls << "Activate"; }
    void Form_Deactivate() override { calls << "Deactivate"; }
    // Records the call before running whileAsking, and reads `refuse` only afterwards, so a nested
    // close made during the question sees exactly one QueryUnload.
    void Form_QueryUnload(bool &cancel, UnloadMode mode) override
    {
        calls << "QueryUnload";
        lastMode = mode;
        if (whileAsking)
            whileAsking();
        cancel = refuse;
    }
    void Form_Unload(bool &) override { calls << "Unload"; }
};

// Has no hooks; it only gives a second form type for the load-order test.
class OtherForm : public Form
{
public:
    OtherForm() : Form(QStringLiteral("frmOther")) {}
};

// A dialog with an OK button (default) and Esc, recording its hooks.
class ProbeDialog : public DialogForm
{
public:
    // The OK button is the default button, so Enter on the dialog clicks it and accepts.
    ProbeDialog() : DialogForm(QStringLiteral("frmProbeDialog"))
    {
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    QStringList calls;
    bool refuse = false;

protected:
    void Form_QueryUnload(bool &cancel, UnloadMode) override
    {
        calls << "QueryUnload";
        cancel = refuse;
    }
    void Form_Unload(bool &) override { calls << "Unload"; }
};

// Its Load throws; `thrown` chooses what.
class FailingForm : public Form
{
public:
    FailingForm() : Form(QStringLiteral("frmFailing")) {}
    // Static so a test can set it before DefaultInstance builds the form; it persists between
    // rows, so each row sets it.
    static inline bool standardException = true;

protected:
    void Form_Load() override
    {
        // The caption is set before the throw, so the failure happens on a partly built window.
        setCaption("half built");
        if (standardException)
            throw std::runtime_error("Picture file not found");
        // Throws a value that is not a std::exception; the test expects the generic message for
        // this case.
        throw 42;
    }
};
} // namespace

class TestForms : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        FormBase::unloadAll();
        // Unloaded forms are deleted later; flushing DeferredDelete here destroys them before the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageBoxHandler({});
        setProgramStarter({});
    }

    void defaultInstanceIsHiddenAndRecreatedAfterUnload()
    {
        // The first reference loads the form (Load runs) but does not show it.
        ProbeForm *first = DefaultInstance<ProbeForm>();
        QVERIFY(first->isLoaded());
        QVERIFY(!first->isVisible());
        QCOMPARE(first->calls, QStringList{"Load"});
        // While loaded, further references return the same object.
        QCOMPARE(DefaultInstance<ProbeForm>(), first);

        QVERIFY(first->Unload());
        QVERIFY(!first->isLoaded());
        QVERIFY(FormBase::loadedForms().isEmpty());
        // After an unload a new reference builds a new form; its calls list holding only "Load"
        // shows it is not the old object.
        ProbeForm *second = DefaultInstance<ProbeForm>();
        QVERIFY(second->isLoaded());
        QCOMPARE(second->calls, QStringList{"Load"});
    }

    void loadedFormsKeepLoadOrder()
    {
        auto *b = DefaultInstance<OtherForm>();
        auto *a = DefaultInstance<ProbeForm>();
        // Order follows loading, b before a.
        QCOMPARE(FormBase::loadedForms(), (QList<FormBase *>{b, a}));
        QCOMPARE(LoadedInstance<ProbeForm>(), a);
    }

    void closeBoxAsksQueryUnloadAndMayBeRefused()
    {
        ProbeForm *form = DefaultInstance<ProbeForm>();
        form->Show();
        // With refuse set, close() returns false and the form stays loaded and visible, and no
        // Unload is recorded.
        form->refuse = true;
        QVERIFY(!form->close());
        QVERIFY(form->isLoaded());
        QVERIFY(form->isVisible());
        QCOMPARE(form->lastMode, UnloadMode::FormControlMenu);
        QVERIFY(!form->calls.contains("Unload"));

        // A QPointer clears when its form is deleted, which shows when deletion happens.
        QPointer<ProbeForm> guard = form;
        form->refuse = false;
        form->close();
        QVERIFY(!form->isLoaded());
        QVERIFY(form->calls.endsWith("Unload"));
        // Deleted later, never inside its own handler.
        QVERIFY(guard);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // Every way a dialog ends passes through its unload; the next reference
    // gets a fresh dialog, and a handler that cancels keeps it open.
    void dialogEndsThroughTheUnload_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("Esc") << "esc" << int(QDialog::Rejected);
        QTest::newRow("Enter on the default button") << "enter" << int(QDialog::Accepted);
        QTest::newRow("reject()") << "reject" << int(QDialog::Rejected);
        QTest::newRow("accept()") << "accept" << int(QDialog::Accepted);
        QTest::newRow("done(5)") << "done" << 5;
        QTest::newRow("close box") << "close" << int(QDialog::Rejected);
    }
    void dialogEndsThroughTheUnload()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        // Maps each row to one way of ending the dialog; any other name falls through to the close
        // box.
        const auto end = [&](ProbeDialog *d) {
            if (how == "esc")
                QTest::keyClick(d, Qt::Key_Escape);
            else if (how == "enter")
                QTest::keyClick(d, Qt::Key_Return);
            else if (how == "reject")
                d->reject();
            else if (how == "accept")
                d->accept();
            else if (how == "done")
                d->done(5);
            else
                d->close();
        };
        ProbeDialog *dialog = DefaultInstance<ProbeDialog>();
        dialog->Show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Counts finished so the test can check that a refused ending emits nothing and an
        // accepted one emits once.
        QSignalSpy finished(dialog, &QDialog::finished);

        // First attempt is refused: only QueryUnload runs and the dialog stays up.
        dialog->refuse = true;
        end(dialog);
        QVERIFY(dialog->isLoaded());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->calls, QStringList{"QueryUnload"});
        QCOMPARE(finished.count(), 0);

        dialog->refuse = false;
        end(dialog);
        QVERIFY(!dialog->isLoaded());
        QVERIFY(!dialog->isVisible());
        // The second attempt adds a second QueryUnload and then Unload.
        QCOMPARE(dialog->calls, (QStringList{"QueryUnload", "QueryUnload", "Unload"}));
        QVERIFY(!FormBase::loadedForms().contains(dialog));
        QCOMPARE(finished.count(), 1);
        // The ending's result reaches finished unchanged; done(5) carries 5.
        QCOMPARE(finished.first().first().toInt(), result);
        // The ended dialog is no longer listed, so this reference builds a new one with no
        // recorded hooks.
        ProbeDialog *fresh = DefaultInstance<ProbeDialog>();
        QVERIFY(fresh != dialog);
        QVERIFY(fresh->calls.isEmpty());
    }

    void execReturnsOnceTheDialogUnloaded()
    {
        ProbeDialog *dialog = DefaultInstance<ProbeDialog>();
        QPointer<ProbeDialog> guard = dialog;
        // A zero-delay timer fires once exec's loop is running; Esc then ends the dialog.
        QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
        // exec returns with the dialog unloaded but not yet deleted; deletion waits for
        // DeferredDelete.
        QVERIFY(guard);
        QCOMPARE(dialog->calls, (QStringList{"QueryUnload", "Unload"}));
        QVERIFY(FormBase::loadedForms().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // A close that arrives while the unload still asks its handlers (their
    // message box runs a loop) is refused: the first unload decides.
    void closeDuringTheUnloadIsRefused_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("unload cancelled") << true;
        QTest::newRow("unload goes on") << false;
    }
    void closeDuringTheUnloadIsRefused()
    {
        QFETCH(bool, cancel);
        ProbeForm *form = DefaultInstance<ProbeForm>();
        form->Show();
        form->refuse = cancel;
        bool closeAccepted = true;
        bool nestedUnload = true;
        // The close arrives while the handler's question is open.
        setMessageBoxHandler([&](const MessageBoxRequest &) {
            closeAccepted = form->close();
            nestedUnload = form->Unload();
            return int(vbYes);
        });
        // The question is shown from inside QueryUnload, so the handler above runs in the middle
        // of the unload.
        form->whileAsking = [] { MsgBox("Close the window?", vbYesNo); };
        const bool unloaded = form->Unload();
        QVERIFY(!closeAccepted);
        QVERIFY(!nestedUnload);
        QCOMPARE(unloaded, !cancel);
        QCOMPARE(form->isLoaded(), cancel);
        QCOMPARE(form->isVisible(), cancel);
        // Neither nested call asked QueryUnload again.
        QCOMPARE(form->calls.count("QueryUnload"), 1);
    }

    // A Load that throws, from wherever the window was asked for (here a
    // timer's slot holding the hourglass): the window is discarded before the
    // message, the message shows with the normal pointer, the caller's
    // hourglass is back afterwards, and the next reference tries afresh.
    void loadFailureIsShownAndTheWindowDiscarded_data()
    {
        QTest::addColumn<bool>("standardException");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard exception") << true << "Picture file not found";
        QTest::newRow("anything else") << false << "The window could not be loaded.";
    }
    void loadFailureIsShownAndTheWindowDiscarded()
    {
        QFETCH(bool, standardException);
        QFETCH(QString, message);
        FailingForm::standardException = standardException;
        QStringList texts;
        bool pointerNormal = false;
        bool foundDuringMessage = true;
        setMessageBoxHandler([&](const MessageBoxRequest &r) {
            texts << r.text;
            // A null override cursor means the normal pointer is showing while the message is up.
            pointerNormal = !QGuiApplication::overrideCursor();
            // The failed window must already be gone from the loaded list when the message shows.
            foundDuringMessage = LoadedInstance<FailingForm>() != nullptr;
            return int(vbOK);
        });
        QPointer<FailingForm> form;
        bool hourglassBack = false;
        bool shownAnyway = true;
        bool done = false;
        // Runs from a timer slot with an HourglassCursor in scope, like a real caller inside the
        // event loop.
        QTimer::singleShot(0, [&] {
            HourglassCursor hourglass;
            form = DefaultInstance<FailingForm>();
            // The caller's hourglass must be back once DefaultInstance returns.
            hourglassBack = QGuiApplication::overrideCursor() != nullptr;
            // Show on the failed window leaves it hidden.
            form->Show();
            shownAnyway = form->isVisible();
            done = true;
        });
        QTRY_VERIFY(done);
        QCOMPARE(texts, QStringList{message});
        QVERIFY(pointerNormal);
        QVERIFY(!foundDuringMessage);
        QVERIFY(hourglassBack);
        QVERIFY(!shownAnyway);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(FormBase::loadedForms().isEmpty());
        QVERIFY(!form); // deleted once the event loop ran

        // Another reference retries the load: it fails again, shows a second message and stays
        // unloaded.
        FailingForm *again = DefaultInstance<FailingForm>();
        QCOMPARE(texts.size(), 2);
        QVERIFY(!again->isLoaded());
    }

    void activateOnFirstShowAndOncePerChange()
    {
        ProbeForm *form = DefaultInstance<ProbeForm>();
        form->Show();
        QTRY_VERIFY(form->calls.contains("Activate"));
        // Notifying an already active form does not call Form_Activate a second time.
        form->notifyActivate();
        QCOMPARE(form->calls.count("Activate"), 1);
        // Two deactivations in a row produce one Form_Deactivate.
        form->notifyDeactivate();
        form->notifyDeactivate();
        QCOMPARE(form->calls.count("Deactivate"), 1);
    }

    void mdiChildUnloadTakesItsSubWindow()
    {
        QMdiArea area;
        // Built outside DefaultInstance and placed in an MDI area, so Load must be called by hand.
        auto *form = new ProbeForm;
        QPointer<QMdiSubWindow> sub = area.addSubWindow(form);
        form->Load();
        form->Show();
        QVERIFY(form->isMdiChild());
        QVERIFY(form->Unload());
        // The sub-window is deleted later along with the form, so deferred deletes are flushed
        // before checking.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!sub);
        QVERIFY(area.subWindowList().isEmpty());
    }

    void captionIsKeptApartFromWindowTitle()
    {
        ProbeForm *form = DefaultInstance<ProbeForm>();
        // The caption keeps its own text; later window-title changes do not alter it.
        form->setCaption("MARLVEN");
        form->setWindowTitle("MARLVEN - [Command Center]");
        QCOMPARE(form->Caption(), QString("MARLVEN"));
        form->setTag("[Records] - Emergency Plan");
        QCOMPARE(form->Tag(), QString("[Records] - Emergency Plan"));
    }

    void twips_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("even");
        // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -0.5 gives 0.
        QTest::newRow("half down to even") << 2.5 << 2;
        QTest::newRow("half up to even") << 3.5 << 4;
        QTest::newRow("below half") << 7.49 << 7;
        QTest::newRow("negative half") << -0.5 << 0;
    }
    void twips()
    {
        QFETCH(double, value);
        QFETCH(int, even);
        QCOMPARE(roundHalfEven(value), even);
        // Fifteen twips per pixel: 2 pixels give 30 twips; 9500 twips are 633.33 pixels, rounded
        // to 633.
        QCOMPARE(pixelsToTwips(2), 30);
        QCOMPARE(twipsToPixels(9500), 633);
    }

    void twipsGeometry()
    {
        // Each number converts alone, to the nearest pixel.
        QCOMPARE(twipsRect(120, 1380, 2655, 1695), QRect(8, 92, 177, 113));
        // Each value is divided by 15 and rounded on its own: 7 gives 0.47 then 0, 8 gives 0.53
        // then 1, 22 gives 1, 23 gives 2.
        QCOMPARE(twipsRect(7, 8, 22, 23), QRect(0, 1, 1, 2));
        // The floating-point variant divides by 15 without rounding.
        QCOMPARE(twipsToPixelsF(283), 283 / 15.0);
        // Centred in the area; an odd spare pixel goes to the right and bottom.
        QCOMPARE(centredTopLeft(QSize(384, 270), QRect(0, 0, 1024, 768)), QPoint(320, 249));
        // Spare width 201 halves to 100.5, so the left edge is 50+100=150 and the odd pixel lies
        // right; spare height 101 gives 30+50=80.
        QCOMPARE(centredTopLeft(QSize(100, 100), QRect(50, 30, 301, 201)), QPoint(150, 80));
        // Larger than the area: the middles still meet.
        QCOMPARE(centredTopLeft(QSize(200, 100), QRect(0, 0, 100, 100)), QPoint(-50, 0));
    }

    void messageBoxDefaultTitleAndAnswer()
    {
        // Holds the most recent request the handler received.
        MessageBoxRequest seen;
        setMessageBoxHandler([&](const MessageBoxRequest &r) {
            seen = r;
            return int(vbYes);
        });
        QCOMPARE(MsgBox("Save?", vbYesNo | vbQuestion), int(vbYes));
        // With no title given, MsgBox uses this default title.
        QCOMPARE(seen.title, QString("marlven Draftwell CD"));
        QCOMPARE(seen.style, vbYesNo | vbQuestion);
        // A third argument replaces the default title.
        MsgBox("x", vbOKOnly, "Own title");
        QCOMPARE(seen.title, QString("Own title"));
    }

    void keystrokes_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");      // text afterwards
        QTest::addColumn<QString>("clipboard"); // clipboard afterwards
        // "hello world" with "world" selected; clipboard holds "PASTE".
        QTest::newRow("editable cut") << false << "^x"
                                      << "hello "
                                      << "world";
        QTest::newRow("editable copy") << false << "^c"
                                       << "hello world"
                                       << "world";
        QTest::newRow("editable paste") << false << "^v"
                                        << "hello PASTE"
                                        << "PASTE";
        QTest::newRow("editable delete") << false << "{DEL}"
                                         << "hello "
                                         << "PASTE";
        QTest::newRow("editable select all, delete") << false << "^a{DEL}"
                                                     << ""
                                                     << "PASTE";
        // "^{z}" puts the key in braces after the Ctrl prefix; the undo brings back the deleted
        // "world".
        QTest::newRow("editable undo") << false << "{DEL}^{z}"
                                       << "hello world"
                                       << "PASTE";
        // A read-only view keeps its text, and the clipboard still holds "PASTE".
        QTest::newRow("read-only cut copies nothing away") << true << "^x"
                                                           << "hello world"
                                                           << "PASTE";
        QTest::newRow("read-only copy") << true << "^c"
                                        << "hello world"
                                        << "world";
        QTest::newRow("read-only paste") << true << "^v"
                                         << "hello world"
                                         << "PASTE";
        QTest::newRow("read-only delete") << true << "{DEL}"
                                          << "hello world"
                                          << "PASTE";
    }
    void keystrokes()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        // Reset for each row, so paste and the unchanged-clipboard rows start from "PASTE".
        QApplication::clipboard()->setText("PASTE");
        QTextEdit view;
        view.setPlainText("hello world");
        view.setReadOnly(readOnly);
        // A read-only QTextEdit still lets the keyboard select, so ^c can copy.
        if (readOnly)
            view.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        view.show();
        view.activateWindow();
        view.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QTextCursor c = view.textCursor();
        // Selects characters 6 to 11, which is "world".
        c.setPosition(6);
        c.setPosition(11, QTextCursor::KeepAnchor);
        view.setTextCursor(c);
        // Called without a widget, unlike the malformed-text test, so the view is made active and
        // focused first.
        QVERIFY(SendKeys(keys));
        QCOMPARE(view.toPlainText(), text);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    void keystrokesRejectMalformedText()
    {
        QTextEdit view;
        // An unknown key name, an unclosed brace and a Ctrl prefix with no key are each rejected.
        QVERIFY(!SendKeys("{NOSUCHKEY}", &view));
        QVERIFY(!SendKeys("{DEL", &view));
        QVERIFY(!SendKeys("^", &view));
    }

    void clipboardFormats()
    {
        auto *data = new QMimeData;
        data->setData("text/rtf", "{\\rtf1 x}");
        // QClipboard takes ownership of the mime data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
        QVERIFY(ClipboardGetFormat(vbCFRTF));
        QVERIFY(!ClipboardGetFormat(vbCFText));
        // Setting plain text replaces the RTF data, so the RTF check then fails.
        QApplication::clipboard()->setText("plain");
        QVERIFY(ClipboardGetFormat(vbCFText));
        QVERIFY(!ClipboardGetFormat(vbCFRTF));
        QApplication::clipboard()->clear();
        QVERIFY(!ClipboardGetFormat(vbCFText));
    }

    // The program is a path: a text with blanks is one file name that does
    // not exist, never a command line.
    void startProgramTakesAPathNotACommandLine()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath("ran");
        // Text with a blank or a shell separator is treated as one file name, which does not
        // exist.
        QVERIFY(!StartProgram("/bin/touch " + marker));
        QVERIFY(!StartProgram("touch " + marker + "; true"));
        QVERIFY(!StartProgram(QString()));
        QVERIFY(!StartProgram(dir.filePath("missing")));
        // Gives a wrongly started process time to create the marker before checking it is absent.
        QTest::qWait(50);
        QVERIFY(!QFile::exists(marker));
        // The path and a separate argument list do start the program.
        QVERIFY(StartProgram("/bin/touch", {marker}));
        QTRY_VERIFY(QFile::exists(marker));

        QStringList seen;
        // A replacement starter receives the path and arguments unsplit, and its false is what
        // StartProgram returns.
        setProgramStarter([&](const QString &p, const QStringList &a) {
            seen << p << a;
            return false;
        });
        QVERIFY(!StartProgram("/usr/bin/x", {"a b"}));
        QCOMPARE(seen, (QStringList{"/usr/bin/x", "a b"}));
        setProgramStarter({});
    }

    void programFolderCanBeReplaced()
    {
        // With no replacement set, the program folder is the application's directory; an empty
        // string restores that default.
        QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
        setProgramFolder("/tmp/x");
        QCOMPARE(programFolder(), QString("/tmp/x"));
        setProgramFolder(QString());
        QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
