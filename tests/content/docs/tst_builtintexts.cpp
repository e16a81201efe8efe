/*
 * Checks that every built-in RTF text reads into a QTextDocument with the paragraphs, fonts,
 * indents and emphasis a reader is meant to see. Each string goes through read(), and the helpers
 * walk the resulting blocks and fragments: allBold and firstSize judge a single paragraph,
 * boldRuns collects the bold stretches as a reader groups them, and isItem recognises bullet list
 * items. structure and quotedTextsStandExactly are data-driven, with one row per text, while the
 * remaining slots each check one family of texts. Indents are compared in twips by scaling pixel
 * margins with kTwipsPerPixel, and tab positions are measured on laid-out lines after a fixed text
 * width is set.
 */
#include "BuiltInTexts.h"
#include "platform/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>

using platform::RtfReader;

namespace {

// Chooses which prologue and colour table a row's string must begin with; StandardSpaced is the
// standard prologue with a blank after the font table and after the colour table.
enum Form { Standard, StandardSpaced, FourFont };

// The prologue of most texts: three fonts, the default being font 0, with a default tab of 720
// twips.
const QByteArray kStandard = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                             "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\froman\\fprq2 Times New Roman;}}";
// The prologue of the help texts: the standard three fonts plus a fourth, and no code page control
// word.
const QByteArray kFourFont =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\froman\\fprq2 Times New Roman;}{\\f3\\froman Times New Roman;}}";
const QByteArray kBlack = "{\\colortbl\\red0\\green0\\blue0;}";
// Black and red; only the FourFont texts use this table, and helpTextsClickInRed looks for the red
// entry.
const QByteArray kBlackRed = "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}";

// Every list item's text opens with a bullet followed by a tab, so the text after the tab can hang
// at the indent.
const QString kBullet = QStringLiteral("\u2022\t");
// 1440 twips per inch over 96 pixels per inch; a left margin of 24 px scales to 24 * 15 = 360
// twips.
constexpr qreal kTwipsPerPixel = 15.0;

std::unique_ptr<QTextDocument> read(const QByteArray &rtf, QString *error = nullptr)
{
    // The document is returned even when reading fails, so callers can still inspect what was read
    // before checking the error.
    auto doc = std::make_unique<QTextDocument>();
    QString why;
    // The error is filled only on failure and only when the caller asked for it; a failure without
    // a reason is still reported, as "read failed", so an empty error always means success.
    if (!RtfReader::read(rtf, doc.get(), &why) && error)
        *error = why.isEmpty() ? QStringLiteral("read failed") : why;
    return doc;
}

// Calls f(fragment) for every fragment of a block.
template <typename F>
void forEachFragment(const QTextBlock &block, F f)
{
    for (auto it = block.begin(); !it.atEnd(); ++it)
        f(it.fragment());
}

// A block without fragments counts as bold, because the flag starts true and nothing clears it;
// callers that care exclude empty paragraphs themselves.
bool allBold(const QTextBlock &block)
{
    bool bold = true;
    forEachFragment(block, [&](const QTextFragment &f) { bold = bold && f.charFormat().font().bold(); });
    return bold;
}

// An empty paragraph has no fragment to ask, so its size comes from the block's own character
// format, which is how blank spacer paragraphs report their point size.
qreal firstSize(const QTextBlock &block)
{
    return block.begin().atEnd() ? block.charFormat().fontPointSize()
                                 : block.begin().fragment().charFormat().fontPointSize();
}

// The bold stretches of text from the paragraph first on, as a reader sees
// them: split by any character that is not bold and by paragraph ends,
// without the bullet in front and the blanks around them.
QStringList boldRuns(const QTextBlock &first)
{
    // Walks from the given block to the end of the document, so a caller that starts after the
    // title gets every bold stretch of the body.
    QStringList runs;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        QString run;
        // Ends the current run: drops one leading bullet, trims the blanks, and keeps the text
        // only if something is left, so a bold bullet or bold blank adds nothing.
        auto flush = [&] {
            QString text = run;
            if (text.startsWith(QChar(0x2022)))
                text.remove(0, 1);
            text = text.trimmed();
            if (!text.isEmpty())
                runs << text;
            run.clear();
        };
        // Neighbouring bold fragments join into one run; the first fragment that is not bold
        // closes it.
        forEachFragment(b, [&](const QTextFragment &f) {
            if (f.charFormat().font().bold()) {
                run += f.text();
            } else {
                flush();
            }
        });
        // A paragraph end closes the run too, so bold text never joins across paragraphs.
        flush();
    }
    return runs;
}

bool isItem(const QTextBlock &b)
{
    // The first block's previous() is invalid and has empty text, so it never counts as an item,
    // which is what lets a list start at the top of a document.
    return b.text().startsWith(kBullet);
}

} // namespace

// Each slot with a _data partner runs once per row added there; the others check one text, or all
// texts, directly.
class TestBuiltInTexts : public QObject
{
    Q_OBJECT
private slots:
    void structure_data();
    void structure();
    void quotedTextsStandExactly_data();
    void quotedTextsStandExactly();
    void stepSummaryPhasesAndSteps();
    void actionPointsAndAdvice();
    void helpTextsClickInRed();
    void brandWordStandsOut();
    void oneEditionOfTheStandard();
};

