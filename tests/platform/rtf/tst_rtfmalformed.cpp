/*
 * Feeds broken, oversized and randomly mutated RTF to RtfReader. It checks that reading and layout
 * finish, that the shown text is as expected, and that both the reader's completeness flag and
 * RtfReader::plainText agree with the document. Each input goes through readAndLayOut, which reads
 * into a QTextDocument and forces a layout at a fixed width. The mutation test also writes each
 * read document back with RtfWriter and requires its text to survive a second read. Fixed seeds
 * keep the generated inputs identical between runs.
 */
#include "RtfFixtures.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using platform::RtfReader;
using platform::RtfWriter;

namespace {

QByteArray repeat(const QByteArray &s, int n)
{
    return s.repeated(n);
}

QString rawText(const QTextDocument &doc)
{
    // Turns QTextDocument's paragraph separators into \n, so expected texts can be written with
    // ordinary line breaks.
    return doc.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// Reads and lays out the document, as a window showing it would.
QString readAndLayOut(const QByteArray &rtf, QTextDocument &doc, bool *ok = nullptr)
{
    QString error;
    const bool read = RtfReader::read(rtf, &doc, &error);
    if (ok)
        *ok = read;
    // A fixed width and a size query make the layout run now, so the layout of odd formats is
    // tested along with parsing.
    doc.setTextWidth(300);
    doc.documentLayout()->documentSize();
    return rawText(doc);
}

} // namespace

class TestRtfMalformed : public QObject
{
    Q_OBJECT

private slots:
    void malformed_data();
    void malformed();
    void hugeNumbersAreClamped();
    void randomMutations();
};

void TestRtfMalformed::malformed_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text"); // null: any text will do
    // Whether read is expected to report the input as fully read.
    QTest::addColumn<bool>("complete");

