/*
 * Checks the built-in RTF documents returned by the DocumentText lookups. Manual pages are parsed
 * back with RtfReader into a QTextDocument, then checked for paragraph text, heading and
 * empty-line formats, and the hanging indent of each bullet. The other tests check that unknown
 * names and out-of-range points give empty results, and that guide page codes map to four sections
 * or to the Requirement view. The last test checks that the lookups reach exactly the files under
 * the resource root, and that each file's fragments concatenate to its whole document.
 */
#include "core/DocumentText.h"
#include "platform/rtf/RtfReader.h"

#include <QDirIterator>
#include <QSet>

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

using platform::RtfReader;

namespace {

// Header every manual page must begin with: the RTF and ANSI code page declaration, default font
// 0, a 720-twip default tab, a three-font table and a one-entry colour table.
const QByteArray kPrologue =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
    "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\froman\\fprq2 Times New Roman;}}{\\colortbl\\red0\\green0\\blue0;}";

// Bullet character plus tab; a bullet paragraph's block text starts with these two characters, so
// position 2 is the first character of its wording.
const QString kBullet = QStringLiteral("\u2022\t");

// Expected format of one empty paragraph: its block number in the document, its font point size
// and whether it is bold.
struct EmptyLine
{
    int block;
    qreal points;
    bool bold;
};

// Gathers every block's text in document order, so a whole page can be compared in one QCOMPARE;
// empty paragraphs come out as empty strings.
QStringList blockTexts(const QTextDocument &doc)
{
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        texts << b.text();
    return texts;
}

} // namespace

// Lets QTest store the list as a data-table column.
Q_DECLARE_METATYPE(QList<EmptyLine>)

class TestDocumentText : public QObject
{
    Q_OBJECT
private slots:
    void manualPages_data();
    void manualPages();
    void otherNamesHaveNoPage();
    void everyOtherCodeIsTheStepPage();
    void fragmentsJoinToTheText();
};

// One row per manual page. The empty-line block numbers point at the "" entries of the paragraph
// list; for example, in Commitment, block 11 is the empty line after the two bullets (blocks 9 and
// 10). Indents are 283 / 15 ≈ 18.87 px and 360 / 15 = 24 px.
void TestDocumentText::manualPages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QList<EmptyLine>>("emptyLines");
    QTest::addColumn<qreal>("hangingIndent"); // px, at 15 twips a pixel

    QTest::newRow("Commitment")
        << "Commitment"
        << QStringList{
               "Commitment",
               "",
               "The aim of this section is to identify and respond to activities and events that may cause an "
               "accident or emergency situation, including the prevention and mitigation of the environmental "
               "impacts that may be associated with them.",
               "",
               "The Management Procedure for Environmental Aspects (E1) identifies the environmental aspects and "
               "impacts that are significant under accident and emergency conditions. This information sets the "
               "priority activities for which emergency plans are required.",
               "",
               "Emergency planning defines the response to accidents and emergency situations and the measures "
               "that prevent or mitigate their environmental impact. The plan covers all operations and all "
               "employees, who are trained in emergency response, including regular drills.",
               "",
               "Emergency plans are tested by simulated events where possible and reviewed after:",
               kBullet + "each scheduled internal audit of these plans and procedures",
               kBullet + "any accident or emergency situation involving actual or potential environmental impact",
               "",
           }
        << QList<EmptyLine>{{1, 12, false}, {3, 12, false}, {5, 12, false}, {7, 12, false}, {11, 12, true}}
        << 283 / 15.0;
    QTest::newRow("Procedures") << "Procedures"
                                << QStringList{"Procedures", "",
                                               kBullet + "Management Procedure, C11:  Emergency Planning", ""}
                                << QList<EmptyLine>{{1, 14, true}, {3, 12, false}} << 360 / 15.0;
    QTest::newRow("References")
        << "References"
        << QStringList{"References", "",
                       kBullet + "ISO 14001 : 1996, requirement 4.4.7:  Emergency preparedness and response", ""}
        << QList<EmptyLine>{{1, 12, false}, {3, 12, false}} << 360 / 15.0;
}