// One row per built-in text, describing the shape a reader should see; the per-column comments
// give the encodings, and QList(n, v) below means n lists that all share the indent v.
void TestBuiltInTexts::structure_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("form");
    QTest::addColumn<QByteArray>("closing");
    QTest::addColumn<QString>("title"); // empty: the text opens with its body
    QTest::addColumn<qreal>("titleSize");
    QTest::addColumn<QString>("blankAfterTitle"); // point size, "b" when bold; empty: none
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("lists");     // twips, each list's hanging indent in order
    QTest::addColumn<QList<int>>("pointTabs"); // twips, every numbered point's
    QTest::addColumn<QStringList>("headings"); // size and text of each further heading
    QTest::addColumn<QStringList>("bold");

    // Guide pages end with a blank after the closing brace; every other text ends exactly at the
    // brace.
    const QByteArray end = "\\par }";
    const QByteArray endSpaced = "\\par } ";
    using L = QList<int>;
    using S = QStringList;

    // For example "12" means one empty 12-pt paragraph after the title, and L{283} means a single
    // bullet list whose items hang at 283 twips.
    QTest::newRow("manual Commitment") << ManualPageText("Commitment") << int(Standard) << end << "Commitment" << 14.0
                                       << "12" << 12 << 2 << L{283} << L{} << S{} << S{};
    // "14b" is a bold 14-pt blank paragraph; structure strips the trailing b before reading the
    // size.
    QTest::newRow("manual Procedures") << ManualPageText("Procedures") << int(Standard) << end << "Procedures" << 14.0
                                       << "14b" << 4 << 1 << L{360} << L{} << S{} << S{};
    QTest::newRow("manual References") << ManualPageText("References") << int(Standard) << end << "References" << 14.0
                                       << "12" << 4 << 1 << L{360} << L{} << S{} << S{};

    // Two bullet lists, the first hanging at 283 twips and the second at 360.
    QTest::newRow("C11 Aim") << ProcedureSectionText("Aim") << int(Standard) << end << "Aim" << 14.0 << "12" << 23 << 9
                             << L{283, 360} << L{} << S{} << S{"Each", "Emergency Plan"};
    // Eight lists at 283 twips each, one under each role; the bold runs are the role names that
    // head them.
    QTest::newRow("C11 Responsibility") << ProcedureSectionText("Responsibility") << int(Standard) << end
                                        << "Responsibility" << 14.0 << "12" << 32 << 15 << L(8, 283) << L{} << S{}
                                        << S{"Executive Board",     "Vice President (VP)-Manufacturing",
                                             "Department Managers", "Human Resources Manager",
                                             "Environment Manager", "Maintenance Manager",
                                             "Supervisors",         "All Personnel"};
    QTest::newRow("C11 Method") << ProcedureSectionText("Method") << int(Standard) << end << "Method" << 14.0 << "12"
                                << 59 << 25 << L(5, 360) << L{} << S{}
                                << S{"Incident", "Accident", "Emergency", "each"};
    QTest::newRow("C11 Records") << ProcedureSectionText("Records") << int(Standard) << end << "Records" << 14.0 << "12"
                                 << 5 << 2 << L{360} << L{} << S{} << S{};
    QTest::newRow("C11 References") << ProcedureSectionText("References") << int(Standard) << end << "References"
                                    << 14.0 << "12b" << 11 << 5 << L(4, 360) << L{} << S{} << S{};

    // Headings are given as size then text, matching the "%1 %2" form that structure builds, so a
    // 14-pt "Command Center" reads "14 Command Center".
    QTest::newRow("guide 101") << GuidePageText("101") << int(Standard) << endSpaced << "Welcome to marlven" << 16.0
                               << "10" << 36 << 0 << L{} << L{}
                               << S{"14 Command Center",        "14 Implementation Guide", "14 Environment Manual",
                                    "14 Management Procedures", "14 Example Records",      "14 Action Tools"}
                               << S{"marlven Draftwell",
                                    "marlven",
                                    "documents",
                                    "Command Center",
                                    "navigate",
                                    "create",
                                    "save new versions",
                                    "Implementation Guide",
                                    "Three Phase Plan",
                                    "Environment Manual",
                                    "core elements",
                                    "interrelation",
                                    "Scope Statement",
                                    "Environmental Policy Statement.",
                                    "Management Procedures",
                                    "Management Procedures",
                                    "Example Records",
                                    "smart coordinated design",
                                    "blank version",
                                    "modify the format",
                                    "Action Tools",
                                    "checklists",
                                    "400 really useful suggestions",
                                    "www.marlven.example",
                                    "marlven",
                                    "Have Fun!"};
    // The heading list holds only the paragraphs that are entirely bold and at least 13 pt; a bold
    // run that shares its paragraph with plain text shows up in the bold column instead.
    QTest::newRow("guide 102") << GuidePageText("102") << int(StandardSpaced) << endSpaced << "Using this Guide" << 16.0
                               << "12" << 37 << 13 << L(7, 360) << L{}
                               << S{"13 The Requirement in brief\u2026", "13 Do I need a Procedure?\u2026",
                                    "13 Implementation action\u2026", "14 marlven advice\u2026", "13 HOT TIPS!!\u2026"}
                               << S{"Three Phase Plan for ISO 14001",
                                    "Policy and Planning",
                                    "Implementation and Operation",
                                    "Evaluation and Review",
                                    "marlven",
                                    "simplicity",
                                    "action",
                                    "The Requirement in brief\u2026",
                                    "Do I need a Procedure?\u2026",
                                    "marlven",
                                    "Implementation action\u2026",
                                    "advice",
                                    "marlven advice\u2026",
                                    "Implementation action",
                                    "Implementation action",
                                    "HOT TIPS!!\u2026",
                                    "marlven",
                                    "marlven Draftwell",
                                    "Environment Manual",
                                    "19 Management Procedures.",
                                    "21",
                                    "Records",
                                    "11 Action Tools",
                                    "Management Procedures"};
    // The bold runs of the step summary in reading order: the first phase heading, the steps, and
    // the second and third phase headings inserted after steps 8 and 17, the same grouping
    // stepSummaryPhasesAndSteps checks.
    S summaryBold{"PHASE I   Policy and Planning"};
    for (int step = 1; step <= 24; ++step) {
        summaryBold << QStringLiteral("Step %1").arg(step);
        if (step == 8)
            summaryBold << "PHASE II   Implementation and Operation";
        if (step == 17)
            summaryBold << "PHASE III   Evaluation and Review";
    }
    // The bold 14-pt blank after the title is given as "14b".
    QTest::newRow("guide 103") << GuidePageText("103") << int(StandardSpaced) << endSpaced
                               << "Three Phase Plan for ISO 14001 \u2013 Your Route to Success" << 16.0 << "14b" << 56
                               << 0 << L{} << L{}
                               << S{"14 PHASE I   Policy and Planning", "14 PHASE II   Implementation and Operation",
                                    "14 PHASE III   Evaluation and Review"}
                               << summaryBold;
    QTest::newRow("guide 104") << GuidePageText("104") << int(StandardSpaced) << endSpaced << "What is ISO14001?"
                               << 16.0 << "12" << 37 << 16 << L(7, 360) << L{} << S{}
                               << S{"Environmental Management Systems",
                                    "A few facts\u2026\u2026..",
                                    "ISO 14001 is:",
                                    "standard",
                                    "ISO 14000 series",
                                    "only",
                                    "registered",
                                    "certified",
                                    "ISO 14001 provides:",
                                    "structured basis",
                                    "integration",
                                    "ISO 14001 includes:",
                                    "21 specific requirements",
                                    "marlven",
                                    "guidance",
                                    "ISO 14001 aims to:",
                                    "environmental protection",
                                    "prevention of pollution",
                                    "ISO 14001 requires you to:",
                                    "Commit",
                                    "documented procedures",
                                    "ISO 14001 applies to:",
                                    "all types and sizes",
                                    "entire organization",
                                    "Revision of ISO 14001 in year 2000-2002 could:",
                                    "small businesses",
                                    "external reporting",
                                    "sustainability",
                                    "harmonization"};

    // The title holds two blanks before "Section", compared exactly after trimming only its ends.
    QTest::newRow("step 17 Requirement") << GuideViewText("Requirement") << int(Standard) << end
                                         << "ISO 14001  Section 4.4.7" << 13.0 << "12" << 6 << 3 << L{360} << L{} << S{}
                                         << S{"Identify", "Plan", "Test", "review"};
    // No title: the text opens with its body, so the title size and the blank after it are left
    // unchecked and bold runs are read from the first paragraph.
    QTest::newRow("step 17 Procedure") << GuideViewText("Procedure") << int(Standard) << end << "" << 0.0 << "" << 2
                                       << 1 << L{360} << L{} << S{} << S{"Yes.", "Management Procedure"};
    // No bullet lists, but numbered points whose tab stops are 360 and 10024 twips; the bold runs
    // start with number, full stop and tab because those characters are bold together with the
    // verb.
    QTest::newRow("step 17 Implementation")
        << GuideViewText("Implementation") << int(Standard) << end << "" << 0.0 << "" << 8 << 0 << L{} << L{360, 10024}
        << S{} << S{"1.\tAssign", "2.\tWrite",    "3.\tDesign", "produce",  "4.\tIdentify", "5.\tPrepare",
                    "distribute", "6.\tDocument", "distribute", "7.\tTest", "review"};
    QTest::newRow("step 17 Tips") << GuideViewText("Tips") << int(Standard) << end << "" << 0.0 << "" << 3 << 2
                                  << L{360} << L{} << S{} << S{"Include", "Record", "actual"};

    const QString actionTool = "marlven Action Tool for Key Points to Include in Emergency Plans (T1.C11)";
    const QString plan = "marlven Record, Emergency Plan (R1.C11)";
    // Indexed by point - 1; each entry lists the bold stretches of that advice text, beginning
    // with its numbered verb.
    const S adviceBold[] = {
        {"1.\tNominate", actionTool},
        {"2.\tInclude", "marlven Management Procedure for Emergency Planning (C11)."},
        {"3.\tDocument", "Use", plan + "."},
        {"4.\tRefer", actionTool},
        {"5.\tPrepare", actionTool},
        {"6.\tDescribe", "View", plan, "example"},
        {"7.\tInclude"},
    };
    // Every advice text is two paragraphs with one numbered point that carries a single tab stop
    // at 360 twips.
    for (int point = 1; point <= 7; ++point)
        QTest::addRow("advice %d", point) << GuideAdviceText(point) << int(Standard) << end << "" << 0.0 << "" << 2 << 0
                                          << L{} << L{360} << S{} << adviceBold[point - 1];

    // Help texts use the four-font prologue and the black-and-red colour table; their 9-pt titles
    // are below the 13-pt heading threshold, so no headings are expected.
    QTest::newRow("help Implementation") << GuideHelpText("Implementation") << int(FourFont) << end
                                         << "Implementation action" << 9.0 << "" << 6 << 0 << L{} << L{} << S{}
                                         << S{"Click"};
    QTest::newRow("help Tips") << GuideHelpText("Tips") << int(FourFont) << end << "Hot Tips" << 9.0 << "" << 6 << 0
                               << L{} << L{} << S{} << S{"Click"};

    // The action tool opens with its body; the key-element list, then the
    // seven key elements as 14-pt sub-headings, each with its list.
    const S keyElements{"Types of accident and emergency",
                        "Responsibility of the Main Controller",
                        "Responsibility of the Incident Controller",
                        "Responsibility of the Incident Action Team",
                        "Content of the site plan",
                        "Items in the incident control center",
                        "Items of emergency equipment"};
    S subHeadings;
    for (const QString &element : keyElements)
        subHeadings << "14 " + element;
    // The eight lists hold 7 + 6 + 11 + 8 + 6 + 10 + 4 + 5 = 57 items; the bold runs are the six
    // phrases of the body followed by the seven key elements.
    QTest::newRow("action tool T1.C11") << ActionToolText() << int(Standard) << end << "" << 0.0 << "" << 81
                                        << 7 + 6 + 11 + 8 + 6 + 10 + 4 + 5 << L(8, 283) << L{} << subHeadings
                                        << S{"Action Tool", "Management Procedure for Emergency Planning (C11)",
                                             "training",    "emergency plan",
                                             "issues",      "key elements"}
                                               + keyElements;
}

