/*
 * Tests the INI profile functions GetPrivateProfileString, WritePrivateProfileString and
 * WritePrivateProfileStrings against one file in a temporary folder. Each data-driven slot pairs
 * with a _data slot whose rows it fetches. The test prepares the file with setUpFile, makes one
 * call and then checks either the returned string or the exact bytes left on disk. Reads are
 * expected to follow every change on disk, so tests that mix writes and reads also check the read
 * side after each step.
 */
#include "platform/profile/PrivateProfile.h"
#include "tests/support/FaultInjection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using platform::GetPrivateProfileString;
using platform::ProfileWriteResult;
using platform::ProfileWriteStatus;
using platform::WritePrivateProfileString;
using platform::WritePrivateProfileStrings;

namespace {

// Default passed to every read. A row expecting it shows that the lookup fell back, which differs
// from an entry that is present but empty.
const QString kNone = QStringLiteral("(none)");

// A failed check inside this void helper records the failure and returns from the helper only, so
// the calling test keeps running.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A missing or unopenable file gives an empty array, so tests that must tell "absent" from "empty"
// check existence separately.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace

// Qt Test runs each private slot as a test function; a slot named x_data supplies the rows for
// slot x.
class TestPrivateProfile : public QObject
{
    Q_OBJECT

private:
    // One temporary folder shared by every test; all of them use the same file name inside it.
    QTemporaryDir m_dir;
    // Path of the profile under test, set again by init.
    QString m_file;

    // A null `content` leaves the file missing.
    void setUpFile(const QByteArray &content)
    {
        // The previous test's file is removed first; removing a file that is not there is
        // harmless. A null array (QByteArray()) leaves the file missing, while an empty but
        // non-null one ("") creates an empty file; the "missing file" and "empty file" rows depend
        // on this difference.
        QFile::remove(m_file);
        if (!content.isNull())
            writeBytes(m_file, content);
    }

private slots:
    // Called by Qt Test before each test function.
    void init() { m_file = m_dir.filePath(QStringLiteral("DemoData.ini")); }

