/*
 * Reads RTF byte arrays into a QTextDocument with RtfReader and checks the resulting text,
 * character formats, block formats and layout. Inputs come from the shared fixtures or from the
 * local body and doc builders. Each text case also runs RtfReader::plainText, so the document
 * reader and the plain-text reader must give the same string. formatOf finds a phrase and returns
 * the format in force at its first character. read is expected to return false for input that is
 * not RTF and for an unknown code page, yet still fill the document and set error.
 */
#include "RtfFixtures.h"
#include "platform/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using platform::RtfReader;
using namespace rtffixtures;

namespace {

// A document with standard prologue and an opening 12-pt paragraph.
QByteArray body(const QByteArray &text)
{
    // The closing brace ends the outer group that the prologue opens; \fs counts half-points, so
    // \fs24 is the 12 pt the charFormats rows expect.
    return prologue + black + "\\deflang1033\\pard\\plain\\f2\\fs24 " + text + "}";
}

// The character format of the first character of needle.
QTextCharFormat formatOf(QTextDocument &doc, const QString &needle)
{
    // An empty needle or a miss gives a null cursor, and the caller then sees an invalid format.
    const QTextCursor found = doc.find(needle);
    if (found.isNull())
        return QTextCharFormat();
    QTextCursor c(&doc);
    // A cursor's charFormat is that of the character before it, so one past the selection start
    // reads the needle's first character.
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void charFormats_data();
    void charFormats();
    void paragraphFormats_data();
    void paragraphFormats();
    void hangingIndentAlignsWrappedLines_data();
    void hangingIndentAlignsWrappedLines();
    void emptyParagraphTakesItsFormat();
    void builtInPages_data();
    void builtInPages();
    void notRtfIsShownAsPlainText();
    void symbolCharactersAreDrawnInAFaceThatHasThem();
    void pageWrittenInCodePage1250();
    void unknownCodePageIsReadAs1252();
};

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // The \pntext group carries the list's visible bullet and tab, so its text stays in the
    // document.
    QTest::newRow("symbol bullet") << body("{\\pntext\\f1\\'b7\\tab}item") << u"\u2022\titem"_qs;
    QTest::newRow("symbol letters and arrows") << body("{\\f1 a\\'ae\\'b3}") << u"\u03B1\u2192\u2265"_qs;
    QTest::newRow("symbol private-use code") << body("{\\f1\\u-3913?}") << u"\u2022"_qs;
    // Without the symbol font, byte b7 is read in code page 1252.
    QTest::newRow("b7 outside the symbol font") << body("\\'b7") << u"\u00B7"_qs;
    QTest::newRow("en dash word") << body("a \\endash  b") << u"a \u2013 b"_qs;
    QTest::newRow("cp1252 dash and ellipsis") << body("a\\'96b\\'85\\'85..") << u"a\u2013b\u2026\u2026.."_qs;
    QTest::newRow("latin-1 half") << body("caf\\'e9 \\'A9") << u"caf\u00E9 \u00A9"_qs;
    QTest::newRow("special words") << body("\\emdash\\bullet\\lquote x\\rquote\\ldblquote y\\rdblquote")
                                   << u"\u2014\u2022\u2018x\u2019\u201Cy\u201D"_qs;
    QTest::newRow("line break") << body("a\\line b") << u"a\u2028b"_qs;
    // A single blank after a control word is its delimiter and is swallowed; a second blank is
    // text.
    QTest::newRow("one blank swallowed") << body("\\plain\\f2\\fs24 and") << u"and"_qs;
    QTest::newRow("two blanks keep one") << body("x\\plain\\f2\\fs24  and") << u"x and"_qs;
    // A comma, tab or backslash ends a control word without being consumed.
    QTest::newRow("no blank, non-letter delimits") << body("\\b x\\b0,y\\tab\\'b7") << u"x,y\t\u00B7"_qs;
    QTest::newRow("escaped characters") << body("\\\\ \\{x\\}") << u"\\ {x}"_qs;
    // Blanks between the header groups must not become text, while the blank before \par inside
    // the paragraph does.
    QTest::newRow("blanks between header groups")
        << prologue + " " + black + " \\deflang1033\\pard\\plain\\f2\\fs32\\b What is ISO14001? \\par } "
        << u"What is ISO14001? \n"_qs;
    // Anything after the outer group closes is ignored.
    QTest::newRow("text outside the outer group") << QByteArray("{\\rtf1 inside}outside {more}") << u"inside"_qs;
    QTest::newRow("list definition skipped")
        << body("{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}x") << u"x"_qs;
    QTest::newRow("unknown starred destination") << body("{\\*\\mystery text {nested}}x") << u"x"_qs;
    QTest::newRow("unknown control word") << body("\\mystery12 x\\mystery y") << u"xy"_qs;
    QTest::newRow("field shows its result")
        << body("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}} and") << u"shown and"_qs;
    QTest::newRow("picture skipped") << body("{\\pict\\wmetafile8 0a1b2c{x}}y") << u"y"_qs;
    // \bin4 takes the next four raw bytes after its delimiter, here "}}\{", so those braces open
    // and close nothing; the following "}" closes the blip group and only x remains.
    QTest::newRow("binary data skipped") << body("{\\*\\blip\\bin4 }}\\{}x") << u"x"_qs;
    QTest::newRow("unicode with one fallback") << body("\\u8364?x") << u"\u20ACx"_qs;
    QTest::newRow("unicode, uc2") << body("\\uc2\\u8364??x") << u"\u20ACx"_qs;
    QTest::newRow("unicode, fallback is a hex char") << body("\\u8364\\'80x") << u"\u20ACx"_qs;
    QTest::newRow("unicode, uc0") << body("\\uc0\\u8364 x") << u"\u20ACx"_qs;
    // -4064 + 65536 = 61472, which is 0xF020.
    QTest::newRow("unicode, negative") << body("\\u-4064?") << u"\uF020"_qs;
    // -10179 and -8704 become 0xD83D and 0xDE00, a high and a low surrogate that must join into
    // one code point.
    QTest::newRow("unicode surrogate pair") << body("\\u-10179?\\u-8704?") << u"\U0001F600"_qs;
    QTest::newRow("uc scoped to its group") << body("{\\uc0 }\\u8364?x") << u"\u20ACx"_qs;
    QTest::newRow("paragraphs") << body("a\\par b\\par") << u"a\nb\n"_qs;
    QTest::newRow("control symbols") << body("a\\~b\\_c") << u"a\u00A0b\u2011c"_qs;
    QTest::newRow("raw line breaks ignored") << body("a\r\nb") << u"ab"_qs;
    // \* marks a destination to skip only straight after a group's opening brace, with raw line
    // breaks ignored; after a formatting word or a blank it marks nothing and the text is kept.
    QTest::newRow("star after formatting words marks nothing") << body("{\\b\\*\\foo text}x") << u"textx"_qs;
    QTest::newRow("star after a line break still opens") << body("{\r\n\\*\\foo skipped}x") << u"x"_qs;
    QTest::newRow("star after a blank marks nothing") << body("{ \\*\\foo text}") << u" text"_qs;