void TestBuiltInTexts::structure()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, form);
    QFETCH(QByteArray, closing);
    QFETCH(QString, title);
    QFETCH(qreal, titleSize);
    QFETCH(QString, blankAfterTitle);
    QFETCH(int, paragraphs);
    QFETCH(int, items);
    QFETCH(QList<int>, lists);
    QFETCH(QList<int>, pointTabs);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, bold);

    // The string: printable ASCII on one line, the prologue and colour table
    // of its kind (with a blank after each where the page has one), the
    // opening paragraph, and the closing.
    const bool printableAscii = std::all_of(rtf.begin(), rtf.end(), [](char ch) { return ch >= 0x20 && ch < 0x7f; });
    QVERIFY2(printableAscii, "printable ASCII on one line");
    // The StandardSpaced form puts a blank after the font table and after the colour table; the
    // other two forms have the tables back to back.
    const QByteArray head = form == FourFont         ? kFourFont + kBlackRed
                            : form == StandardSpaced ? kStandard + ' ' + kBlack + ' '
                                                     : kStandard + kBlack;
    // On failure the message shows the string's start, two characters longer than the expected
    // header.
    QVERIFY2(rtf.startsWith(head), rtf.left(head.size() + 2).constData());
    QVERIFY2(rtf.mid(head.size()).startsWith("\\deflang"), "the opening paragraph follows the header");
    QVERIFY2(rtf.endsWith(closing), rtf.right(10).constData());

    // Read without fault, nothing of the RTF showing.
    QString error;
    const auto doc = read(rtf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString plain = doc->toPlainText();
    // Any RTF control word, brace or bullet-number text left in the plain text means the reader
    // passed markup through as characters.
    for (const char *leak : {"\\", "{", "}", "pntxtb", "pntext"})
        QVERIFY2(!plain.contains(QLatin1String(leak)), leak);

    // Every character has a glyph in the face it is drawn in, and the faces
    // are the installed metric-compatible ones.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        forEachFragment(b, [&](const QTextFragment &f) {
            const QFont font = f.charFormat().font();
            const QString face = QFontInfo(font).family();
            // The face checked is the one the font actually resolved to, so a text naming an
            // uninstalled font passes only when it falls back to one of the two accepted faces.
            QVERIFY2(face == u"Liberation Serif" || face == u"DejaVu Sans", qPrintable(face));
            const QFontMetricsF metrics(font);
            // Blanks and tabs are exempt because they need no visible glyph.
            for (const QChar ch : f.text())
                QVERIFY2(ch.isSpace() || metrics.inFont(ch), qPrintable(QStringLiteral("U+%1 has no glyph in %2")
                                                                            .arg(ch.unicode(), 4, 16, QLatin1Char('0'))
                                                                            .arg(face)));
        });

    // The paragraphs a reader sees.
    QCOMPARE(doc->blockCount(), paragraphs);
    int itemCount = 0;
    // isItem returns a bool, which adds as 0 or 1.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        itemCount += isItem(b);
    QCOMPARE(itemCount, items);

    const QTextBlock first = doc->begin();
    if (!title.isEmpty()) {
        // The title is trimmed first, so blanks around it in the source do not matter, but inner
        // blanks do.
        QCOMPARE(first.text().trimmed(), title);
        QCOMPARE(firstSize(first), titleSize);
        QVERIFY(allBold(first));
        QCOMPARE(first.blockFormat().leftMargin(), 0.0);
    }
    if (!blankAfterTitle.isEmpty()) {
        // Only the paragraph straight after the title is checked, and it must be empty.
        const QTextBlock blank = first.next();
        QVERIFY2(blank.text().isEmpty(), qPrintable(blank.text()));
        // chopped drops the trailing b when there is one: "14b" gives "14", 14.0 and bold, while
        // "12" is chopped by 0 characters and must not be bold.
        QCOMPARE(blank.charFormat().fontPointSize(), blankAfterTitle.chopped(blankAfterTitle.endsWith('b')).toDouble());
        QCOMPARE(blank.charFormat().font().bold(), blankAfterTitle.endsWith('b'));
    }

    QStringList foundHeadings;
    // Starting after the first block keeps the title out of the headings, even when the title
    // itself is large and bold.
    for (QTextBlock b = first.next(); b.isValid(); b = b.next()) {
        // A heading is a whole-bold paragraph of at least 13 pt that is not a list item and not
        // blank; arg of a qreal prints 14.0 as "14".
        if (!isItem(b) && !b.text().trimmed().isEmpty() && allBold(b) && firstSize(b) >= 13)
            foundHeadings << QStringLiteral("%1 %2").arg(firstSize(b)).arg(b.text().trimmed());
    }
    QCOMPARE(foundHeadings, headings);
    // When there is a title the runs start below it, so the title's own bold is not listed.
    QCOMPARE(boldRuns(title.isEmpty() ? first : first.next()), bold);

    // List items hang their bullet in the indent; the text after the bullet's
    // tab starts where wrapped lines start. Numbered points hang the same way
    // with their own tab stops; points written as "1. " stand at the margin.
    doc->setTextWidth(600);
    // A numbered point is digits, a full stop and a tab; a number followed by a blank is body text
    // that must stand at the margin without any hanging indent.
    static const QRegularExpression pointMarker(QStringLiteral("^\\d+\\.\t"));
    static const QRegularExpression bodyNumber(QStringLiteral("^\\d+\\. "));
    QList<int> foundLists;
    int points = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat format = b.blockFormat();
        const bool point = pointMarker.match(b.text()).hasMatch();
        if (!isItem(b) && !point) {
            if (bodyNumber.match(b.text()).hasMatch())
                QVERIFY2(format.leftMargin() == 0 && format.textIndent() == 0, qPrintable(b.text()));
            continue;
        }
        // Rounded to whole twips so that a pixel margin converted from twips, such as 24 px,
        // compares exactly as 360.
        const int left = qRound(format.leftMargin() * kTwipsPerPixel);
        if (!point) {
            // A new list begins at an item whose previous paragraph is not an item, and every
            // following item must keep that first item's indent.
            if (!isItem(b.previous()))
                foundLists << left;
            QVERIFY2(left == foundLists.last(), qPrintable(QStringLiteral("%1 twips: %2").arg(left).arg(b.text())));
        }
        // A hanging indent: the first line starts at the margin minus the indent, so the bullet or
        // number sits left of where wrapped lines start.
        QCOMPARE(format.textIndent(), -format.leftMargin());
        // Asking for the bounding rect lays the block out, so its layout has lines when lineAt(0)
        // is read.
        doc->documentLayout()->blockBoundingRect(b);
        // One past the first tab; the character there is where the item's text begins.
        const int textStart = b.text().indexOf('\t') + 1;
        const qreal afterTab = b.layout()->lineAt(0).cursorToX(textStart);
        // Half a pixel of tolerance absorbs rounding between the tab stop and the margin.
        QVERIFY2(qAbs(afterTab - format.leftMargin()) < 0.5, qPrintable(b.text()));
        if (point) {
            ++points;
            // Numbered points all hang at 360 twips, whatever their tab stops.
            QCOMPARE(left, 360);
            QList<int> tabs;
            for (const QTextOption::Tab &tab : format.tabPositions())
                tabs << qRound(tab.position * kTwipsPerPixel);
            QCOMPARE(tabs, pointTabs);
        }
    }
    QCOMPARE(foundLists, lists);
    // A row that gives tab stops must contain at least one numbered point, and a row without tab
    // stops must contain none.
    QCOMPARE(points > 0, !pointTabs.isEmpty());
}

