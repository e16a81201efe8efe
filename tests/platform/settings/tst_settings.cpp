// The settings store reports a write it could not make, and why; a write
// that is refused leaves the file and what is read from it as they were.
#include "platform/settings/Settings.h"

#include "tests/support/FaultInjection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;
using namespace std::chrono_literals;

namespace {
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    int run = 0;

private slots:
    void cleanup() { setSettingsFolder(QString()); }

    void saveReportsWhatWentWrong_data()
    {
        QTest::addColumn<QString>("blocker"); // what stands in the way
        QTest::addColumn<SettingsWriteStatus>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing") << "" << SettingsWriteStatus::Written << "";
        QTest::newRow("a file where the folder goes")
            << "folder is a file" << SettingsWriteStatus::NoFolder << "The settings folder {folder} cannot be made.";
        QTest::newRow("a folder where the file goes")
            << "file is a folder" << SettingsWriteStatus::NotWritten
            << "The settings file {file} cannot be written: it cannot be read.";
        QTest::newRow("a line that is no setting")
            << "file is malformed" << SettingsWriteStatus::Malformed
            << "The settings file {file} holds lines that are no settings; they may have been dropped.";
    }

    void saveReportsWhatWentWrong()
    {
        QFETCH(QString, blocker);
        QFETCH(SettingsWriteStatus, status);
        QFETCH(QString, reason);
        // A folder of its own for each case: the store keeps files it read.
        const QString folder = dir.filePath(QString::number(++run) + "/config");
        setSettingsFolder(folder);
        const QString file = settingsFile("Draftwell");
        QVERIFY(QDir().mkpath(blocker == "folder is a file" ? dir.filePath(QString::number(run)) : folder));
        if (blocker == "folder is a file") {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (blocker == "file is a folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (blocker == "file is malformed") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Notes]\nno equals sign here\n");
        }

        const SettingsWriteResult result = SaveSetting("Draftwell", "Registration", "Name", "Ann Smith");
        QCOMPARE(result.status, status);
        QCOMPARE(bool(result), status == SettingsWriteStatus::Written);
        QCOMPARE(result.reason, reason.replace("{folder}", folder).replace("{file}", file));
        if (result)
            QCOMPARE(GetSetting("Draftwell", "Registration", "Name"), QString("Ann Smith"));
    }

    // A disk with room for only part of the new file: the save is refused,
    // the older file stays byte for byte, and reads go on giving its values.
    void aCutSaveIsRefusedAndTheOlderFileKept_data()
    {
        QTest::addColumn<int>("room"); // bytes a file may take
        QTest::newRow("no room") << 0;
        QTest::newRow("one page") << 4096;
        QTest::newRow("all but the last byte") << -1;
    }
    void aCutSaveIsRefusedAndTheOlderFileKept()
    {
        QFETCH(int, room);
        setSettingsFolder(dir.filePath(QString::number(++run)));
        const QString file = settingsFile("Draftwell");
        QVERIFY(bool(SaveSetting("Draftwell", "Registration", "Name", "Ann Smith")));
        QVERIFY(bool(SaveSetting("Draftwell", "Registration", "Company", "Fenwold Inc")));
        const QByteArray before = bytesOf(file);
        const QString organisation(6008, u'o');
        if (room < 0)
            room = before.size() - QByteArray("Fenwold Inc").size() + organisation.size() - 1;

        const SettingsWriteResult result = testsupport::withFileSizeLimit(
            rlim_t(room), [&] { return SaveSetting("Draftwell", "Registration", "Company", organisation); });
        QCOMPARE(result.status, SettingsWriteStatus::NotWritten);
        QVERIFY2(result.reason.startsWith("The settings file " + file + " cannot be written"),
                 qPrintable(result.reason));
        QCOMPARE(bytesOf(file), before);
        QCOMPARE(GetSetting("Draftwell", "Registration", "Company"), QString("Fenwold Inc"));
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name"), QString("Ann Smith"));

        // With room again the same save goes through whole.
        QVERIFY(bool(SaveSetting("Draftwell", "Registration", "Company", organisation)));
        QCOMPARE(GetSetting("Draftwell", "Registration", "Company"), organisation);
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name"), QString("Ann Smith"));
    }

