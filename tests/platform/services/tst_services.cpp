// Settings store, registry and help service.
#include "platform/help/Help.h"
#include "platform/registry/Registry.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

// One temporary folder serves every test of the object; init points the settings store into it
// before each test.
class TestServices : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
private slots:
    void init() { setSettingsFolder(dir.path() + "/config"); }
    // Resets the global settings folder, registry table and URL opener after each test, so no hook
    // carries over into the next test.
    void cleanup()
    {
        setSettingsFolder(QString());
        setRegistryTable({});
        setUrlOpener({});
    }

    void settingsRoundTripAndDefaults()
    {
        // An unset value gives the default passed in.
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name", "None"), QString("None"));
        QVERIFY(SaveSetting("Draftwell", "Registration", "Name", "Ann Smith"));
        QVERIFY(SaveSetting("Draftwell", "Registration", "Company", "Acme, Inc; \\ \"x\""));
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name"), QString("Ann Smith"));
        QCOMPARE(GetSetting("Draftwell", "Registration", "Company"), QString("Acme, Inc; \\ \"x\""));
        // Applications are kept apart.
        QCOMPARE(GetSetting("marlven Draftwell CD", "Registration", "Name", "None"), QString("None"));
        // Each application's settings go to a file named after it in the settings folder.
        QVERIFY(QFile::exists(dir.path() + "/config/Draftwell.ini"));
    }

    void handWrittenValueWithCommasIsOneText()
    {
        QDir().mkpath(dir.path() + "/config");
        QFile f(settingsFile("marlven Draftwell CD"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A hand-written file whose values must come back as one text: "%20" stays as written and
        // the comma does not split the value.
        f.write("[Registration]\nUserName=Ann%20Smith\nCompany=Acme, Inc\n");
        f.close();
        QCOMPARE(GetSetting("marlven Draftwell CD", "Registration", "UserName"), QString("Ann%20Smith"));
        QCOMPARE(GetSetting("marlven Draftwell CD", "Registration", "Company"), QString("Acme, Inc"));
    }

    // The setup defaults' key exists where the account has a full name,
    // which is its default name; a table's values come first.
    void registryHasNothingUnlessATableOrTheSystemSaysSo()
    {
        const QString key = ".Default\\Software\\Microsoft\\MS Setup (ACME)\\User Info";
        QString fullName;
        // The lambda captures fullName by reference, so changing the variable changes what the
        // registry reports.
        setAccountFullNameSource([&fullName] { return fullName; });
        // With an empty full name, neither the value nor the key exists.
        QVERIFY(!RegistryQueryValue(RegistryRoot::HKEY_USERS, key, "DefName"));
        QVERIFY(!RegistryKeyExists(RegistryRoot::HKEY_USERS, key));
        fullName = "Ann Smith";
        QCOMPARE(RegistryQueryValue(RegistryRoot::HKEY_USERS, key, "DefName").value(), QString("Ann Smith"));
        // Key paths and value names compare without regard to case.
        QVERIFY(RegistryKeyExists(RegistryRoot::HKEY_USERS, key.toUpper()));
        QVERIFY(!RegistryQueryValue(RegistryRoot::HKEY_USERS, key, "DefCompany"));
        // A table entry is keyed by the root name, the key path and the value name, joined by
        // backslashes.
        setRegistryTable({{"HKEY_USERS\\" + key + "\\DefName", "Ann"}});
        QCOMPARE(RegistryQueryValue(RegistryRoot::HKEY_USERS, key.toUpper(), "defname").value(), QString("Ann"));
        // The value exists only under HKEY_USERS.
        QVERIFY(!RegistryQueryValue(RegistryRoot::HKEY_LOCAL_MACHINE, key, "DefName"));
        QVERIFY(!RegistryKeyExists(RegistryRoot::HKEY_LOCAL_MACHINE, key));
        setAccountFullNameSource({});
    }

    // The system-information program's path is the platform's answer: the
    // first of the desktops' own programs found on PATH, as a full path.
    void systemInformationProgramIsFoundOnPath()
    {
        const QByteArray savedPath = qgetenv("PATH");
        const auto program = [&](const QString &name) {
            QFile f(dir.filePath("bin/" + name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Only an executable file counts as a program found on PATH.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        QDir().mkpath(dir.filePath("bin"));
        qputenv("PATH", QFile::encodeName(dir.filePath("bin")));
        const auto path = [] { return RegistryQueryValue(RegistryRoot::HKEY_LOCAL_MACHINE, kSystemInfoKey, "PATH"); };
        // With an empty bin folder on PATH there is no value.
        QVERIFY(!path());
        program("hardinfo");
        QCOMPARE(path().value_or(QString()), dir.filePath("bin/hardinfo"));
        program("gnome-system-monitor");
        // gnome-system-monitor is chosen over hardinfo once both exist, so the answer follows a
        // fixed order of preference rather than which file was created first.
        QCOMPARE(path().value_or(QString()), dir.filePath("bin/gnome-system-monitor"));
        // Only this value; the folder location has no counterpart here.
        QVERIFY(!RegistryQueryValue(RegistryRoot::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location",
                                    "MSINFO"));
        QVERIFY(!RegistryQueryValue(RegistryRoot::HKEY_CURRENT_USER, kSystemInfoKey, "PATH"));
        // A table's value comes first.
        setRegistryTable({{QStringLiteral("HKEY_LOCAL_MACHINE\\") + kSystemInfoKey + "\\PATH", "/opt/info"}});
        QCOMPARE(path().value_or(QString()), QString("/opt/info"));
        // Restores PATH for the tests that run after this one.
        qputenv("PATH", savedPath);
    }

    void registryValuesKeepTheirType()
    {
        // A typed value keyed in lowercase, queried below in uppercase.
        setRegistryValues({{"HKEY_LOCAL_MACHINE\\k\\n", RegistryValue{RegistryValue::DWord, {}, 1024}}});
        const auto v = RegistryQuery(RegistryRoot::HKEY_LOCAL_MACHINE, "K", "N");
        QVERIFY(v);
        QCOMPARE(v->type, RegistryValue::DWord);
        QCOMPARE(v->number, 1024u);
        // Not a text.
        QVERIFY(!RegistryQueryValue(RegistryRoot::HKEY_LOCAL_MACHINE, "k", "n"));
        // Only handles mapped to a root are accepted; 0x80000004 gives none.
        QCOMPARE(registryRootOfHandle(0x80000002u), RegistryRoot::HKEY_LOCAL_MACHINE);
        QCOMPARE(registryRootOfHandle(0x80000003u), RegistryRoot::HKEY_USERS);
        QVERIFY(!registryRootOfHandle(0x80000004u));
    }

    void helpOpensAnExistingFileOnly()
    {
        QList<QUrl> opened;
        setUrlOpener([&](const QUrl &u) {
            opened << u;
            return true;
        });
        const QString missing = dir.path() + "/Marlven.hlp";
        // For a missing file ShowHelp fails with the path in its message and never calls the
        // opener.
        HelpResult r = ShowHelp(missing, HelpCommand::Contents);
        QVERIFY(!r.ok);
        QVERIFY(r.error.contains(missing));
        QVERIFY(opened.isEmpty());

        QFile f(missing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(ShowHelp(missing, HelpCommand::Search).ok);
        // Whatever the command, the opener gets the help file's local-file URL.
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(missing)});

        setUrlOpener([](const QUrl &) { return false; });
        // An opener that returns false makes ShowHelp fail.
        QVERIFY(!ShowHelp(missing, HelpCommand::Contents).ok);
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