void TestDocumentText::manualPages()
{
    QFETCH(QString, page);
    QFETCH(QStringList, paragraphs);
    QFETCH(QList<EmptyLine>, emptyLines);
    QFETCH(qreal, hangingIndent);

    // The assembled string: one ASCII line in the system's dialect.
    const QByteArray rtf = ManualPageText(page);
    // The page must carry the exact shared header and end by closing the last paragraph and the
    // group.
    QVERIFY(rtf.startsWith(kPrologue));
    QVERIFY(rtf.endsWith("\\par }"));
    // Every byte must lie in 0x20..0x7E, so there can be no line breaks or raw non-ASCII bytes;
    // the bullet character must be written as an RTF escape.
    const bool printableAscii = std::all_of(rtf.begin(), rtf.end(), [](char ch) { return ch >= 0x20 && ch < 0x7f; });
    QVERIFY2(printableAscii, "printable ASCII on one line");
    // A second lookup must return identical bytes.
    QCOMPARE(ManualPageText(page), rtf);

    QTextDocument doc;
    QString error;
    // On a parse failure, the reader's error text becomes the failure message.
    QVERIFY2(RtfReader::read(rtf, &doc, &error), qPrintable(error));
    QCOMPARE(blockTexts(doc), paragraphs);
    const QString plain = doc.toPlainText();
    // No RTF syntax or bullet-numbering control words may survive into the visible text.
    for (const char *leak : {"\\", "{", "}", "pntxtb", "pntext"})
        QVERIFY2(!plain.contains(QLatin1String(leak)), leak);

    // The heading: 14 pt bold Times New Roman.
    QTextCursor first(doc.begin());
    // A cursor's char format is that of the character before it, so stepping past position 0 reads
    // the heading's first character.
    first.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(first.charFormat().fontPointSize(), 14.0);
    QVERIFY(first.charFormat().font().bold());
    QCOMPARE(first.charFormat().font().families().value(0), QString("Times New Roman"));

    for (const EmptyLine &line : emptyLines) {
        const QTextBlock block = doc.findBlockByNumber(line.block);
        QVERIFY(block.text().isEmpty());
        // An empty block has no characters, so its size and weight are read from the block's own
        // char format.
        QCOMPARE(block.charFormat().fontPointSize(), line.points);
        QCOMPARE(block.charFormat().font().bold(), line.bold);
    }

    // Every bullet: text after the tab starts where the wrapped lines start.
    doc.setTextWidth(180);
    doc.documentLayout(); // lays the document out
    int bullets = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.text().startsWith(kBullet))
            continue;
        ++bullets;
        // Requesting the bounding rect makes the block laid out, so b.layout() has lines to
        // inspect.
        doc.documentLayout()->blockBoundingRect(b);
        const QTextLayout *layout = b.layout();
        QVERIFY2(layout->lineCount() >= 2, qPrintable(b.text()));
        // Position 2 is just after the bullet and the tab, where the wording begins.
        const qreal afterTab = layout->lineAt(0).cursorToX(2);
        const QTextLine second = layout->lineAt(1);
        const qreal wrapped = second.cursorToX(second.textStart());
        QVERIFY2(qAbs(afterTab - wrapped) < 0.5, qPrintable(QString("%1 vs %2").arg(afterTab).arg(wrapped)));
        // The bullet itself must sit one hanging indent to the left of the wording, e.g. 24 px for
        // Procedures, within half a pixel.
        QVERIFY(qAbs(layout->lineAt(0).cursorToX(0) + hangingIndent - afterTab) < 0.5);
    }
    // Stops the loop from passing vacuously on a page without bullets.
    QVERIFY(bullets > 0);
}

