// The settings store reports a write it could not make, and why.
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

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
            << "file is a folder" << SettingsWriteStatus::NotWritten << "The settings file {file} cannot be written.";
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
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
