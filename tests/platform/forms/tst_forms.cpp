#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTextEdit>
#include <QtTest>

using namespace platform;

namespace {
// Records its hooks; cancels its unload while `refuse` is set.
class ProbeForm : public Form
{
public:
    ProbeForm() : Form(QStringLiteral("frmProbe")) {}
    QStringList calls;
    bool refuse = false;
    UnloadMode lastMode = UnloadMode::FormCode;

protected:
    void Form_Load() override { calls << "Load"; }
    void Form_Activate() override { calls << "Activate"; }
    void Form_Deactivate() override { calls << "Deactivate"; }
    void Form_QueryUnload(bool &cancel, UnloadMode mode) override
    {
        calls << "QueryUnload";
        lastMode = mode;
        cancel = refuse;
    }
    void Form_Unload(bool &) override { calls << "Unload"; }
};

class OtherForm : public Form
{
public:
    OtherForm() : Form(QStringLiteral("frmOther")) {}
};
} // namespace

class TestForms : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageBoxHandler({});
    }

    void defaultInstanceIsHiddenAndRecreatedAfterUnload()
    {
        ProbeForm *first = DefaultInstance<ProbeForm>();
        QVERIFY(first->isLoaded());
        QVERIFY(!first->isVisible());
        QCOMPARE(first->calls, QStringList{"Load"});
        QCOMPARE(DefaultInstance<ProbeForm>(), first);

        QVERIFY(first->Unload());
        QVERIFY(!first->isLoaded());
        QVERIFY(FormBase::loadedForms().isEmpty());
        ProbeForm *second = DefaultInstance<ProbeForm>();
        QVERIFY(second->isLoaded());
        QCOMPARE(second->calls, QStringList{"Load"});
    }

    void loadedFormsKeepLoadOrder()
    {
        auto *b = DefaultInstance<OtherForm>();
        auto *a = DefaultInstance<ProbeForm>();
        QCOMPARE(FormBase::loadedForms(), (QList<FormBase *>{b, a}));
        QCOMPARE(LoadedInstance<ProbeForm>(), a);
    }

    void closeBoxAsksQueryUnloadAndMayBeRefused()
    {
        ProbeForm *form = DefaultInstance<ProbeForm>();
        form->Show();
        form->refuse = true;
        QVERIFY(!form->close());
        QVERIFY(form->isLoaded());
        QVERIFY(form->isVisible());
        QCOMPARE(form->lastMode, UnloadMode::FormControlMenu);
        QVERIFY(!form->calls.contains("Unload"));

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

    void activateOnFirstShowAndOncePerChange()
    {
        ProbeForm *form = DefaultInstance<ProbeForm>();
        form->Show();
        QTRY_VERIFY(form->calls.contains("Activate"));
        form->notifyActivate();
        QCOMPARE(form->calls.count("Activate"), 1);
        form->notifyDeactivate();
        form->notifyDeactivate();
        QCOMPARE(form->calls.count("Deactivate"), 1);
    }

    void mdiChildUnloadTakesItsSubWindow()
    {
        QMdiArea area;
        auto *form = new ProbeForm;
        QPointer<QMdiSubWindow> sub = area.addSubWindow(form);
        form->Load();
        form->Show();
        QVERIFY(form->isMdiChild());
        QVERIFY(form->Unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!sub);
        QVERIFY(area.subWindowList().isEmpty());
    }

    void captionIsKeptApartFromWindowTitle()
    {
        ProbeForm *form = DefaultInstance<ProbeForm>();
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
        QCOMPARE(pixelsToTwips(2), 30);
        QCOMPARE(twipsToPixels(9500), 633);
    }

    void messageBoxDefaultTitleAndAnswer()
    {
        MessageBoxRequest seen;
        setMessageBoxHandler([&](const MessageBoxRequest &r) {
            seen = r;
            return int(vbYes);
        });
        QCOMPARE(MsgBox("Save?", vbYesNo | vbQuestion), int(vbYes));
        QCOMPARE(seen.title, QString("marlven Draftwell CD"));
        QCOMPARE(seen.style, vbYesNo | vbQuestion);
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
        QTest::newRow("editable cut") << false << "^x" << "hello " << "world";
        QTest::newRow("editable copy") << false << "^c" << "hello world" << "world";
        QTest::newRow("editable paste") << false << "^v" << "hello PASTE" << "PASTE";
        QTest::newRow("editable delete") << false << "{DEL}" << "hello " << "PASTE";
        QTest::newRow("editable select all, delete") << false << "^a{DEL}" << "" << "PASTE";
        QTest::newRow("editable undo") << false << "{DEL}^{z}" << "hello world" << "PASTE";
        QTest::newRow("read-only cut copies nothing away") << true << "^x" << "hello world" << "PASTE";
        QTest::newRow("read-only copy") << true << "^c" << "hello world" << "world";
        QTest::newRow("read-only paste") << true << "^v" << "hello world" << "PASTE";
        QTest::newRow("read-only delete") << true << "{DEL}" << "hello world" << "PASTE";
    }
    void keystrokes()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QApplication::clipboard()->setText("PASTE");
        QTextEdit view;
        view.setPlainText("hello world");
        view.setReadOnly(readOnly);
        if (readOnly)
            view.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        view.show();
        view.activateWindow();
        view.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QTextCursor c = view.textCursor();
        c.setPosition(6);
        c.setPosition(11, QTextCursor::KeepAnchor);
        view.setTextCursor(c);
        QVERIFY(SendKeys(keys));
        QCOMPARE(view.toPlainText(), text);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    void keystrokesRejectMalformedText()
    {
        QTextEdit view;
        QVERIFY(!SendKeys("{NOSUCHKEY}", &view));
        QVERIFY(!SendKeys("{DEL", &view));
        QVERIFY(!SendKeys("^", &view));
    }

    void clipboardFormats()
    {
        auto *data = new QMimeData;
        data->setData("text/rtf", "{\\rtf1 x}");
        QApplication::clipboard()->setMimeData(data);
        QVERIFY(ClipboardGetFormat(vbCFRTF));
        QVERIFY(!ClipboardGetFormat(vbCFText));
        QApplication::clipboard()->setText("plain");
        QVERIFY(ClipboardGetFormat(vbCFText));
        QVERIFY(!ClipboardGetFormat(vbCFRTF));
        QApplication::clipboard()->clear();
        QVERIFY(!ClipboardGetFormat(vbCFText));
    }

    void programFolderCanBeReplaced()
    {
        QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
        setProgramFolder("/tmp/x");
        QCOMPARE(programFolder(), QString("/tmp/x"));
        setProgramFolder(QString());
        QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