    // Text nested past the depth cap, here lost, is dropped while the text outside it remains, and
    // the result is marked incomplete.
    QTest::newRow("nesting 100000 deep") << "{\\rtf1 a" + repeat("{", 100000) + "lost" + repeat("}", 100000) + " b}"
                                         << u"a b"_qs << false;
    QTest::newRow("nesting 100000 deep, unclosed") << "{\\rtf1 a" + repeat("{\\b ", 100000) + "x" << u"a"_qs << false;
    // MaxDepth - 1 inner groups plus the outer one reach the cap exactly, so the text is kept and
    // the read is complete.
    QTest::newRow("nesting at the cap is kept")
        << "{\\rtf1 a" + repeat("{", RtfReader::MaxDepth - 1) + "kept" + repeat("}", RtfReader::MaxDepth - 1) + "}"
        << u"akept"_qs << true;
    QTest::newRow("huge font size") << QByteArray("{\\rtf1 \\fs99999999999 big}") << u"big"_qs << true;
    QTest::newRow("huge numbers everywhere")
        << QByteArray("{\\rtf1{\\fonttbl{\\f99999999999 A;}}{\\colortbl;\\red99999999999;}\\f99999999999"
                      "\\cf99999999999\\li-99999999999\\fi-99999999999\\ri99999999999\\deftab0\\up-99999999999 x}")
        << u"x"_qs << true;
    // A \bin count longer than the rest of the input consumes all of it, leaving only the text
    // before.
    QTest::newRow("bin beyond the input") << QByteArray("{\\rtf1 before\\bin999999999 xyz}") << u"before"_qs << false;
    QTest::newRow("bin negative") << QByteArray("{\\rtf1 a\\bin-5 b}") << u"ab"_qs << true;
    QTest::newRow("trailing backslash") << QByteArray("{\\rtf1 abc\\") << u"abc"_qs << false;
    QTest::newRow("trailing hex escape") << QByteArray("{\\rtf1 abc\\'4") << u"abc"_qs << false;
    // Non-hex characters after \' form no escape, and the letters show as text.
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << u"azzb"_qs << true;
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {\\b abc\\par def") << u"abc\ndef"_qs << false;
    // Text after the outer group has closed is ignored, yet the read still counts as complete.
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 abc}}}}def") << u"abc"_qs << true;
    QTest::newRow("only the header") << QByteArray("{\\rtf") << u""_qs << false;
    QTest::newRow("unclosed font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << u""_qs << false;
    QTest::newRow("unclosed starred group") << QByteArray("{\\rtf1 a{\\*\\x b") << u"a"_qs << false;
    QTest::newRow("unicode out of range") << QByteArray("{\\rtf1 \\u99999999?x\\u-99999999?y}") << u"xy"_qs << true;
    QTest::newRow("lone surrogates") << QByteArray("{\\rtf1 \\u-10179?x\\u-8704?y\\u-10179?}")
                                     << u"\uFFFDx\uFFFDy\uFFFD"_qs << true;
    QTest::newRow("document structure characters")
        << QByteArray("{\\rtf1 a\\u8233?b\\u-552?c\\u-4?d\\u65535?e}") << u"abcde"_qs << true;
    QTest::newRow("100000 tab stops") << "{\\rtf1\\pard" + repeat("\\tx100", 100000) + " x}" << u"x"_qs << true;
    QTest::newRow("huge uc") << QByteArray("{\\rtf1\\uc999999\\u8364 abcdefghijklmnopqrstuvwxyz}")
                             << u"\u20ACqrstuvwxyz"_qs << true;
    // The explicit size of 14 keeps the embedded NUL. The literal is split so that \x01 and the
    // following c are not read as one hex escape.
    QTest::newRow("control bytes") << QByteArray("{\\rtf1 a\0b\x01"
                                                 "c\x7f}",
                                                 14)
                                   << u"abc"_qs << true;
    QTest::newRow("100000 colours") << "{\\rtf1{\\colortbl" + repeat(";\\red1", 100000) + "}\\cf99999 x}" << u"x"_qs
                                    << true;
    QTest::newRow("long control word") << "{\\rtf1 \\" + repeat("a", 100000) + "5 x}" << u"x"_qs << true;
    QTest::newRow("long number") << "{\\rtf1 \\fs" + repeat("9", 100000) + " x}" << u"x"_qs << true;

    // Found by fuzzing: the reader kept a pointer into a temporary copy of
    // input that starts with line breaks.
    QTest::newRow("line breaks before the document")
        << QByteArray("\n\n{\\rtf1 x\\u8364\x01\x00\x00\x01? y}", 24) << u"x\u20AC? y"_qs << true;
    // Any text is accepted here; only the false flag, finishing without a crash and agreement with
    // plainText are checked.
    QTest::newRow("fuzz crash 875369b4") << QByteArray::fromBase64(
        "Cgp7XHJ0ZjFcYW5zaVx1YzF7XGZvbnR0Ymx7XGYwXGZuaWxcZmNoYXJzZXQ1IEFyaWFsO319XHZpZXdraW5kNF"
        "xwYXJkXGxhbmcxMDMzXGYwXGZzMjAgY2FmXCe/ZTkgXHU4MzY0AQAAAT8gXHVjMlx1LTEwMTc5Pz9cdS04LjA0"
        "Pz97XE1piGdNZWRpdW1maWVsXHU4MzY0AQAAAT8gXHVjMlx1LTEwMTc5Pz9cdS04LjA0Pz97XE1piGdNZWRpdW"
        "1maXtcKlx1bmtub3duIHNraQ==") << QString()
                                         << false;

    // The fixed seed gives the same 4096 random bytes on every run.
    QRandomGenerator random(20261213);
    QByteArray garbage(4096, Qt::Uninitialized);
    for (char &c : garbage)
        c = char(random.bounded(256));
    // Every } becomes {, so the garbage never closes the document group. The copy leaves garbage
    // intact for the next row.
    QTest::newRow("binary garbage") << "{\\rtf1 " + QByteArray(garbage).replace('}', '{') << QString() << false;
    QTest::newRow("garbage, not RTF") << garbage << QString() << false;
}

