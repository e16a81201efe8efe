// The About box: its layout, how it closes, the credits keys, and starting
// the system-information program through the registry.
#include "frame/frmAbout.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "tests/support/WindowTestSupport.h"

using namespace platform;

namespace {
// The first key the About box reads for the system-information program; startSysInfo rows set or
// omit it.
const QString kTry1 = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH";
// The second key, read when the first is absent; it names a folder in which MSINFO32.EXE is looked
// for.
const QString kTry2 = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO";
// Shown when no program is started or the start fails.
const QString kUnavailable = "System Information Is Unavailable At This Time";
} // namespace

class TestAbout : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    // Holds the empty folder that stands in for PATH while the tests run.
    QTemporaryDir dir;
    QByteArray savedPath;
    QStringList started;
    // What the program starter installed in init returns; startSysInfo sets it per row to simulate
    // a failed start.
    bool startSucceeds = true;

private slots:
    void initTestCase()
    {
        // No desktop program answers for the registry: the tables below do.
        savedPath = qgetenv("PATH");
        // The folder must exist before PATH points at it; savedPath is restored in
        // cleanupTestCase.
        QDir().mkpath(dir.filePath("empty"));
        qputenv("PATH", QFile::encodeName(dir.filePath("empty")));
    }
    void cleanupTestCase() { qputenv("PATH", savedPath); }
    void init()
    {
        rec.start();
        started.clear();
        startSucceeds = true;
        // Programs are recorded rather than launched: program and arguments are appended flat to
        // started, and the result tells the caller whether the start worked.
        setProgramStarter([this](const QString &program, const QStringList &arguments) {
            started << program << arguments;
            return startSucceeds;
        });
    }
    void cleanup()
    {
        rec.stop();
        // Starter and registry table go back to empty so that no row's settings reach the next
        // test.
        setProgramStarter({});
        setRegistryTable({});
    }

    void loadSetsCaptionAndVersion()
    {
        frmAbout *about = DefaultInstance<frmAbout>();
        QCOMPARE(about->Caption(), QString("About marlven Draftwell CD"));
        QCOMPARE(about->windowTitle(), QString("About marlven Draftwell CD"));
        QCOMPARE(about->lblVersion->text(), QString("Version 2.0"));
        QCOMPARE(about->lblVersion->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // At 15 twips per pixel: 5760 / 15 = 384 and 4095 / 15 = 273.
        QCOMPARE(about->size(), QSize(384, 273)); // 5760 x 4095 twips
        // Equal minimum and maximum sizes keep the dialog from being resized.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(about->cmdOK->isDefault());
        QCOMPARE(about->cmdSysInfo->text(), QString("&System Info..."));
        QCOMPARE(about->lblDisclaimer->font().pointSizeF(), 6.75);
        QCOMPARE(about->lblWWWAddress->textFormat(), Qt::PlainText);
    }

    void controlsStandAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place"); // pixels of the twips given
        QTest::newRow("imgTitle") << "imgTitle" << QRect(24, 16, 338, 36);
        QTest::newRow("lblVersion") << "lblVersion" << QRect(64, 56, 259, 15);
        QTest::newRow("imgLogo") << "imgLogo" << QRect(72, 80, 250, 69);
        QTest::newRow("lblWWWAddress") << "lblWWWAddress" << QRect(32, 160, 121, 17);
        QTest::newRow("Picture1") << "Picture1" << QRect(16, 184, 297, 17);
        QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(17, 200, 258, 63);
        QTest::newRow("cmdOK") << "cmdOK" << QRect(283, 208, 84, 23);
        QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(284, 240, 83, 23);
    }
    void controlsStandAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        auto *control = DefaultInstance<frmAbout>()->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        // Controls named "im..." are labels that carry a picture, whose pixmap must have loaded.
        if (auto *label = qobject_cast<QLabel *>(control); label && name.startsWith("im"))
            QVERIFY(!label->pixmap().isNull());
    }

    // Each one-line text is whole in its place, and each button's caption.
    void textsFitTheirPlaces()
    {
        frmAbout *about = DefaultInstance<frmAbout>();
        const QList<QWidget *> controls{about->lblVersion, about->lblWWWAddress, about->cmdOK, about->cmdSysInfo};
        for (QWidget *control : controls) {
            QString text;
            if (auto *label = qobject_cast<QLabel *>(control))
                text = label->text();
            else
                text = static_cast<QAbstractButton *>(control)->text().remove(QLatin1Char('&'));
            // Measured in the control's own font, against the width inside its margins.
            const int needed = QFontMetrics(control->font()).horizontalAdvance(text);
            QVERIFY2(needed <= control->contentsRect().width(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                                               .arg(control->objectName())
                                                                               .arg(needed)
                                                                               .arg(control->contentsRect().width())));
        }
    }

    // Enter (OK, the default button) and Esc end the dialog through its
    // unload: it leaves the loaded windows and the next reference is fresh.
    void enterAndEscClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void enterAndEscClose()
    {
        QFETCH(int, key);
        frmAbout *about = DefaultInstance<frmAbout>();
        about->Show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        // The QPointer becomes null once the closed dialog is deleted, which settle gives time to
        // happen.
        QPointer<frmAbout> guard = about;
        QTest::keyClick(about, Qt::Key(key));
        QVERIFY(!about->isVisible());
        // Right after the key the dialog is already unloaded, before deferred deletion runs.
        QVERIFY(!LoadedInstance<frmAbout>());
        settle();
        QVERIFY(!guard);
        // The next reference loads a new dialog, which is not shown until asked.
        frmAbout *fresh = DefaultInstance<frmAbout>();
        QVERIFY(fresh->isLoaded());
        QVERIFY(!fresh->isVisible());
    }

    void helpAboutOpensIt()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        // Help > About is chosen through the same click handler the menu uses.
        main->mnuMain_Click(main->mnuMain->Bands("mnuHelp")->Tools("miHAbout"));
        frmAbout *about = LoadedInstance<frmAbout>();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(about->isModal());
        // A dialog owned by the main window: window managers offer it no
        // maximise and take it along when the main window is minimised.
        QVERIFY(about->windowHandle());
        QCOMPARE(about->windowHandle()->transientParent(), main->windowHandle());
        QCOMPARE(about->windowType(), Qt::Dialog);
        QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Still where its Load placed it: in the middle of the screen.
        QVERIFY((about->frameGeometry().center() - about->screen()->availableGeometry().center()).manhattanLength()
                <= 4);
    }

    // A message box is owned by the window the user works in.
    void messageBoxIsOwnedByTheActiveWindow()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        main->activateWindow();
        QTRY_VERIFY(main->isActiveWindow());
        // With the handler cleared, MsgBox opens a real modal box; the zero-delay timer runs
        // inside its modal loop, records the box's owner and type, and closes it so that MsgBox
        // returns.
        setMessageBoxHandler({});
        QPointer<QWindow> owner;
        Qt::WindowType type = Qt::Widget;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            owner = box->windowHandle()->transientParent();
            type = box->windowType();
            box->close();
        });
        MsgBox("x");
        QCOMPARE(owner.data(), main->windowHandle());
        QCOMPARE(type, Qt::Dialog);
    }

    void creditsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("credits");
        // Only A with Shift, Ctrl and Alt together shows the credits; the other rows drop a
        // modifier, change the key or use none.
        const int all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        QTest::newRow("A with Shift, Ctrl and Alt") << int(Qt::Key_A) << all << true;
        QTest::newRow("A with Shift and Ctrl")
            << int(Qt::Key_A) << int(Qt::ShiftModifier | Qt::ControlModifier) << false;
        QTest::newRow("B with all three") << int(Qt::Key_B) << all << false;
        QTest::newRow("A alone") << int(Qt::Key_A) << 0 << false;
    }
    void creditsKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, credits);
        frmAbout *about = DefaultInstance<frmAbout>();
        about->Show();
        // Pressed in the focused button: the dialog sees the key first.
        QTest::keyClick(about->cmdOK, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Exactly one recorded box when credits are expected, and none otherwise.
        QCOMPARE(rec.boxes.size(), credits ? 1 : 0);
        if (credits) {
            QVERIFY(rec.boxes.first().text.contains("the marlven developers"));
            QCOMPARE(rec.boxes.first().title, QString("marlven Draftwell CD"));
            QCOMPARE(rec.boxes.first().style, int(vbOKOnly));
        }
        QVERIFY(about->isVisible());
    }

    void startSysInfo_data()
    {
        QTest::addColumn<QString>("try1"); // absent when null
        QTest::addColumn<QString>("try2"); // absent when null; <dir> is a temporary folder
        QTest::addColumn<bool>("fileInFolder");
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<QString>("startedPath"); // none when empty
        QTest::addColumn<bool>("message");
        // Started unchanged, with no test that the file exists.
        QTest::newRow("try 1") << "/opt/no such/info tool"
                               << "<dir>" << true << true << "/opt/no such/info tool" << false;
        // The second key gives only a folder, and MSINFO32.EXE is appended to it.
        QTest::newRow("try 2 with the file") << QString() << "<dir>" << true << true << "<dir>/MSINFO32.EXE" << false;
        // Without the file in the folder nothing is started and the message appears.
        QTest::newRow("try 2 without the file") << QString() << "<dir>" << false << true << QString() << true;
        QTest::newRow("neither") << QString() << QString() << false << true << QString() << true;
        // A start that fails still records the attempt and then shows the message.
        QTest::newRow("start fails") << "/usr/bin/info-tool" << QString() << false << false << "/usr/bin/info-tool"
                                     << true;
    }
    void startSysInfo()
    {
        QFETCH(QString, try1);
        QFETCH(QString, try2);
        QFETCH(bool, fileInFolder);
        QFETCH(bool, startSucceeds);
        QFETCH(QString, startedPath);
        QFETCH(bool, message);
        QTemporaryDir folder;
        // Replaces the "<dir>" placeholder with the temporary folder, for both the table and the
        // expected path.
        const auto expand = [&](QString s) { return s.replace("<dir>", folder.path()); };
        if (fileInFolder) {
            QFile f(folder.filePath("MSINFO32.EXE"));
            // Opening for writing creates the file; it stays empty.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QHash<QString, QString> table;
        // A null string leaves the key out of the table, while an empty one would store an empty
        // value.
        if (!try1.isNull())
            table.insert(kTry1, try1);
        if (!try2.isNull())
            table.insert(kTry2, expand(try2));
        setRegistryTable(table);
        this->startSucceeds = startSucceeds;

        frmAbout *about = DefaultInstance<frmAbout>();
        about->Show();
        QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
        // started holds the program followed by its arguments, so a one-item list means the
        // program is started with no arguments.
        QCOMPARE(started, startedPath.isEmpty() ? QStringList() : QStringList{expand(startedPath)});
        QCOMPARE(rec.boxes.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(rec.boxes.first().text, kUnavailable);
            QCOMPARE(rec.boxes.first().style, int(vbOKOnly));
            QCOMPARE(rec.boxes.first().title, QString("marlven Draftwell CD"));
        }
        QVERIFY(about->isVisible()); // the About box stays open
    }

    void getKeyValue_data()
    {
        QTest::addColumn<quint32>("root");
        // The rows use 1 for text, 4 for a number and 3 for another type.
        QTest::addColumn<int>("type"); // 0: no value
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("number");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("result");
        // The root the rows look up; its text rows resolve to the HKEY_LOCAL_MACHINE entry of the
        // table, while 0x12345u resolves to nothing and the read fails.
        const quint32 hklm = 0x80000002u;
        QTest::newRow("text") << hklm << 1 << "C:\\Tools\\info.exe" << 0u << true << "C:\\Tools\\info.exe";
        QTest::newRow("1023 characters") << hklm << 1 << QString(1023, 'x') << 0u << true << QString(1023, 'x');
        // At 1024 characters the read fails and the caller's text is cleared to empty, as when the
        // value does not exist.
        QTest::newRow("1024 characters are missing") << hklm << 1 << QString(1024, 'x') << 0u << false << "";
        // A number value comes back as its decimal text, 1024 as "1024".
        QTest::newRow("number") << hklm << 4 << QString() << 1024u << true << "1024";
        // A value of another type counts as read but leaves the caller's string untouched.
        QTest::newRow("other type keeps the caller's text") << hklm << 3 << QString() << 0u << true << "caller";
        QTest::newRow("no such value") << hklm << 0 << QString() << 0u << false << "";
        QTest::newRow("no such root") << 0x12345u << 1 << "x" << 0u << false << "";
    }
    void getKeyValue()
    {
        QFETCH(quint32, root);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(quint32, number);
        QFETCH(bool, read);
        QFETCH(QString, result);
        QHash<QString, RegistryValue> table;
        if (type)
            table.insert("HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenwold\\Value",
                         RegistryValue{RegistryValue::Type(type), text, number});
        setRegistryValues(table);
        // Starts as "caller" so each row shows whether GetKeyValue overwrote, cleared or kept it.
        QString value = "caller";
        QCOMPARE(DefaultInstance<frmAbout>()->GetKeyValue(qint32(root), "software\\fenwold", "value", value), read);
        QCOMPARE(value, result);
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
