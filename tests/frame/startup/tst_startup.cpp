/*
 * Tests the program's start-up. Before each test, settings point at a temporary folder, message
 * boxes are recorded and the start-up sequence is reset; afterwards recording stops and the
 * settings file is removed. Two tests show the splash and follow start-up to the welcome screen,
 * checking which forms load, in what order, and what shows once Enter is pressed. A data-driven
 * test writes registration settings and checks the splash labels and the help file path.
 */
#include "frame/Globals.h"
#include "frame/frmCommandCentre.h"
#include "frame/frmSplash.h"
#include "frame/mdiMain.h"
#include "platform/forms/Runtime.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/CaptionedPanel.h"
#include "tour/frmDemo.h"
#include "tour/frmInfo.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/WindowTestSupport.h"

using namespace platform;

class TestStartup : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    WindowTestRecorder rec;

private slots:
    void init()
    {
        setSettingsFolder(dir.path());
        // A message box is answered, so a failing start-up cannot hang the test.
        rec.start();
        resetStartupSequence();
    }
    void cleanup()
    {
        rec.stop();
        // The temporary folder lasts as long as the test object, so only this file separates the
        // tests; without removing it, a row's registration would be read by the next test.
        QFile::remove(settingsFile("marlven Draftwell CD"));
    }

    void startupLoadsTheWindowsAndEndsInTheWelcomeScreen()
    {
        // Set on purpose so the test can see start-up clear it again (checked further down).
        gTourOff = true;
        frmSplash *splash = DefaultInstance<frmSplash>();
        // The QPointer goes null when the splash object is deleted, which tells deletion apart
        // from merely no longer being loaded.
        QPointer<frmSplash> guard = splash;
        splash->Show();
        QTRY_VERIFY(LoadedInstance<frmInfo>() && LoadedInstance<frmInfo>()->isVisible());
        QVERIFY(!LoadedInstance<frmSplash>());
        settle();
        // After settling, the splash object itself is gone, not just unregistered.
        QVERIFY(!guard);
        QVERIFY(!gTourOff);
        frmDemo *tour = LoadedInstance<frmDemo>();
        mdiMain *main = LoadedInstance<mdiMain>();
        QVERIFY(tour && main);
        // Nothing but the welcome screen shows until the user starts.
        QVERIFY(!tour->isVisible());
        QVERIFY(!main->isVisible());
        // Load order: splash first, then tour, main window, the Command
        // Center as the main window's first child, and the welcome screen.
        frmCommandCentre *hub = LoadedInstance<frmCommandCentre>();
        QVERIFY(hub);
        // The splash is absent because it was unloaded before the welcome screen came up.
        QCOMPARE(FormBase::loadedForms(), (QList<FormBase *>{tour, main, hub, LoadedInstance<frmInfo>()}));

        // Enter starts the work: the main window, and the tour on its first page.
        QTest::keyClick(LoadedInstance<frmInfo>(), Qt::Key_Return);
        QVERIFY(main->isVisible());
        QVERIFY(tour->isVisible());
        QCOMPARE(tour->Tag(), QString("101"));
        // The Command Center shows maximised, laid out for the size it shows at.
        QVERIFY(hub->isVisible());
        QVERIFY(hub->parentWidget()->isMaximized());
        // The panel keeps a 16-pixel margin at the sides and bottom below a 136-pixel top; a
        // 800x600 Command Center gives QRect(16, 136, 768, 448).
        QCOMPARE(hub->pnlDiag[1]->geometry(), QRect(16, 136, hub->width() - 32, hub->height() - 136 - 16));
        // The counter started at 35000; the Command Center's Window-menu entry took it.
        QCOMPARE(gNextWindowToolID, 35001);
        QVERIFY(rec.boxes.isEmpty());
    }

    void aKeyClosesTheSplashAndStartUpStillCompletes()
    {
        frmSplash *splash = DefaultInstance<frmSplash>();
        splash->Show();
        // Waiting for activation makes the key click reach the splash rather than another window.
        QTRY_VERIFY(splash->isActive());
        QTest::keyClick(splash, Qt::Key_Space);
        // The key unloads the splash at once; the rest of start-up still follows and is awaited
        // below.
        QVERIFY(!LoadedInstance<frmSplash>());
        QTRY_VERIFY(LoadedInstance<frmInfo>() && LoadedInstance<frmInfo>()->isVisible());
        QVERIFY(LoadedInstance<mdiMain>());
        QVERIFY(LoadedInstance<frmDemo>());
    }

    void labels_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("company");
        QTest::newRow("nothing stored") << ""
                                        << "None"
                                        << "None";
        // Only the user name has %20 turned into blanks; the company label shows the stored text
        // as it is.
        QTest::newRow("blanks written as %20") << "[Registration]\nUserName=Ann%20B.%20Smith\nCompany=Acme%20Ltd\n"
                                               << "Ann B. Smith"
                                               << "Acme%20Ltd";
        // Labels in plain-text format show the tags instead of rendering them, as the format
        // checks below confirm.
        QTest::newRow("markup stays text") << "[Registration]\nUserName=<b>Ann</b>\nCompany=<i>Acme</i>\n"
                                           << "<b>Ann</b>"
                                           << "<i>Acme</i>";
    }
    void labels()
    {
        QFETCH(QString, ini);
        QFETCH(QString, name);
        QFETCH(QString, company);
        // An empty row writes no file, so that row checks the "None" defaults with nothing stored.
        if (!ini.isEmpty()) {
            QFile f(settingsFile("marlven Draftwell CD"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini.toUtf8());
        }
        setProgramFolder("/opt/marlven");
        frmSplash *splash = DefaultInstance<frmSplash>();
        QCOMPARE(splash->lblLicenseToName->text(), name);
        QCOMPARE(splash->lblLicenseToCompany->text(), company);
        QCOMPARE(splash->lblLicenseToName->textFormat(), Qt::PlainText);
        QCOMPARE(splash->lblLicenseToCompany->textFormat(), Qt::PlainText);
        QCOMPARE(splash->lblPlatform->text(), QString("95/98/NT4"));
        QCOMPARE(splash->lblVersion->text(), QString("Version 2.0"));
        QCOMPARE(gHelpFile, QString("/opt/marlven/Marlven.hlp"));
        // Cleared so that later tests do not inherit this program folder or the help path it
        // produces.
        setProgramFolder(QString());
        // Nothing is written.
        if (ini.isEmpty())
            QVERIFY(!QFile::exists(settingsFile("marlven Draftwell CD")));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