    // 8-bit text in the code page of its font, else of the document.
    const auto doc = [](const QByteArray &header, const QByteArray &fonts, const QByteArray &text) {
        // Font 0 declares no charset, so its text follows the document's \ansicpg, or 1252 when
        // the header has none.
        return "{\\rtf1\\ansi" + header + "\\deff0{\\fonttbl{\\f0\\fswiss Arial;}" + fonts + "}\\f0 " + text + "}";
    };
    QTest::newRow("document in 1250") << doc("\\ansicpg1250", "", "\\'c8l\\'e1nek") << u"\u010Cl\u00E1nek"_qs;
    QTest::newRow("document in 1251") << doc("\\ansicpg1251", "", "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2")
                                      << u"\u041F\u0440\u0438\u0432\u0435\u0442"_qs;
    QTest::newRow("font charset 238 in a 1252 document")
        << doc("\\ansicpg1252", "{\\f1\\fswiss\\fcharset238 Arial CE;}", "caf\\'e9 {\\f1 \\'c8l\\'e1nek}")
        << u"caf\u00E9 \u010Cl\u00E1nek"_qs;
    // Charset 0 means code page 1252 even inside a 1250 document, while charset 1 defers to the
    // document's code page.
    QTest::newRow("font charset 0 is 1252 in a 1250 document")
        << doc("\\ansicpg1250", "{\\f1\\fcharset0 Arial;}", "{\\f1 \\'c8}\\'c8") << u"\u00C8\u010C"_qs;
    QTest::newRow("font charset 1 takes the document's")
        << doc("\\ansicpg1251", "{\\f1\\fcharset1 Arial;}", "{\\f1 \\'cf}") << u"\u041F"_qs;
    // \cpg decides the code page even though \fcharset0 comes first in the same font entry.
    QTest::newRow("cpg before the charset")
        << doc("", "{\\f1\\fcharset0\\cpg1251 Arial;}", "{\\f1 \\'cf}") << u"\u041F"_qs;
    QTest::newRow("Shift JIS, both bytes in hex")
        << doc("", "{\\f1\\fcharset128 Mincho;}", "{\\f1 \\'93\\'fa\\'96\\'7b}") << u"\u65E5\u672C"_qs;
    // A lead byte in hex may take an ordinary letter as its second byte, so "e", "X" and "g" are
    // not text of their own.
    QTest::newRow("Shift JIS, second bytes as letters")
        << doc("", "{\\f1\\fcharset128 Mincho;}", "{\\f1 \\'83e\\'83X\\'83g}x") << u"\u30C6\u30B9\u30C8x"_qs;
    QTest::newRow("GBK") << doc("\\ansicpg936", "", "\\'d6\\'d0\\'ce\\'c4") << u"\u4E2D\u6587"_qs;
    // A lead byte that ends at \par or at the end of the text gives U+FFFD and does not swallow
    // what follows.
    QTest::newRow("lead byte cut short") << doc("\\ansicpg932", "", "\\'93\\par x\\'93") << u"\uFFFD\nx\uFFFD"_qs;
    // Fonts in code pages without a converter make read fail only if their text is used; unused
    // here, read still returns true.
    QTest::newRow("an unused font in a code page without converter")
        << doc("", "{\\f1\\fcharset130 Gulim;}{\\f2\\cpg12345 Other;}", "x") << u"x"_qs;
    // Faces named OpenSymbol or Symbol use the symbol mapping whatever charset they declare.
    QTest::newRow("symbol faces whatever charset they declare")
        << doc("\\ansicpg1250", "{\\f1\\fnil\\fcharset128 OpenSymbol;}{\\f2\\froman\\fcharset238 Symbol;}",
               "{\\f1 \\'b7\\tab}a{\\f2 \\'b7b}")
        << u"\u2022\ta\u2022\u03B2"_qs;
    // The font name holds a byte its code page cannot decode, yet "a" still comes out through the
    // symbol mapping.
    QTest::newRow("a byte the font name's code page lacks")
        << doc("", "{\\f1\\fcharset128 Symb\\'ffol;}", "{\\f1 a}") << u"\u03B1"_qs;
    QTest::newRow("Mac Japanese") << doc("\\ansicpg10001", "", "\\'93\\'fa\\'96\\'7b\\'fd\\'80 \\'85\\'40x\\'83e")
                                  << u"\u65E5\u672C\u00A9\\ \uFFFDx\u30C6"_qs;
    QTest::newRow("unicode fallback bytes are no lead bytes")
        << doc("\\ansicpg932", "", "\\uc2\\u26085\\'93\\'fax") << u"\u65E5x"_qs;
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QString error;
    QVERIFY2(RtfReader::read(rtf, &doc, &error), qPrintable(error));
    // toRawText gives U+2029 between blocks, turned into '\n' here; U+2028 from \line is left as
    // it is.
    QCOMPARE(doc.toRawText().replace(QChar::ParagraphSeparator, u'\n'), expected);
    // The plain-text reader must produce the same string without building a document.
    QCOMPARE(RtfReader::plainText(rtf), expected);
}

