/*
 * Round-trips documents through RtfWriter and RtfReader and compares what each side holds. Every
 * case reads RTF or builds a document by hand, writes it, checks that the output is one line of
 * printable ASCII, and reads it back. The describe overloads turn text and formats into strings,
 * with lengths in twips (pixels times 15), and mergedRuns joins neighbouring runs of one format,
 * because two documents may split equal text into fragments differently. A second write must give
 * the same bytes as the first.
 */
#include "RtfFixtures.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using platform::RtfReader;
using platform::RtfWriter;

namespace {

// What the reader and writer carry of a character format.
QString describe(const QTextCharFormat &f)
{
    // The rounded baseline offset records raised or lowered text, such as \dn4.
    return QStringLiteral("%1 %2pt%3%4%5 %6 up%7")
        .arg(f.fontFamilies().toStringList().value(0))
        .arg(f.fontPointSize())
        .arg(f.fontWeight() == QFont::Bold ? " bold" : "")
        .arg(f.fontItalic() ? " italic" : "")
        .arg(f.fontUnderline() ? " underline" : "")
        .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QStringLiteral("auto"))
        .arg(qRound(f.baselineOffset()));
}

QString describe(const QTextBlockFormat &f)
{
    // Lengths are multiplied by 15 and rounded to twips so that small float differences do not
    // count.
    QString s = QStringLiteral("align %1 left %2 indent %3 right %4 tabs")
                    .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                    .arg(qRound(f.leftMargin() * 15))
                    .arg(qRound(f.textIndent() * 15))
                    .arg(qRound(f.rightMargin() * 15));
    for (const QTextOption::Tab &t : f.tabPositions())
        s += QStringLiteral(" %1").arg(qRound(t.position * 15));
    return s;
}

// Text and formats, block by block and character by character.
QStringList describe(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The block's own char format, the "mark", is described after its block format.
        out << QStringLiteral("block [%1] %2 mark %3")
                   .arg(b.text(), describe(b.blockFormat()), describe(b.charFormat()));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            out << QStringLiteral("  run [%1] %2").arg(frag.text(), describe(frag.charFormat()));
        }
    }
    return out;
}

QStringList mergedRuns(QStringList lines)
{
    // Adjacent runs of one format may be split differently; join them.
    QStringList merged;
    for (const QString &line : lines) {
        if (!merged.isEmpty() && line.startsWith(u"  run [") && merged.last().startsWith(u"  run [")) {
            const QString fmt = line.mid(line.lastIndexOf(u"] ") + 2);
            const QString prev = merged.last();
            const qsizetype cut = prev.lastIndexOf(u"] ");
            if (prev.mid(cut + 2) == fmt) {
                // 7 is the length of "  run [". Example: "  run [ab] F" followed by "  run [cd] F"
                // becomes "  run [abcd] F".
                merged.last() = prev.left(cut) + line.mid(7, line.lastIndexOf(u"] ") - 7) + prev.mid(cut);
                continue;
            }
        }
        merged << line;
    }
    return merged;
}

void checkOneLineOf7Bit(const QByteArray &rtf)
{
    // Every byte must lie in 0x20 to 0x7E, so output with a line break, a tab or an 8-bit byte
    // fails.
    for (char c : rtf)
        QVERIFY2(uchar(c) >= 0x20 && uchar(c) < 0x7F, rtf.constData());
}

} // namespace

class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void editedTextRoundTrip();
    void controlWordsNeverTouchText();
};

void TestRtfWriter::roundTrip_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("Procedures") << rtffixtures::procedures;
    QTest::newRow("References") << rtffixtures::references;
    QTest::newRow("Commitment") << rtffixtures::commitment;
    QTest::newRow("mixed formats") << rtffixtures::mixed;
    QTest::newRow("unicode and symbols") << rtffixtures::document(
        "\\pard\\qr\\ri720\\plain\\f1 a\\'b7\\plain\\f2\\u8364?\\u-10179?\\u-8704?"
        "\\'80\\line x\\par \\pard\\qj\\plain\\f0\\fs20\\dn4 low\\up0  end");
}

