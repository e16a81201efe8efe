// Settings store, registry and help service.
#include "platform/help/Help.h"
#include "platform/registry/Registry.h"
#include "platform/settings/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

class TestServices : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
private slots:
    void init() { setSettingsFolder(dir.path() + "/config"); }
    void cleanup()
    {
        setSettingsFolder(QString());
        setRegistryTable({});
        setUrlOpener({});
    }

    void settingsRoundTripAndDefaults()
    {
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name", "None"), QString("None"));
        QVERIFY(SaveSetting("Draftwell", "Registration", "Name", "Ann Smith"));
        QVERIFY(SaveSetting("Draftwell", "Registration", "Company", "Acme, Inc; \\ \"x\""));
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name"), QString("Ann Smith"));
        QCOMPARE(GetSetting("Draftwell", "Registration", "Company"), QString("Acme, Inc; \\ \"x\""));
        // Applications are kept apart.
        QCOMPARE(GetSetting("marlven Draftwell CD", "Registration", "Name", "None"), QString("None"));
        QVERIFY(QFile::exists(dir.path() + "/config/Draftwell.ini"));
    }

    void handWrittenValueWithCommasIsOneText()
    {
        QDir().mkpath(dir.path() + "/config");
        QFile f(settingsFile("marlven Draftwell CD"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Registration]\nUserName=Ann%20Smith\nCompany=Acme, Inc\n");
        f.close();
        QCOMPARE(GetSetting("marlven Draftwell CD", "Registration", "UserName"), QString("Ann%20Smith"));
        QCOMPARE(GetSetting("marlven Draftwell CD", "Registration", "Company"), QString("Acme, Inc"));
    }

    void registryHasNothingUnlessATableSaysSo()
    {
        const QString key = ".Default\\Software\\Microsoft\\MS Setup (ACME)\\User Info";
        QVERIFY(!RegistryQueryValue(RegistryRoot::HKEY_USERS, key, "DefName"));
        setRegistryTable({{"HKEY_USERS\\" + key + "\\DefName", "Ann"}});
        QCOMPARE(RegistryQueryValue(RegistryRoot::HKEY_USERS, key.toUpper(), "defname").value(), QString("Ann"));
        QVERIFY(!RegistryQueryValue(RegistryRoot::HKEY_LOCAL_MACHINE, key, "DefName"));
    }

    void helpOpensAnExistingFileOnly()
    {
        QList<QUrl> opened;
        setUrlOpener([&](const QUrl &u) {
            opened << u;
            return true;
        });
        const QString missing = dir.path() + "/Marlven.hlp";
        HelpResult r = ShowHelp(missing, HelpCommand::Contents);
        QVERIFY(!r.ok);
        QVERIFY(r.error.contains(missing));
        QVERIFY(opened.isEmpty());

        QFile f(missing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(ShowHelp(missing, HelpCommand::Search).ok);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(missing)});

        setUrlOpener([](const QUrl &) { return false; });
        QVERIFY(!ShowHelp(missing, HelpCommand::Contents).ok);
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