void TestRtfReader::charFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("color");

    const QString times = u"Times New Roman"_qs;
    // Sizes in points are half the \fs value, such as \fs32 for the 16 pt heading.
    QTest::newRow("heading") << mixed << u"Welcome"_qs << times << 16.0 << true << false << false << QColor();
    QTest::newRow("brand word") << mixed << u"marlven"_qs << times << 17.0 << true << false << false << QColor();
    QTest::newRow("underlined heading") << mixed << u"PHASE II"_qs << times << 14.0 << true << false << true
                                        << QColor();
    QTest::newRow("plain after bold") << mixed << u"the roles"_qs << times << 12.0 << false << false << false
                                      << QColor();
    QTest::newRow("red help text") << mixed << u"Click"_qs << times << 9.0 << true << false << false << QColor(Qt::red);
    QTest::newRow("italic") << mixed << u"italic"_qs << times << 12.0 << false << true << false << QColor();
    QTest::newRow("bold italic") << mixed << u"Sub-heading"_qs << times << 13.0 << true << true << false << QColor();
    QTest::newRow("b0 i0 ul0") << body("\\b\\i\\ul x\\b0\\i0\\ul0 plain") << u"plain"_qs << times << 12.0 << false
                               << false << false << QColor();
    QTest::newRow("ulnone") << body("\\ul x\\ulnone plain") << u"plain"_qs << times << 12.0 << false << false << false
                            << QColor();
    QTest::newRow("group restores") << body("{\\b\\fs40 x}plain") << u"plain"_qs << times << 12.0 << false << false
                                    << false << QColor();
    // \plain returns to the document's default font, so only the size here comes from the text.
    QTest::newRow("default font") << body("\\plain\\fs20 sans") << u"sans"_qs << u"MS Sans Serif"_qs << 10.0 << false
                                  << false << false << QColor();
    // An invalid QColor means no foreground property at all; \cf0 must still set an explicit
    // black.
    QTest::newRow("explicit black") << body("\\cf0 black") << u"black"_qs << times << 12.0 << false << false << false
                                    << QColor(Qt::black);
}