    // A lock nobody can take ends the wait within its bound, reported; the
    // file stays as it was.
    void aLockThatCannotBeTakenIsReportedInTime_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::newRow("a folder in the lock's place") << "folder";
        QTest::newRow("a lock held by a running program") << "held";
    }
    void aLockThatCannotBeTakenIsReportedInTime()
    {
        QFETCH(QString, lock);
        setSettingsFolder(dir.filePath(QString::number(++run)));
        const QString file = settingsFile("Draftwell");
        QVERIFY(bool(SaveSetting("Draftwell", "Registration", "Name", "Ann Smith")));
        const QByteArray before = bytesOf(file);
        QLockFile holder(file + ".lock");
        if (lock == "folder")
            QVERIFY(QDir().mkpath(file + ".lock"));
        else
            QVERIFY(holder.tryLock(0));

        // In a child, so that a wait without end fails the test instead of
        // hanging it.
        const auto outcome = testsupport::runInChild(
            [] { return int(SaveSetting("Draftwell", "Registration", "Name", "Bea Jones").status); }, 10s);
        QVERIFY2(outcome.exited, "the save was still waiting after 10 s");
        QCOMPARE(SettingsWriteStatus(outcome.exitCode), SettingsWriteStatus::Locked);
        QVERIFY2(outcome.took < 4s, qPrintable(QString::number(outcome.took.count() / 1000) + " ms"));
        QCOMPARE(bytesOf(file), before);

        const SettingsWriteResult result = SaveSetting("Draftwell", "Registration", "Name", "Bea Jones");
        QCOMPARE(result.status, SettingsWriteStatus::Locked);
        QCOMPARE(result.reason,
                 "The settings file " + file + " is locked: its lock " + file + ".lock cannot be taken.");
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name"), QString("Ann Smith"));
    }

    // The lock a killed run left behind is its own program's and stale: it
    // is cleared and the save goes through.
    void aStaleLockOfAKilledRunIsCleared()
    {
        setSettingsFolder(dir.filePath(QString::number(++run)));
        const QString file = settingsFile("Draftwell");
        QVERIFY(QDir().mkpath(settingsFolder()));
        const auto killed = testsupport::runInChild(
            [&] {
                QLockFile lock(file + ".lock");
                if (!lock.tryLock(0))
                    return 1;
                raise(SIGKILL);
                return 2;
            },
            10s);
        QVERIFY(!killed.exited);
        QVERIFY(QFile::exists(file + ".lock"));
        QVERIFY(bool(SaveSetting("Draftwell", "Registration", "Name", "Bea Jones")));
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name"), QString("Bea Jones"));
    }

    // Files written before keep reading the same, and a save keeps every
    // other value as it was.
    void filesWrittenBeforeReadTheSame_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "Ann Smith";
        QTest::newRow("commas, semicolons, equals, quotes") << "Fenwold, Harbour & Co; \"Ltd\" = 'x'";
        QTest::newRow("blanks around") << "  Fenwold  ";
        QTest::newRow("backslashes and a leading @") << "@C:\\temp\\x";
        QTest::newRow("control characters and digits after them") << "a\tb\x01"
                                                                     "9\r\n";
        QTest::newRow("non-Latin") << QString::fromUtf8("Zoë Łukasiewicz, 北京環境 😀");
        QTest::newRow("empty") << "";
    }
    void filesWrittenBeforeReadTheSame()
    {
        QFETCH(QString, value);
        setSettingsFolder(dir.filePath(QString::number(++run)));
        const QString file = settingsFile("Draftwell");
        QVERIFY(QDir().mkpath(settingsFolder()));
        {
            QSettings before(file, QSettings::IniFormat);
            before.setValue("Registration/Name", value);
            before.setValue("Registration/Company", value);
            before.setValue("Other/Key", value);
            before.sync();
            QCOMPARE(before.status(), QSettings::NoError);
        }
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name"), value);
        QVERIFY(bool(SaveSetting("Draftwell", "Registration", "Company", value + "!")));
        QCOMPARE(GetSetting("Draftwell", "Registration", "Name"), value);
        QCOMPARE(GetSetting("Draftwell", "Registration", "Company"), value + "!");
        QCOMPARE(GetSetting("Draftwell", "Other", "Key"), value);
        // And what is written now reads the same to the store of before.
        QFile::copy(file, file + ".copy");
        QSettings after(file + ".copy", QSettings::IniFormat);
        QCOMPARE(after.value("Registration/Company").toString(), value + "!");
        QCOMPARE(after.value("Other/Key").toString(), value);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