// Headings, labels and list items that are the system's own words stand as
// paragraphs exactly as written, blanks included.
void TestBuiltInTexts::quotedTextsStandExactly_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphs");
    // Prefixes each text with the bullet and tab that isItem looks for, so list items are compared
    // with their markers.
    auto items = [](const QStringList &texts) {
        QStringList bulleted;
        for (const QString &text : texts)
            bulleted << kBullet + text;
        return bulleted;
    };

    // These paragraphs need only be present somewhere in the text, in any order, because the list
    // does not end with an empty string.
    QTest::newRow("C11 Aim") << ProcedureSectionText("Aim")
                             << QStringList{"This Management Procedure describes the planned response to accident and "
                                            "emergency situations. It comprises:",
                                            "Each potential accident and emergency situation has an Emergency Plan "
                                            "that aims to:"}
                                    + items({"identification of potential accident and emergency situations and events",
                                             "definition of roles and responsibility", "planned response",
                                             "provision of equipment and facilities",
                                             "reporting of accidents and emergencies, and review of procedures",
                                             "define the principal risks and environmental impacts",
                                             "provide immediate reference to key personnel and contacts",
                                             "identify the location of appropriate technical data and emergency "
                                             "equipment",
                                             "highlight any special instructions or actions"});
    // "Maintenance Manager " keeps its trailing blank and the item about Department Managers keeps
    // its double blank; the comparison is exact.
    QTest::newRow("C11 Responsibility")
        << ProcedureSectionText("Responsibility")
        << QStringList{"Executive Board",     "Vice President (VP)-Manufacturing",
                       "Department Managers", "Human Resources Manager",
                       "Environment Manager", "Maintenance Manager ",
                       "Supervisors",         "All Personnel"}
               + items(
                   {"provides resources for emergency equipment and training",
                    "approves and implements Emergency Plans", "holds master copy of all Emergency Plans",
                    "identify potential accidents and emergencies", "prepare training plans and submit for approval",
                    "make personnel available to receive training", "report on actual emergencies",
                    "cooperates with Department  Managers to arrange and manage training", "maintains training records",
                    "advises Department Managers of significant environmental risks in accident and emergency "
                    "situations",
                    "reports specific accidents and emergencies to the legal regulator",
                    "cooperates with Human Resources Manager to arrange and manage training",
                    "maintains safety and emergency equipment", "participate in Incident Action Teams"});
    QTest::newRow("C11 Method")
        << ProcedureSectionText("Method")
        << QStringList{"5. Other key roles in an accident or emergency are:"}
               + items({"Main Controller \u2013 overall control of the accident or emergency",
                        "Incident Controller \u2013 directing operations at the scene of the accident or emergency",
                        "Incident Action Team \u2013 carrying out the physical tasks in handling the situation",
                        "description of the accident/emergency",
                        "principal risks/impacts",
                        "reference to relevant material safety data sheets",
                        "names of Controllers (and deputies)",
                        "names of Incident Action Team",
                        "names of first-aiders",
                        "contact telephone numbers (on-site & off-site)",
                        "actions",
                        "equipment required (including locations)",
                        "safety data sheets for particular substances (handling, disposal and mitigating impacts)",
                        "instructions for using emergency equipment",
                        "site plan",
                        "safety notices",
                        "alarm is raised",
                        "Incident controller takes control, ensuring the safety of all personnel and activating the "
                        "Incident Action Team.",
                        "Main Controller and public emergency services are a called out if necessary.",
                        "Main Controller takes overall control until the emergency is eliminated.",
                        "details of the situation and causes are recorded.",
                        "response is reviewed and procedures amended if necessary to improve performance."});
    QTest::newRow("C11 Records") << ProcedureSectionText("Records")
                                 << items({"Record, R1.C11:  Emergency Plan",
                                           "Record, R1.C15:  Nonconformance and Corrective Action Record"});
    QTest::newRow("C11 References") << ProcedureSectionText("References")
                                    << items(
                                           {"ISO14001 : 1996, requirement 4.4.7:  Emergency preparedness and response",
                                            "Environment Manual, section 4.4.7:  Emergency Preparedness and Response",
                                            "Management Procedure, E1:  Environmental Aspects",
                                            "Management Procedure, C15:  Nonconformance Control",
                                            "Action Tool, T1.C11:  Key Points to Include in Emergency Plans"});
    QTest::newRow("guide 101") << GuidePageText("101")
                               << QStringList{"Welcome to marlven",  "Command Center ",        "Implementation Guide ",
                                              "Environment Manual ", "Management Procedures ", "Example Records ",
                                              "Action Tools "};
    // Several items hold two tabs between the phase number and its name, compared literally.
    QTest::newRow("guide 102") << GuidePageText("102")
                               << QStringList{"Using this Guide ",
                                              "The Requirement in brief\u2026 ",
                                              "Do I need a Procedure?\u2026 ",
                                              "Implementation action\u2026 ",
                                              "marlven advice\u2026 ",
                                              "HOT TIPS!!\u2026 "}
                                      + items({"PHASE I\t\tPolicy and Planning",
                                               "PHASE II\t\tImplementation and Operation",
                                               "PHASE III\t\tEvaluation and Review", "19 Management Procedures."});
    const QStringList titles = {"Action Team",
                                "Management System Scope",
                                "Initial Review",
                                "Environmental Policy",
                                "Environmental Aspects",
                                "Legal and Other Requirements",
                                "Objectives and Targets",
                                "Environmental Management Program(s)",
                                "Structure and Responsibility",
                                "Performance Reporting",
                                "Training, Awareness and Competence",
                                "Communication",
                                "Environmental Management System Documentation",
                                "Document Control",
                                "Operational Control",
                                "Purchasing",
                                "Emergency Preparedness and Response",
                                "Monitoring and Measurement",
                                "Calibration of Monitoring Equipment",
                                "Legal Compliance",
                                "Nonconformance and Corrective and Preventive Action",
                                "Records",
                                "Environmental Management System Audit",
                                "Management Review"};
    // The step lines are built from titles: steps 1 to 9 take two tabs and steps 10 to 24 one, so
    // step 10 gives "Step 10\tPerformance Reporting " with its trailing blank.
    QStringList summary = {"Three Phase Plan for ISO 14001 \u2013 Your Route to Success ",
                           "PHASE I   Policy and Planning ", "PHASE II   Implementation and Operation ",
                           "PHASE III   Evaluation and Review "};
    for (int step = 1; step <= 24; ++step)
        summary << QStringLiteral("Step %1%2%3 ").arg(step).arg(step <= 9 ? "\t\t" : "\t").arg(titles[step - 1]);
    QTest::newRow("guide 103") << GuidePageText("103") << summary;
    QTest::newRow("guide 104") << GuidePageText("104") << QStringList{"What is ISO14001? ",
                                                                      "A few facts\u2026\u2026.. ",
                                                                      "ISO 14001 is: ",
                                                                      "ISO 14001 provides: ",
                                                                      "ISO 14001 includes: ",
                                                                      "ISO 14001 aims to: ",
                                                                      "ISO 14001 requires you to: ",
                                                                      "ISO 14001 applies to: ",
                                                                      "Revision of ISO 14001 in year 2000-2002 could:"};
    QTest::newRow("step 17 Requirement") << GuideViewText("Requirement") << QStringList{"ISO 14001  Section 4.4.7"};
    // This list ends with an empty paragraph, which makes quotedTextsStandExactly compare the
    // whole text paragraph by paragraph rather than look for each line.
    QTest::newRow("help Implementation")
        << GuideHelpText("Implementation")
        << QStringList{"Implementation action",
                       "Key Action Points to implement each ISO 14001 requirement is provided.",
                       "",
                       "Click",
                       "- Any of the bolded words",
                       ""};
    QTest::newRow("help Tips") << GuideHelpText("Tips")
                               << QStringList{"Hot Tips", "Use marlven's experience for effective implementation.",
                                              "",         "Click",
                                              "- Close",  ""};
    // The key elements as list items and as sub-headings (all but the
    // first with a blank after it), and the two items both controllers share.
    QTest::newRow("action tool T1.C11")
        << ActionToolText()
        << items({"Types of accident and emergency", "Responsibility of the Main Controller",
                  "Responsibility of the Incident Controller", "Responsibility of the Incident Action Team",
                  "Content of the site plan", "Items in the incident control center", "Items of emergency equipment",
                  "call out and brief the public emergency services if required",
                  "direct the evacuation of people and shutdown of plant if required"})
               + QStringList{"Types of accident and emergency",
                             "Responsibility of the Main Controller ",
                             "Responsibility of the Incident Controller ",
                             "Responsibility of the Incident Action Team ",
                             "Content of the site plan ",
                             "Items in the incident control center ",
                             "Items of emergency equipment "};
}