void TestRtfReader::charFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, needle);
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    const QTextCharFormat f = formatOf(doc, needle);
    QVERIFY2(f.isValid(), qPrintable(needle));
    QTEST(f.fontFamilies().toStringList().value(0), "family");
    QTEST(f.fontPointSize(), "points");
    QTEST(f.fontWeight() == QFont::Bold, "bold");
    QTEST(f.fontItalic(), "italic");
    QTEST(f.fontUnderline(), "underline");
    QFETCH(QColor, color);
    // A run without \cf must carry no ForegroundBrush, so its colour is left to the document.
    QCOMPARE(f.hasProperty(QTextFormat::ForegroundBrush), color.isValid());
    if (color.isValid())
        QCOMPARE(f.foreground().color(), color);
}

void TestRtfReader::paragraphFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<qreal>("left"); // pixels, 15 twips each
    QTest::addColumn<qreal>("indent");
    QTest::addColumn<qreal>("right");
    QTest::addColumn<QList<qreal>>("tabs");

    const int left = int(Qt::AlignLeft);
    // \li360 is 360 / 15 = 24 px and \fi-360 is -24 px; a negative first-line indent also gets a
    // tab stop at the left margin, so text after the bullet's tab starts where wrapped lines do.
    QTest::newRow("hanging indent gets its tab")
        << body("\\li360\\fi-360 x") << 0 << left << 24.0 << -24.0 << 0.0 << QList<qreal>{24};
    // 283 twips is about 18.87 px, so the added stop keeps its fractional position.
    QTest::newRow("narrow bullet form") << commitment << 5 << left << 283 / 15.0 << -283 / 15.0 << 0.0
                                        << QList<qreal>{283 / 15.0};
    // \tx360 falls on the implied 24 px stop and is kept once; the stops come out sorted although
    // \tx10024 is given first.
    QTest::newRow("explicit stops sorted, no duplicate") << body("\\li360\\fi-360\\tx10024\\tx360 x") << 0 << left
                                                         << 24.0 << -24.0 << 0.0 << QList<qreal>{24, 10024 / 15.0};
    QTest::newRow("positive indent adds none")
        << body("\\li720\\fi360 x") << 0 << left << 48.0 << 24.0 << 0.0 << QList<qreal>{};
    QTest::newRow("right indent") << body("\\ri1440 x") << 0 << left << 0.0 << 0.0 << 96.0 << QList<qreal>{};
    QTest::newRow("centred") << mixed << 2 << int(Qt::AlignHCenter) << 0.0 << 0.0 << 0.0 << QList<qreal>{};
    QTest::newRow("right") << body("\\qr x") << 0 << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0 << QList<qreal>{};
    QTest::newRow("justified") << body("\\qj x") << 0 << int(Qt::AlignJustify) << 0.0 << 0.0 << 0.0 << QList<qreal>{};
    // Block 1 follows \pard, which drops the centring, indent and stop set for block 0.
    QTest::newRow("pard resets") << body("\\qc\\li720\\tx100 x\\par\\pard y") << 1 << left << 0.0 << 0.0 << 0.0
                                 << QList<qreal>{};
    QTest::newRow("list keeps formats until pard")
        << commitment << 7 << left << 283 / 15.0 << -283 / 15.0 << 0.0 << QList<qreal>{283 / 15.0};
    QTest::newRow("indented heading") << mixed << 3 << left << 144.0 << 0.0 << 0.0 << QList<qreal>{};
}