void TestRtfMalformed::malformed()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument doc;
    bool ok = true;
    const QString shown = readAndLayOut(rtf, doc, &ok);
    if (!text.isNull())
        QCOMPARE(shown, text);
    QTEST(ok, "complete");
    // plainText must give exactly what the document shows, for every row, including those with no
    // expected text.
    QCOMPARE(RtfReader::plainText(rtf), shown);
}

void TestRtfMalformed::hugeNumbersAreClamped()
{
    QTextDocument doc;
    readAndLayOut("{\\rtf1\\fs99999999999\\li99999999999\\tx99999999999 x}", doc);
    const QTextBlock b = doc.firstBlock();
    // The font size is clamped to 1638 pt. The margin and the tab stop are clamped to 31680 twips,
    // which dividing by 15 turns into 2112.
    QCOMPARE(b.charFormat().fontPointSize(), 1638.0);
    QCOMPARE(b.blockFormat().leftMargin(), 31680 / 15.0);
    QCOMPARE(b.blockFormat().tabPositions().value(0).position, 31680 / 15.0);
}

void TestRtfMalformed::randomMutations()
{
    // A fixed seed keeps the inputs the same on every run.
    static const QList<QByteArray> tokens = {
        "{", "}", "\\", "\\'", "\\'b", "\\u-", "\\u65535?", "\\bin5 ", "\\par ", "\\pard", "\\*", "{\\pict ",
        "\\fs99999", "\\li-999", "\\fi-720", "\\tx", "\\f1 ", "\\cf7", "\\uc9", "\\plain", "\\line", "\\tab",
        "{\\fonttbl", "{\\colortbl", ";", "0", "-", " ", "\r\n", "\x85", "\xb7",
        // code pages, double-byte ones among them
        "\\ansicpg932", "\\ansicpg1251", "\\ansicpg12345", "\\fcharset128", "\\fcharset238", "\\cpg936", "\\'93"};
    const QList<QByteArray> seeds = rtffixtures::all();
    QRandomGenerator random(14001);
    // Each of 2000 inputs starts from a seed document and takes 1 to 8 edits: insert a token,
    // remove up to 39 bytes, overwrite one byte, or insert a copy of up to 199 bytes from
    // elsewhere in the input.
    for (int n = 0; n < 2000; ++n) {
        QByteArray input = seeds[random.bounded(int(seeds.size()))];
        const int edits = 1 + random.bounded(8);
        for (int e = 0; e < edits; ++e) {
            // Positions run up to the size inclusive, so inserts can append. The overwrite checks
            // at < size to handle that end position.
            const int at = random.bounded(int(input.size()) + 1);
            switch (random.bounded(4)) {
            case 0: input.insert(at, tokens[random.bounded(int(tokens.size()))]); break;
            case 1: input.remove(at, random.bounded(40)); break;
            case 2:
                if (at < input.size())
                    input[at] = char(random.bounded(256));
                break;
            default: input.insert(at, input.mid(random.bounded(int(input.size()) + 1), random.bounded(200))); break;
            }
        }
        // A failed comparison returns at once: the input is told on the way out.
        const auto tell = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                qWarning() << "input" << n << input.toPercentEncoding();
        });
        QTextDocument doc;
        const QString shown = readAndLayOut(input, doc);
        QCOMPARE(RtfReader::plainText(input), shown);
        // Whatever was read, the writer keeps it.
        QTextDocument back;
        // Writes what was read and reads it again, and the laid-out text must match the first
        // reading.
        const QString again = readAndLayOut(RtfWriter::write(&doc), back);
        if (again != shown) {
            // Finds the first differing character and logs 20 characters from there in each text,
            // to locate the loss before the comparison fails.
            qsizetype i = 0;
            while (i < again.size() && i < shown.size() && again[i] == shown[i])
                ++i;
            qWarning() << "differs at" << i << again.mid(i, 20) << shown.mid(i, 20);
        }
        QCOMPARE(again, shown);
    }
}

QTEST_MAIN(TestRtfMalformed)
#include "tst_rtfmalformed.moc"