void TestDocumentText::otherNamesHaveNoPage()
{
    // The bars' arrows carry names of no page; names are matched exactly.
    for (const char *name : {"First", "Prev", "Next", "Last", "commitment", "aim", "tips", ""}) {
        const QString n = QLatin1String(name);
        // The lowercase "commitment" and the empty name show that matching is case-sensitive and
        // exact.
        QVERIFY2(ManualPageText(n).isEmpty(), name);
        QVERIFY2(ProcedureSectionText(n).isEmpty(), name);
        QVERIFY2(GuideViewText(n).isEmpty(), name);
        QVERIFY2(GuideHelpText(n).isEmpty(), name);
    }
    // Only two views have a help text, and there are seven action points.
    for (const char *view : {"Requirement", "Procedure"})
        QVERIFY2(GuideHelpText(QLatin1String(view)).isEmpty(), view);
    // Action points lie in 1..7, so 0, 8 and negative numbers give nothing.
    for (int point : {-1, 0, 8})
        QVERIFY(GuideAdviceText(point).isEmpty());
    QVERIFY(BuiltInFragments(QString()).isEmpty());
}

// Codes 101 to 104 are the four sections; any other code opens the step
// page, whose page is the Requirement view.
void TestDocumentText::everyOtherCodeIsTheStepPage()
{
    const QByteArray requirement = GuideViewText(QStringLiteral("Requirement"));
    QVERIFY(!requirement.isEmpty());
    // The codes just outside 101..104, a longer number, non-digits and an empty code all fall back
    // to the Requirement view.
    for (const char *code : {"127", "105", "100", "1270", "abc", ""})
        QCOMPARE(GuidePageText(QLatin1String(code)), requirement);
    QSet<QByteArray> sections;
    for (const char *code : {"101", "102", "103", "104"}) {
        const QByteArray section = GuidePageText(QLatin1String(code));
        QVERIFY(!section.isEmpty() && section != requirement);
        sections.insert(section);
    }
    // The four section codes must give four distinct texts.
    QCOMPARE(sections.size(), 4);
}

// Every built-in document is reached by a lookup, and its fragments join to
// the text the windows show: prologue and colour table first, closing last.
void TestDocumentText::fragmentsJoinToTheText()
{
    // File names from every lookup function, with duplicates collapsed by the set.
    QSet<QString> reached;
    for (const char *name : {"Commitment", "Procedures", "References"})
        reached << ManualPageFile(QLatin1String(name));
    for (const char *name : {"Aim", "Responsibility", "Method", "Records", "References"})
        reached << ProcedureSectionFile(QLatin1String(name));
    for (const char *name : {"101", "102", "103", "104", "127"})
        reached << GuidePageFile(QLatin1String(name));
    for (const char *name : {"Requirement", "Procedure", "Implementation", "Tips"})
        reached << GuideViewFile(QLatin1String(name));
    for (int point = 1; point <= 7; ++point)
        reached << GuideAdviceFile(point);
    for (const char *name : {"Implementation", "Tips"})
        reached << GuideHelpFile(QLatin1String(name));
    reached << ActionToolFile();

    QSet<QString> files;
    const QString root = QStringLiteral(":/content/docs/");
    // Walks the resource tree recursively and strips the root prefix, so the paths compare
    // directly with the lookup results.
    for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next().mid(root.size());
    // Equality fails both when a resource file is reached by no lookup and when a lookup names a
    // file that does not exist.
    QCOMPARE(files, reached);

    for (const QString &file : files) {
        const QList<QByteArray> fragments = BuiltInFragments(file);
        // At least four fragments are needed for the prologue, colour table, language and closing
        // fragments checked below.
        QVERIFY2(fragments.size() >= 4, qPrintable(file));
        QVERIFY2(fragments.first().startsWith("{\\rtf1\\ansi"), qPrintable(file));
        QVERIFY2(fragments.at(1).startsWith("{\\colortbl"), qPrintable(file));
        QVERIFY2(fragments.at(2).startsWith("\\deflang"), qPrintable(file));
        QVERIFY2(fragments.last().startsWith("\\par }"), qPrintable(file));
        // join() without a separator concatenates the fragments byte for byte.
        QCOMPARE(fragments.join(), BuiltInDocument(file));
    }
}

// Generates main(), which runs each private slot as a test, with the data-driven rows of
// manualPages.
QTEST_MAIN(TestDocumentText)
#include "tst_documenttext.moc"