void TestBuiltInTexts::quotedTextsStandExactly()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, paragraphs);
    const auto doc = read(rtf);
    QStringList shown;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        shown << b.text();
    // Only rows whose list ends with an empty paragraph, the help texts, are compared whole and in
    // order; the others only need each paragraph to appear.
    if (paragraphs.endsWith(QString())) { // the whole text, to its closing
        QCOMPARE(shown, paragraphs);
        return;
    }
    // Containment is by whole paragraph, so a listed text that appears only inside a longer
    // paragraph still fails.
    for (const QString &paragraph : paragraphs)
        QVERIFY2(shown.contains(paragraph), qPrintable(QStringLiteral("missing: \"%1\"").arg(paragraph)));
}

// The 24 steps under their three phase headings, 6-pt spacing between the
// step lines, and every title starting at the same place.
void TestBuiltInTexts::stepSummaryPhasesAndSteps()
{
    const auto doc = read(GuidePageText("103"));
    // Titles are compared by their x position on the first laid-out line, so the layout needs a
    // fixed width.
    doc->setTextWidth(600);
    QList<QTextBlock> phases;
    QList<QTextBlock> steps;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // A block could in principle be both, but the phase and step prefixes differ, so each
        // block lands in at most one list.
        if (b.text().startsWith("PHASE "))
            phases << b;
        if (b.text().startsWith("Step "))
            steps << b;
    }
    QCOMPARE(phases.size(), 3);
    // The first phase heading is indented by 2160 twips and left-aligned; the two later ones are
    // centred at the margin.
    QCOMPARE(phases[0].blockFormat().leftMargin() * kTwipsPerPixel, 2160.0);
    QCOMPARE(phases[0].blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    for (const QTextBlock &phase : {phases[1], phases[2]}) {
        QCOMPARE(phase.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(phase.blockFormat().leftMargin(), 0.0);
    }
    for (const QTextBlock &phase : phases)
        QVERIFY(phase.begin().fragment().charFormat().fontUnderline());

    QCOMPARE(steps.size(), 24);
    qreal titleX = -1;
    for (int i = 0; i < steps.size(); ++i) {
        const QTextBlock step = steps[i];
        QVERIFY2(step.text().startsWith(QStringLiteral("Step %1\t").arg(i + 1)), qPrintable(step.text()));
        // The step belongs to the phase heading above it: 1-8, 9-17, 18-24.
        const int phase = i < 8 ? 0 : i < 17 ? 1 : 2;
        QVERIFY(phases[phase].blockNumber() < step.blockNumber());
        // Phase III has no later heading to stand below.
        if (phase < 2)
            QVERIFY(step.blockNumber() < phases[phase + 1].blockNumber());
        const QTextBlock next = step.next();
        // The check applies only when exactly one paragraph stands between two consecutive steps;
        // across a phase heading there are more, so that gap is not checked.
        if (i + 1 < steps.size() && next == steps[i + 1].previous()) {
            QVERIFY(next.text().isEmpty());
            QCOMPARE(next.charFormat().fontPointSize(), 6.0);
        }
        doc->documentLayout()->blockBoundingRect(step);
        // The last tab comes just before the title, whatever the number of tabs: two for steps 1
        // to 9 and one for steps 10 to 24.
        const int titleStart = step.text().lastIndexOf('\t') + 1;
        const qreal x = step.layout()->lineAt(0).cursorToX(titleStart);
        // The first step fixes the reference x that every other title must match to within half a
        // pixel.
        if (titleX < 0)
            titleX = x;
        QVERIFY2(qAbs(x - titleX) < 0.5,
                 qPrintable(QStringLiteral("%1 at %2, not %3").arg(step.text()).arg(x).arg(titleX)));
    }
    // The spacers stand only between step lines of one phase: 7 + 8 + 6.
    int spacers = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        spacers += b.text().isEmpty() && b.charFormat().fontPointSize() == 6.0;
    QCOMPARE(spacers, 21);
}

// The Implementation view's points as the window's action-point rule reads
// them (number, "." and TAB, then the verb up to the next blank), and the
// advice text of each point opening with its own verb.
void TestBuiltInTexts::actionPointsAndAdvice()
{
    const QStringList pointVerbs = {"Assign", "Write", "Design", "Identify", "Prepare", "Document", "Test"};
    const QStringList adviceVerbs = {"Nominate", "Include", "Document", "Refer", "Prepare", "Describe", "Include"};

    const QString view = read(GuideViewText("Implementation"))->toPlainText();
    QStringList verbs;
    // Each full stop followed by a tab marks a point; the verb runs from the character after the
    // tab up to the next blank.
    for (int i = 0; i + 1 < view.size(); ++i) {
        if (view[i] == '.' && view[i + 1] == '\t') {
            const int start = i + 2;
            verbs << view.mid(start, view.indexOf(' ', start) - start);
        }
    }
    QCOMPARE(verbs, pointVerbs);
    // The plain text separates paragraphs with newlines, so the first seven lines must be points 1
    // to 7 in order.
    const QStringList lines = view.split('\n');
    for (int n = 1; n <= 7; ++n)
        QCOMPARE(lines[n - 1].left(pointVerbs[n - 1].size() + 4),
                 QStringLiteral("%1.\t%2 ").arg(n).arg(pointVerbs[n - 1]));

    for (int n = 1; n <= 7; ++n) {
        const auto advice = read(GuideAdviceText(n));
        const QString text = advice->begin().text();
        QVERIFY2(text.startsWith(QStringLiteral("%1.\t%2 ").arg(n).arg(adviceVerbs[n - 1])), qPrintable(text));
        // The advice paragraph holds exactly one full stop followed by a tab, its own number, so
        // no second point hides in it.
        QCOMPARE(text.count(QStringLiteral(".\t")), 1);
        // The number and the verb are bold, the advice after them is not.
        QTextCursor c(advice->begin());
        // A cursor reports the format of the character before its position, so this reads the last
        // letter of the verb, just before the first blank.
        c.setPosition(advice->begin().position() + text.indexOf(' '));
        QVERIFY(c.charFormat().font().bold());
        // Two past the blank is the first character of the advice after the verb, which must be
        // plain.
        c.setPosition(advice->begin().position() + text.indexOf(' ') + 2);
        QVERIFY(!c.charFormat().font().bold());
        QCOMPARE(advice->blockCount(), 2);
    }
}

// Help texts: 9-pt, the instruction "Click" and what to click in red.
void TestBuiltInTexts::helpTextsClickInRed()
{
    for (const char *view : {"Implementation", "Tips"}) {
        const auto doc = read(GuideHelpText(view));
        QStringList red;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            forEachFragment(b, [&](const QTextFragment &f) {
                // Every fragment of a help text is 9 pt, not only the red ones.
                QCOMPARE(f.charFormat().fontPointSize(), 9.0);
                // Red fragments are collected in document order and must be exactly the
                // instruction and its target.
                if (f.charFormat().foreground().color() == QColor(255, 0, 0))
                    red << f.text();
            });
        // view is a C string, so it is compared through QByteArray rather than by pointer.
        const QString target = view == QByteArray("Tips") ? "- Close" : "- Any of the bolded words";
        QCOMPARE(red, (QStringList{"Click", target}));
    }
}

// The brand word in running text is set larger and bold, so that it stands
// out from the 12-pt text around it.
void TestBuiltInTexts::brandWordStandsOut()
{
    int seen = 0;
    for (const NamedText &text : allBuiltInTexts()) {
        // Only the help texts are skipped, by their name prefix; every other built-in text is
        // searched.
        if (text.name.startsWith("help"))
            continue; // 9-pt help texts keep the brand in the text's own run
        const auto doc = read(text.rtf);
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            forEachFragment(b, [&](const QTextFragment &f) {
                // Searching again from one past the last match counts every occurrence in a
                // fragment, even repeated ones.
                for (int at = f.text().indexOf("marlven"); at >= 0; at = f.text().indexOf("marlven", at + 1)) {
                    ++seen;
                    // Bold and at least 13 pt, so the word stands larger than the 12-pt text
                    // around it.
                    QVERIFY2(f.charFormat().font().bold() && f.charFormat().fontPointSize() >= 13,
                             qPrintable(text.name + ": " + b.text()));
                    // The brand word must be a fragment of its own, seven characters long, except
                    // inside a web address or in the first paragraph, where it shares the title's
                    // run.
                    QVERIFY2(f.text().size() == 7 || f.text().startsWith("www.") || b.blockNumber() == 0,
                             qPrintable(text.name + ": marlven shares its run: " + f.text()));
                }
            });
    }
    // A floor on occurrences, so the checks above cannot pass by finding nothing.
    QVERIFY(seen >= 15);
    // Twice the blank after it is raised.
    const auto usingGuide = read(GuidePageText("102"));
    int raised = 0;
    for (QTextBlock b = usingGuide->begin(); b.isValid(); b = b.next())
        forEachFragment(b, [&](const QTextFragment &f) {
            // A raised fragment has a positive baseline offset; in this page each one is a single
            // 9.5-pt blank, and there are exactly two.
            if (f.charFormat().baselineOffset() > 0) {
                ++raised;
                QCOMPARE(f.text(), QString(" "));
                QCOMPARE(f.charFormat().fontPointSize(), 9.5);
            }
        });
    QCOMPARE(raised, 2);
}

// The texts cite ISO 14001 : 1996 and say it was published in 1996, so its
// full title is that edition's, wherever a text gives it.
void TestBuiltInTexts::oneEditionOfTheStandard()
{
    // The full title with an en dash between its halves; it must appear once across all the texts
    // together.
    const QString title = QStringLiteral("ISO 14001 Environmental Management Systems \u2013 "
                                         "Specification with guidance for use");
    int titled = 0;
    for (const NamedText &text : allBuiltInTexts()) {
        const QString plain = read(text.rtf)->toPlainText();
        // No text may give the other edition's wording of the title.
        QVERIFY2(!plain.contains(QStringLiteral("Requirements with guidance")), qPrintable(text.name));
        titled += int(plain.count(title));
    }
    QCOMPARE(titled, 1);
    // The fixed year stated in one guide page is checked so the cited edition and the stated
    // publication stay consistent.
    QVERIFY(read(GuidePageText("104"))->toPlainText().contains(QStringLiteral("published in 1996")));
}

QTEST_MAIN(TestBuiltInTexts)
#include "tst_builtintexts.moc"