void TestRtfWriter::roundTrip()
{
    QFETCH(QByteArray, rtf);
    QTextDocument first;
    QVERIFY(RtfReader::read(rtf, &first));
    const QByteArray written = RtfWriter::write(&first);
    checkOneLineOf7Bit(written);

    QTextDocument second;
    QString error;
    QVERIFY2(RtfReader::read(written, &second, &error), qPrintable(error));
    QCOMPARE(second.toRawText(), first.toRawText());
    QCOMPARE(mergedRuns(describe(second)), mergedRuns(describe(first)));
    QCOMPARE(second.defaultTextOption().tabStopDistance(), first.defaultTextOption().tabStopDistance());
    // Writing the reread document must give the very same bytes again.
    QCOMPARE(RtfWriter::write(&second), written); // stable from the first write on
}

void TestRtfWriter::editedTextRoundTrip()
{
    // A document as a user leaves it after editing, with no RTF behind it.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(30);
    centred.setTextIndent(10);
    c.setBlockFormat(centred);
    QTextCharFormat big;
    big.setFontFamilies({u"Arial"_qs});
    big.setFontPointSize(15);
    big.setFontWeight(QFont::Bold);
    big.setForeground(QColor(0, 0, 200));
    // Braces, a backslash, a tab, non-Latin text and a surrogate pair force each kind of escaping.
    c.insertText(u"caf\u00E9 \u20AC \u65E5\u672C \U0001F600 {x} \\ y\tz"_qs, big);
    QTextCharFormat plain;
    plain.setFontFamilies({u"Times New Roman"_qs});
    plain.setFontPointSize(12);
    c.insertText(u"\u2028next line"_qs, plain);
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(u"second"_qs, plain);

    const QByteArray written = RtfWriter::write(&doc);
    checkOneLineOf7Bit(written);
    QTextDocument back;
    QVERIFY(RtfReader::read(written, &back));
    QCOMPARE(back.toRawText(), doc.toRawText());
    const QStringList got = mergedRuns(describe(back));
    const QStringList want = mergedRuns(describe(doc));
    // Equal sizes are checked first so the indexed loop below cannot run past either list.
    QCOMPARE(got.size(), want.size());
    // The original's block marks carry no font: compare the runs and blocks.
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (got[i].startsWith(u"  run"))
            QCOMPARE(got[i], want[i]);
        else
            QCOMPARE(got[i].left(got[i].indexOf(u" mark")), want[i].left(want[i].indexOf(u" mark")));
    }
}

void TestRtfWriter::controlWordsNeverTouchText()
{
    // Every control word ends in a blank or another RTF token, so that
    // breaking or joining lines can never run it into its text.
    QTextDocument doc;
    QVERIFY(RtfReader::read(rtffixtures::document("\\pard\\plain\\f2\\fs24 1\\b 2\\plain\\f2\\fs24 x\\tab y\\line z"
                                                  "\\par \\pard\\li360\\fi-360 9"),
                            &doc));
    const QByteArray written = RtfWriter::write(&doc);
    // Matches a backslash, lowercase letters and an optional signed number, the shape of an RTF
    // control word.
    static const QRegularExpression word(QStringLiteral(R"(\\[a-z]+-?[0-9]*)"));
    const QString text = QString::fromLatin1(written);
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype after = m.capturedEnd();
        if (after == text.size())
            continue;
        const QChar next = text.at(after);
        const bool unicodeFallback = m.captured().startsWith(u"\\u") && next == u'?';
        QVERIFY2(next == u' ' || next == u'\\' || next == u'{' || next == u'}' || next == u';' || unicodeFallback,
                 qPrintable(text.mid(m.capturedStart(), 20)));
    }
    QTextDocument back;
    QVERIFY(RtfReader::read(written, &back));
    QCOMPARE(back.toRawText(), doc.toRawText());
}

QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