void TestRtfReader::paragraphFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, block);
    QFETCH(QList<qreal>, tabs);
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    const QTextBlockFormat f = doc.findBlockByNumber(block).blockFormat();
    // Only the horizontal bits are compared, so any vertical alignment flag does not matter.
    QTEST(int(f.alignment() & Qt::AlignHorizontal_Mask), "alignment");
    QTEST(f.leftMargin(), "left");
    QTEST(f.textIndent(), "indent");
    QTEST(f.rightMargin(), "right");
    QList<qreal> got;
    for (const QTextOption::Tab &t : f.tabPositions())
        got << t.position;
    QCOMPARE(got, tabs);
    QCOMPARE(doc.defaultTextOption().tabStopDistance(), 48.0); // \deftab720
}

void TestRtfReader::hangingIndentAlignsWrappedLines_data()
{
    QTest::addColumn<QByteArray>("bullet");
    QTest::newRow("360 twips") << bulletFirst360;
    QTest::newRow("283 twips, no tab stop") << bulletFirst283;
}

void TestRtfReader::hangingIndentAlignsWrappedLines()
{
    QFETCH(QByteArray, bullet);
    // The bullet fixture's text sits between "Lead" and the long item, which becomes block 1.
    const QByteArray rtf = document("\\pard\\plain\\f2\\fs24 Lead" + bullet
                                    + "an item long enough to wrap over at least two lines of this narrow page");
    QTextDocument doc;
    // A 250 px width forces the item onto at least two lines.
    doc.setTextWidth(250);
    RtfReader::read(rtf, &doc);
    const QTextBlock item = doc.findBlockByNumber(1);
    QVERIFY(item.text().startsWith(u"\u2022\tan item"_qs));
    doc.documentLayout()->blockBoundingRect(item); // lays the block out
    QTextLayout *layout = item.layout();
    QVERIFY(layout->lineCount() >= 2);
    const QTextLine first = layout->lineAt(0);
    const QTextLine second = layout->lineAt(1);
    QCOMPARE(first.x(), 0.0); // the bullet hangs at the margin
    // Position 2 is just past the bullet and its tab, so the first line's text must start at the
    // same x as the wrapped second line.
    QCOMPARE(first.cursorToX(2), second.cursorToX(second.textStart()));
    QVERIFY(qAbs(second.x() - item.blockFormat().leftMargin()) < 0.1); // layout rounds to 1/64 px
}

void TestRtfReader::emptyParagraphTakesItsFormat()
{
    // Procedures: "\par" after the 14-pt bold heading leaves an empty line
    // in the heading's format; References: "\par \plain\f2\fs24" a 12-pt one.
    QTextDocument procedures, references;
    RtfReader::read(rtffixtures::procedures, &procedures);
    RtfReader::read(rtffixtures::references, &references);
    procedures.setTextWidth(400);
    references.setTextWidth(400);

    const QTextBlock heading = procedures.firstBlock();
    const QTextBlock bigEmpty = heading.next();
    const QTextBlock smallEmpty = references.firstBlock().next();
    QVERIFY(bigEmpty.text().isEmpty());
    QVERIFY(smallEmpty.text().isEmpty());
    QCOMPARE(bigEmpty.charFormat().fontPointSize(), 14.0);
    QCOMPARE(bigEmpty.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(smallEmpty.charFormat().fontPointSize(), 12.0);

    auto height = [](QTextDocument &d, const QTextBlock &b) {
        return d.documentLayout()->blockBoundingRect(b).height();
    };
    // Equal heights show that the empty block is laid out in the heading's 14 pt bold format.
    QCOMPARE(height(procedures, bigEmpty), height(procedures, heading));
    QVERIFY(height(procedures, bigEmpty) > height(references, smallEmpty));
}

void TestRtfReader::builtInPages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Procedures") << procedures
                                << QStringList{u"Procedures"_qs, QString(),
                                               u"\u2022\tManagement Procedure, C11:  Emergency Planning"_qs, QString()};
    QTest::newRow("References")
        << references
        << QStringList{u"References"_qs, QString(),
                       u"\u2022\tISO 14001 : 1996, requirement 4.4.7:  Emergency preparedness and response"_qs,
                       QString()};
}