    // Each row gives the file's bytes, one section and key to look up, and the expected result.
    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // Section " page " matches "[ Page ]" and key "header " matches "  HeAdEr  ", because both
        // sides are trimmed and compared without case; the value "  Title  " comes back trimmed as
        // "Title".
        QTest::newRow("names without case, trimmed") << QByteArray("[ Page ]\r\n  HeAdEr  =  Title  \r\n") << " page "
                                                     << "header "
                                                     << "Title";
        // Only the first [1] is searched, so b, which exists only in the second [1], is not found.
        QTest::newRow("first section wins, later duplicate ignored")
            << QByteArray("[1]\na=first\n[1]\na=second\nb=later\n") << "1"
            << "b" << kNone;
        QTest::newRow("first section value") << QByteArray("[1]\na=first\n[1]\na=second\n") << "1"
                                             << "a"
                                             << "first";
        QTest::newRow("first key wins") << QByteArray("[1]\nKey=x\nkey=y\n") << "1"
                                        << "KEY"
                                        << "x";
        QTest::newRow("comment line") << QByteArray("[1]\n  ;a=hidden\n") << "1"
                                      << "a" << kNone;
        QTest::newRow("semicolon inside value is text") << QByteArray("[1]\na=x ; y\n") << "1"
                                                        << "a"
                                                        << "x ; y";
        // A trailing backslash is plain text, not a line continuation.
        QTest::newRow("backslashes kept") << QByteArray("[1]\nRTF={\\rtf1\\ansi \\par}\\\n") << "1"
                                          << "RTF"
                                          << "{\\rtf1\\ansi \\par}\\";
        // The line splits at its first '=', so the rest, "b=c", is the value.
        QTest::newRow("equals sign inside value") << QByteArray("[1]\na=b=c\n") << "1"
                                                  << "a"
                                                  << "b=c";
        // Outer blanks are trimmed first and the matching quotes are removed after that, so the
        // blanks inside the quotes survive.
        QTest::newRow("double quotes stripped, inner blanks kept") << QByteArray("[1]\na= \" x \" \n") << "1"
                                                                   << "a"
                                                                   << " x ";
        QTest::newRow("single quotes stripped") << QByteArray("[1]\na='x'\n") << "1"
                                                << "a"
                                                << "x";
        QTest::newRow("unmatched quotes kept") << QByteArray("[1]\na=\"x'\n") << "1"
                                               << "a"
                                               << "\"x'";
        QTest::newRow("quotes not around the whole value kept") << QByteArray("[1]\na=\"x\" y\n") << "1"
                                                                << "a"
                                                                << "\"x\" y";
        QTest::newRow("line without equals sign") << QByteArray("[1]\na\n") << "1"
                                                  << "a" << kNone;
        // A key that is present with nothing after '=' returns "" and not the default.
        QTest::newRow("empty value is not the default") << QByteArray("[1]\na=\n") << "1"
                                                        << "a"
                                                        << "";
        QTest::newRow("missing key") << QByteArray("[1]\nb=1\n") << "1"
                                     << "a" << kNone;
        QTest::newRow("missing section") << QByteArray("[2]\na=1\n") << "1"
                                         << "a" << kNone;
        QTest::newRow("missing file") << QByteArray() << "1"
                                      << "a" << kNone;
        // A key belongs to the section it follows; a key above every header belongs to none.
        QTest::newRow("key before any section") << QByteArray("a=1\n[1]\n") << "1"
                                                << "a" << kNone;
        QTest::newRow("key of the next section") << QByteArray("[1]\n[2]\na=2\n") << "1"
                                                 << "a" << kNone;
        QTest::newRow("CRLF") << QByteArray("[1]\r\na=x\r\nb=y\r\n") << "1"
                              << "b"
                              << "y";
        QTest::newRow("LF") << QByteArray("[1]\na=x\nb=y\n") << "1"
                            << "b"
                            << "y";
        QTest::newRow("last line without line end") << QByteArray("[1]\r\na=x") << "1"
                                                    << "a"
                                                    << "x";
        // File bytes are decoded as Windows-1252, so 0xE9 becomes U+00E9.
        QTest::newRow("0xE9 is e acute") << QByteArray("[1]\na=caf\xe9\n") << "1"
                                         << "a" << QStringLiteral("caf\u00e9");
        // 0x80 maps to the euro sign and 0x9F to U+0178. The bytes 0x81, 0x8D, 0x8F, 0x90 and
        // 0x9D, which the code page leaves undefined, map to the code points with the same
        // numbers.
        QTest::newRow("0x80 to 0x9F by the code page, undefined bytes kept")
            << QByteArray("[1]\na=\x80\x81\x8d\x8f\x90\x9d\x9f\n") << "1"
            << "a" << QStringLiteral("\u20ac\u0081\u008d\u008f\u0090\u009d\u0178");
    }

    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        setUpFile(content);
        // 1022 is longer than any value in the rows, so no result here is cut.
        const QString value = GetPrivateProfileString(section, key, kNone, 1022, m_file);
        QCOMPARE(value, expected);
        // Both the default and an empty value must come back as non-null strings.
        QCOMPARE(value.isNull(), false);
    }

    // Stored value length against the maxChars limit: above, equal to and below it.
    void readCutToMaximum_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("maxChars");
        QTest::newRow("body 9000 -> 8190") << 9000 << 8190;
        QTest::newRow("title 1500 -> 1022") << 1500 << 1022;
        QTest::newRow("exactly the maximum") << 1022 << 1022;
        QTest::newRow("shorter than the maximum") << 10 << 1022;
    }

    void readCutToMaximum()
    {
        QFETCH(int, length);
        QFETCH(int, maxChars);
        QString value;
        // The letters cycle a..z, so a cut at the wrong place shows in the content as well as in
        // the length. For example, 1500 characters cut to 1022 must end at index 1021, which holds
        // 'a'+1021%26 = 'h'.
        for (int i = 0; i < length; ++i)
            value += QChar(u'a' + i % 26);
        setUpFile("[127]\r\nRTF=" + value.toLatin1() + "\r\n");
        // left() returns the whole string when it is shorter than maxChars, which covers the
        // "shorter" row.
        QCOMPARE(GetPrivateProfileString("127", "RTF", kNone, maxChars, m_file), value.left(maxChars));
    }

    // Each row: the file before, one write, the exact bytes after.
    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // Fixture lines that must survive untouched: a comment with byte 0xE9, a key with blanks
        // around '=', a value holding a backslash and a semicolon, a blank line, and a second
        // section holding byte 0x81.
        const QByteArray crlf("; top \xe9\r\n[127]\r\nHeader = old\r\nRTF=x\\y;z\r\n\r\n[2]\r\nheader=o2\x81\r\n");
        // Only the Header line changes. The text before '=' keeps its stored spelling and blank,
        // "Header ", while the new value is written right after '=', giving "Header =new".
        QTest::newRow("own line only, CRLF kept")
            << crlf << "127"
            << "HEADER"
            << "new" << QByteArray("; top \xe9\r\n[127]\r\nHeader =new\r\nRTF=x\\y;z\r\n\r\n[2]\r\nheader=o2\x81\r\n");
        QByteArray lf = crlf;
        // The same fixture with LF ends, showing that the file's own line-end style is kept.
        lf.replace("\r\n", "\n");
        QTest::newRow("own line only, LF kept")
            << lf << "2"
            << "Header"
            << "n2" << QByteArray("; top \xe9\n[127]\nHeader = old\nRTF=x\\y;z\n\n[2]\nheader=n2\n");
        // The comment and blank line are not entries, so c=3 goes right after a=1 and before them.
        QTest::newRow("new key after the section's last entry, before blank lines")
            << QByteArray("[1]\na=1\n; note\n\n[2]\nb=2\n") << "1"
            << "c"
            << "3" << QByteArray("[1]\na=1\nc=3\n; note\n\n[2]\nb=2\n");
        QTest::newRow("new key in a section without entries") << QByteArray("[1]\r\n[2]\r\n") << "1"
                                                              << "c"
                                                              << "3" << QByteArray("[1]\r\nc=3\r\n[2]\r\n");
        // The key is appended to the first [1] even though b already exists in the second one.
        QTest::newRow("new key goes to the first of duplicate sections")
            << QByteArray("[1]\na=1\n[1]\nb=1\n") << "1"
            << "b"
            << "2" << QByteArray("[1]\na=1\nb=2\n[1]\nb=1\n");
        // "a" and "A" are the same key, so only the first matching line is replaced.
        QTest::newRow("first of duplicate keys changed") << QByteArray("[1]\na=1\nA=2\n") << "1"
                                                         << "a"
                                                         << "3" << QByteArray("[1]\na=3\nA=2\n");
        QTest::newRow("new section at the end") << QByteArray("[1]\na=1\n") << "2"
                                                << "b"
                                                << "x" << QByteArray("[1]\na=1\n[2]\nb=x\n");
        // The missing line end is added first, in the file's own CRLF style, before the new
        // section is appended.
        QTest::newRow("new section after a last line without line end")
            << QByteArray("[1]\r\na=1") << "2"
            << "b"
            << "x" << QByteArray("[1]\r\na=1\r\n[2]\r\nb=x\r\n");
        QTest::newRow("new key after a last line without line end") << QByteArray("[1]\na=1") << "1"
                                                                    << "b"
                                                                    << "2" << QByteArray("[1]\na=1\nb=2\n");
        // Replacing a value in place keeps the last line without a line end.
        QTest::newRow("changed last line keeps having no line end") << QByteArray("[1]\na=1") << "1"
                                                                    << "a"
                                                                    << "2" << QByteArray("[1]\na=2");
        // A file created from nothing uses CRLF.
        QTest::newRow("missing file is created with CRLF") << QByteArray() << "127"
                                                           << "Header"
                                                           << "Title" << QByteArray("[127]\r\nHeader=Title\r\n");
        // An empty file also gets CRLF, and an empty value is written as "a=".
        QTest::newRow("empty file") << QByteArray("") << "1"
                                    << "a"
                                    << "" << QByteArray("[1]\r\na=\r\n");
        // Encoding mirrors the read: € becomes byte 0x80 and U+0081 becomes byte 0x81.
        QTest::newRow("Windows-1252 bytes written")
            << QByteArray("[1]\na=1\n") << "1"
            << "a" << QStringLiteral("caf\u00e9 \u20ac\u0081") << QByteArray("[1]\na=caf\xe9 \x80\x81\n");
        // Blanks at the ends would be trimmed on reading, so the write wraps the value in quotes.
        QTest::newRow("surrounding blanks kept inside quotes") << QByteArray("[1]\na=1\n") << "1"
                                                               << "a"
                                                               << " x " << QByteArray("[1]\na=\" x \"\n");
    }

    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        setUpFile(before);
        // The result converts to true on success.
        QVERIFY(WritePrivateProfileString(section, key, value, m_file));
        QCOMPARE(readBytes(m_file), after);
    }

    // What is written reads back unchanged, whatever the read would trim or strip.
    void writeThenRead_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("RTF with backslashes and semicolons") << "{\\rtf1\\ansi{\\fonttbl;}x\\par}";
        QTest::newRow("surrounding blanks") << "  x\t";
        QTest::newRow("matching double quotes") << "\"x\"";
        QTest::newRow("matching single quotes") << "'x'";
        QTest::newRow("a lone quote") << "\"";
        QString every;
        for (int b = 0x20; b <= 0xFF; ++b)
            every += QChar(b >= 0x80 && b < 0xA0 ? 0 : b);
        every.remove(QChar(0));
        every += QStringLiteral("\u20ac\u0081\u008d\u008f\u0090\u009d\u0178");
        QTest::newRow("every character of the code page") << every;
    }

    void writeThenRead()
    {
        QFETCH(QString, value);
        // An existing v line makes each write a replacement rather than an insertion.
        setUpFile("[1]\r\nv=old\r\n");
        QVERIFY(WritePrivateProfileString("1", "v", value, m_file));
        // 8190 is far above any value's length, so no result is cut.
        QCOMPARE(GetPrivateProfileString("1", "v", kNone, 8190, m_file), value);
    }

    // Refused writes say why and leave the file byte for byte.
    void refusedWrite_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<ProfileWriteStatus>("status");
        QTest::addColumn<QString>("reason"); // a part of the reason the user reads
        QTest::newRow("line feed in value") << "1"
                                            << "a"
                                            << "x\ny" << ProfileWriteStatus::LineBreak << "line break";
        QTest::newRow("carriage return in value") << "1"
                                                  << "a"
                                                  << "x\r" << ProfileWriteStatus::LineBreak << "line break";
        QTest::newRow("line break in section") << "1\n[2"
                                               << "a"
                                               << "x" << ProfileWriteStatus::LineBreak << "line break";
        // A read splits a line at its first '=', so a line "a=b=x" would read back as key "a"; the
        // key could never be found again.
        QTest::newRow("equals sign in key") << "1"
                                            << "a=b"
                                            << "x" << ProfileWriteStatus::KeyNotFindable << "\"a=b\"";
        // A line starting with ';' is read as a comment.
        QTest::newRow("key read as a comment") << "1"
                                               << ";a"
                                               << "x" << ProfileWriteStatus::KeyNotFindable << "\";a\"";
        // The reason quotes the offending character and its code point.
        QTest::newRow("character outside the code page")
            << "1"
            << "a" << QStringLiteral("x\u4e00") << ProfileWriteStatus::NotInCodePage
            << QStringLiteral("\"\u4e00\" (U+4E00)");
        // A character outside the 16-bit range must be reported as one code point, U+1F600, and
        // not as two UTF-16 halves.
        QTest::newRow("character outside the code page, beyond 16 bits")
            << "1"
            << "a" << QStringLiteral("x\U0001F600") << ProfileWriteStatus::NotInCodePage
            << QStringLiteral("\"\U0001F600\" (U+1F600)");
        // The code-page check covers section names as well as values.
        QTest::newRow("section name outside the code page") << QStringLiteral("\u0416") << "a"
                                                            << "x" << ProfileWriteStatus::NotInCodePage << "U+0416";
    }

    void refusedWrite()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(ProfileWriteStatus, status);
        QFETCH(QString, reason);
        // The same starting file for every row, so the final byte comparison shows that nothing
        // was touched.
        const QByteArray before("[1]\r\na=old\r\n");
        setUpFile(before);
        const ProfileWriteResult result = WritePrivateProfileString(section, key, value, m_file);
        QVERIFY(!result);
        QCOMPARE(result.status, status);
        // The failure message prints the full reason when the expected part is missing.
        QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
        QCOMPARE(readBytes(m_file), before);
    }

    // Reads are served from the last file read while it is unchanged; any
    // change on disk, or a write of ours, is read again.
    void readsFollowTheFileOnDisk()
    {
        const auto read = [this] { return GetPrivateProfileString("p", "k", "none", 100, m_file); };
        // The file is opened ReadWrite, which does not truncate. Every value here has five
        // letters, so each overwrite keeps the 12-byte size and changes only bytes in place.
        const auto overwrite = [this](const QByteArray &bytes) {
            QFile f(m_file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        // Written right after a read, within one tick of the file system's clock.
        setUpFile("[p]\nk=alpha\n");
        QCOMPARE(read(), QString("alpha"));
        // Same size and probably the same modification time as the read before it, yet the read
        // must return gamma.
        overwrite("[p]\nk=gamma\n");
        QCOMPARE(read(), QString("gamma"));
        // A file left alone long enough to be kept, then written in place
        // with the same size and its modification time put back.
        QThread::msleep(2100);
        QCOMPARE(read(), QString("gamma"));
        const QDateTime modified = QFileInfo(m_file).lastModified();
        overwrite("[p]\nk=delta\n");
        {
            QFile f(m_file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Size and modification time now both equal those of the earlier read, so the expected
            // "delta" shows that the read looks at more than these two values.
            QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        QCOMPARE(read(), QString("delta"));
        // Our own write, and the file gone.
        QVERIFY(WritePrivateProfileString("p", "k", "zeta", m_file));
        QCOMPARE(read(), QString("zeta"));
        QFile::remove(m_file);
        // Once the file is gone, the default is returned.
        QCOMPARE(read(), QString("none"));
    }

    void severalEntriesInOneReplacement()
    {
        // NextRTF is present so the test can check that an entry not named in the write is left
        // alone.
        setUpFile("[127]\r\nHeader=t\r\nRTF=b\r\nNextRTF=128/cc/2\r\n");
        // Entries are listed as RTF then Header, yet each one is replaced on its own line, so the
        // file keeps its order.
        QVERIFY(WritePrivateProfileStrings("127", {{"RTF", "{\\rtf1 new}"}, {"Header", "New"}}, m_file));
        QCOMPARE(readBytes(m_file), QByteArray("[127]\r\nHeader=New\r\nRTF={\\rtf1 new}\r\nNextRTF=128/cc/2\r\n"));

        // The second entry cannot be stored: the first is not written either.
        const QByteArray before = readBytes(m_file);
        // The line break in the second value refuses the whole call, and the first entry is not
        // written either.
        QVERIFY(!WritePrivateProfileStrings("127", {{"RTF", "{\\rtf1 other}"}, {"Header", "a\nb"}}, m_file));
        QCOMPARE(readBytes(m_file), before);
    }

    void missingFolderFails()
    {
        // The folder in the path does not exist.
        const QString file = m_dir.filePath(QStringLiteral("no-such-folder/DemoData.ini"));
        const ProfileWriteResult result = WritePrivateProfileStrings("1", {{"a", "1"}, {"b", "2"}}, file);
        QCOMPARE(result.status, ProfileWriteStatus::NotReplaced);
        QVERIFY2(result.reason.startsWith("The file cannot be written: "), qPrintable(result.reason));
        // A failed write must not leave a partial file behind.
        QVERIFY(!QFile::exists(file));
    }

    // A folder standing where the file should be: it can be neither read nor
    // replaced, whoever runs the test (folder permissions do not bind root).
    void folderAtTheFilesPathFails()
    {
        // The child entry lets the final check confirm that the folder and its contents survived.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("taken.ini/inside")));
        const QString file = m_dir.filePath(QStringLiteral("taken.ini"));
        const ProfileWriteResult result = WritePrivateProfileStrings("1", {{"a", "new"}}, file);
        QCOMPARE(result.status, ProfileWriteStatus::Unreadable);
        // The whole reason is compared here, not just a part of it.
        QCOMPARE(result.reason, QString("The file cannot be read."));
        QVERIFY(QFileInfo(file).isDir());
        // Both the folder and its contents must be unchanged.
        QVERIFY(QFileInfo::exists(file + "/inside"));
    }

    // The new file cannot be written out (a full disk, here a file size
    // limit, which binds root too): the old file stays as it was.
    void failedReplaceKeepsFile()
    {
        // 12 bytes. The new content, "[1]\r\na=new\r\nb=2\r\n", is 17 bytes, which is more than
        // the 8-byte limit.
        const QByteArray before("[1]\r\na=old\r\n");
        setUpFile(before);
        ProfileWriteResult result;
        {
            const testsupport::FileSizeLimit small(8);
            // Fails the test when the limit cannot be set, rather than letting it pass without
            // testing anything.
            QVERIFY(small.set);
            result = WritePrivateProfileStrings("1", {{"a", "new"}, {"b", "2"}}, m_file);
        }
        QCOMPARE(result.status, ProfileWriteStatus::NotReplaced);
        QCOMPARE(result.reason, QString("The file cannot be written: not all of it fits on the disk."));
        QCOMPARE(readBytes(m_file), before);
        // Only the original file remains; no other file written during the attempt is left in the
        // folder.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"DemoData.ini"});
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc include below is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPrivateProfile)
#include "tst_privateprofile.moc"
