// The dealer text file: its running key, the reader's limits, the scrambler
// tool that writes it and the file the program ships with.
#include "platform/profile/Windows1252.h"
#include "tour/DealerData.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Checks the dealer text in both directions against fixed answers, the reader's refusals and size
// limit, the scrambler tool's output and refusals, and the shipped file against its source text.
class TestDealer : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        // Writes the bytes into the test's temporary folder and stops the whole run with qFatal
        // when the open or a full write fails, so no check ever reads a partial fixture.
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    static int runScrambler(const QString &in, const QString &out)
    {
        // Runs the tool at DEALER_SCRAMBLER with the input and output paths; a hang past 30
        // seconds or a crash gives -1, which cannot be mistaken for the tool's own 0 or 1.
        QProcess p;
        p.start(QStringLiteral(DEALER_SCRAMBLER), {in, out});
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private slots:
    // The keys of positions 1 to 7 are 201, 203, 206, 210, 215, 221, 228:
    // these answers pin the three constants every shipped file depends on.
    void knownAnswer_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // Each row agrees with adding the position's key modulo 256: "A" is 65, and 65 + 201 = 266
        // is stored as 10.
        QTest::newRow("one byte") << QByteArray("\x0a", 1) << QByteArray("A");
        QTest::newRow("a line with its break")
            << QByteArray::fromHex("1d303a00f70d15223740262f") << QByteArray("Tel. 01632\r\n");
        // Bytes below their key wrap within the byte range.
        QTest::newRow("below the key") << QByteArray("\x00\x00\xc9", 3) << QByteArray("\x37\x35\xfb", 3);
    }
    void knownAnswer()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, text);
        // Both directions are compared so that each function is pinned on its own, not only as the
        // inverse of the other.
        QCOMPARE(DescrambleDealerText(stored), text);
        QCOMPARE(ScrambleDealerText(text), stored);
    }

    void everyByteSurvivesTheRoundTrip()
    {
        QByteArray all;
        // Three rounds of all 256 values, so each byte value is scrambled at three positions with
        // different keys.
        for (int round = 0; round < 3; ++round)
            for (int b = 0; b < 256; ++b)
                all.append(char(b));
        const QByteArray stored = ScrambleDealerText(all);
        QCOMPARE(stored.size(), all.size());
        // An identity scramble would pass the round trip, so the stored bytes must differ.
        QVERIFY(stored != all);
        QCOMPARE(DescrambleDealerText(stored), all);
        // One character a byte, through the ANSI code page.
        QBuffer buffer(const_cast<QByteArray *>(&stored));
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // The reader must descramble before decoding, since its result has to match the plain
        // bytes decoded as Windows-1252.
        QCOMPARE(ReadDealerText(buffer), platform::decodeWindows1252(all));
    }

    void readerTreatsWhatItCannotUseAsNoText()
    {
        QCOMPARE(ReadDealerFile(dir.filePath("missing.dat")), QString());
        QCOMPARE(ReadDealerFile(write("empty.dat", QByteArray())), QString());
        // A folder where the file should be cannot be read.
        QVERIFY(QDir(dir.path()).mkpath("folder.dat"));
        // Only the folder case expects a warning; ignoreMessage also fails the test when that
        // warning is not produced.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^dealer text not read: .*folder\\.dat"));
        QCOMPARE(ReadDealerFile(dir.filePath("folder.dat")), QString());
    }

    void readerLimit()
    {
        const QByteArray limit(kDealerFileLimit, 'x');
        const QString atLimit = write("limit.dat", limit);
        // One character a byte, so a file of exactly the limit reads back as a string of that
        // length.
        QCOMPARE(ReadDealerFile(atLimit).size(), kDealerFileLimit);

        const QString over = write("over.dat", limit + "x");
        // The message names 1048576, so it matches only while kDealerFileLimit has that value.
        QTest::ignoreMessage(QtWarningMsg, "dealer text not read: larger than 1048576 bytes");
        QCOMPARE(ReadDealerFile(over), QString());

        // A stream, whose size is not known beforehand, is cut off as well.
        QProcess cat;
        cat.start("cat", {over});
        QVERIFY(cat.waitForFinished());
        // A process is sequential, so the reader cannot check a size up front and has to stop once
        // it has read past the limit.
        QVERIFY(cat.isSequential());
        QTest::ignoreMessage(QtWarningMsg, "dealer text not read: larger than 1048576 bytes");
        QCOMPARE(ReadDealerText(cat), QString());
    }

    void scramblerToolWritesWhatTheProgramReads()
    {
        // UTF-8 in, line breaks of any kind; the program adds the last break itself.
        const QString in = write("dealer.txt",
                                 QString::fromUtf8("Caf\u00e9 & <b>Co</b>\nLine two\r\n\u20ac 5\n\n").toUtf8());
        const QString out = dir.filePath("DealerData.dat");
        QCOMPARE(runScrambler(in, out), 0);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // 31 bytes: 16 for the first line, 8 for the second, 3 for "€ 5", and two CR LF pairs; é
        // and € take one byte each, and the trailing blank lines and the last break are not
        // stored.
        QCOMPARE(f.size(), qint64(31));
        QCOMPARE(ReadDealerFile(out), QString::fromUtf8("Caf\u00e9 & <b>Co</b>\r\nLine two\r\n\u20ac 5"));
    }

    void scramblerToolRefusesWhatItCannotStore_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("no Windows-1252 byte") << QByteArray("snow \xe2\x98\x83");
        QTest::newRow("larger than the reader reads") << QByteArray(kDealerFileLimit + 1, 'x');
    }
    void scramblerToolRefusesWhatItCannotStore()
    {
        QFETCH(QByteArray, text);
        const QString out = dir.filePath("refused.dat");
        // A refused text gives exit code 1 and leaves no output file; a missing input gives 1 as
        // well.
        QCOMPARE(runScrambler(write("refused.txt", text), out), 1);
        QVERIFY(!QFile::exists(out));
        QCOMPARE(runScrambler(dir.filePath("none.txt"), out), 1);
    }

    void shippedFileHoldsItsSourceText()
    {
        QFile source(QStringLiteral(MARLVEN_SOURCE_DIR "/tools/DealerData.txt"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // Trimmed and turned into CR LF breaks, the source should read as the shipped file does;
        // the "Tel. " check keeps two empty texts from passing.
        const QString expected = QString::fromUtf8(source.readAll()).trimmed().replace("\n", "\r\n");
        const QString text = ReadDealerFile(QStringLiteral(MARLVEN_SOURCE_DIR "/content/program/DealerData.dat"));
        QCOMPARE(text, expected);
        QVERIFY(text.contains("Tel. "));
    }
};

QTEST_GUILESS_MAIN(TestDealer)
#include "tst_dealer.moc"