void TestRtfReader::builtInPages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, lines);
    QTextDocument doc;
    QString error;
    QVERIFY2(RtfReader::read(rtf, &doc, &error), qPrintable(error));
    // The trailing empty strings come from paragraphs ended by \par.
    QCOMPARE(doc.toPlainText().split(u'\n'), lines);
    const QTextCharFormat heading = formatOf(doc, lines.first());
    QCOMPARE(heading.fontFamilies().toStringList().value(0), u"Times New Roman"_qs);
    QCOMPARE(heading.fontPointSize(), 14.0);
    QCOMPARE(heading.fontWeight(), int(QFont::Bold));
    const QString all = doc.toPlainText();
    // Control words, braces, list-definition words and font-table names must all stay out of the
    // text.
    for (const char *leak : {"\\", "{", "}", "pntxtb", "pnlvlblt", "Symbol", "Times"})
        QVERIFY2(!all.contains(QLatin1String(leak)), leak);
    const QTextBlockFormat item = doc.findBlockByNumber(2).blockFormat();
    QCOMPARE(item.leftMargin(), 24.0);
    QCOMPARE(item.textIndent(), -24.0);
}

void TestRtfReader::notRtfIsShownAsPlainText()
{
    // A tour page without a body reads "(none)"; other text is not RTF either.
    QTextDocument doc;
    QString error;
    // On text that is not RTF, read returns false, sets error and still shows the text as it is.
    QVERIFY(!RtfReader::read("(none)", &doc, &error));
    QCOMPARE(doc.toPlainText(), u"(none)"_qs);
    QVERIFY(!error.isEmpty());
    QVERIFY(!RtfReader::read("two\r\nlines \x85", &doc, &error));
    // CR LF becomes a block break, and byte 0x85 is read as code page 1252.
    QCOMPARE(doc.toPlainText(), u"two\nlines \u2026"_qs);
}

QTEST_MAIN(TestRtfReader)
// A symbol font's bullet becomes U+2022; the face it is drawn in must have
// that glyph, or the bullet shows as a blank.
void TestRtfReader::symbolCharactersAreDrawnInAFaceThatHasThem()
{
    QTextDocument doc;
    // \fcharset2 declares a symbol charset, so byte b7 becomes the bullet U+2022.
    QVERIFY(platform::RtfReader::read("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}"
                                      "\\f0 a {\\f1\\'b7}\\tab b\\par}",
                                      &doc));
    QTextCursor c(&doc);
    c.setPosition(doc.toPlainText().indexOf(QChar(0x2022)) + 1);
    const QFont font = c.charFormat().font();
    // On failure the message names the face actually chosen.
    QVERIFY2(QFontMetricsF(font).inFontUcs4(0x2022), qPrintable(QFontInfo(font).family()));
}

// A tour page as a word processor on a Central European system writes it:
// text and font name in code page 1250.
void TestRtfReader::pageWrittenInCodePage1250()
{
    // The \*\fname group inside the font entry is skipped, so the family is the entry's own text;
    // font 1's name is in code page 1250 too.
    const QByteArray page = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab708{\\fonttbl{\\f0\\fswiss\\fcharset238"
                            "{\\*\\fname Arial;}Arial CE;}{\\f1\\froman\\fcharset238 \\'c8esk\\'fd;}}"
                            "{\\*\\generator Writer 5.0;}\\viewkind4\\uc1\\pard\\lang1029\\f0\\fs20 \\'c8l\\'e1nek "
                            "4.4.7\\par {\\f1 P\\'f8\\'edprava}\\par}";
    QTextDocument doc;
    QString error;
    QVERIFY2(RtfReader::read(page, &doc, &error), qPrintable(error));
    QCOMPARE(doc.toPlainText(), u"\u010Cl\u00E1nek 4.4.7\nP\u0159\u00EDprava\n"_qs);
    QCOMPARE(formatOf(doc, u"l\u00E1nek"_qs).fontFamilies().toStringList().value(0), u"Arial CE"_qs);
    QCOMPARE(formatOf(doc, u"P\u0159"_qs).fontFamilies().toStringList().value(0), u"\u010Cesk\u00FD"_qs);
}

void TestRtfReader::unknownCodePageIsReadAs1252()
{
    QTextDocument doc;
    QString error;
    // An unreadable document code page makes read return false but still decodes the text in 1252
    // and explains that in error.
    QVERIFY(!RtfReader::read("{\\rtf1\\ansi\\ansicpg12345 caf\\'e9}", &doc, &error));
    QCOMPARE(doc.toPlainText(), u"caf\u00E9"_qs);
    QCOMPARE(error, u"Text in code page 12345, which this system cannot read, is shown as code page 1252."_qs);
}

#include "tst_rtfreader.moc"
