// The shipped tour page file (content/program/DemoData.ini), read through the
// real profile layer: what would break a user's tour if it were wrong.

#include "core/DocumentSets.h"
#include "platform/bars/BarControl.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/profile/Windows1252.h"
#include "platform/rtf/RtfReader.h"
#include "tour/StepAction.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

using platform::BarControl;
using platform::BarTool;
using platform::GetPrivateProfileString;

namespace {

const QString kFile = QStringLiteral(MARLVEN_SOURCE_DIR "/content/program/DemoData.ini");

// The same buffer limits as the tour routine.
constexpr int kLineChars = 1022;
constexpr int kBodyChars = 8190;
const QString kNone = QStringLiteral("(none)");
const QString kExitPage = QStringLiteral("603");

// Every page key the program asks the tour for (0 names no page).
const QStringList kPageKeys = {"1",   "2",   "6",   "101", "102", "103", "104", "105", "106", "107", "108", "109",
                               "127", "201", "202", "203", "204", "205", "206", "207", "219", "300", "302", "303",
                               "304", "305", "306", "307", "310", "311", "400", "401", "402", "406", "500", "502",
                               "503", "504", "511", "519", "600", "601", "602", "603", "604"};

// The bars a step may name, by action word, and the words that need no bar.
// The page and link bars are the manual's, except on the
// procedure window's pages (3xx), where they are the procedure's.
const QHash<QString, QString> kBarOfWord = {
    {"mm", ":/content/menu/mnuMain.json"},        {"mn", ":/content/menu/manual-nav.json"},
    {"ml", ":/content/menu/manual-links.json"},   {"pp", ":/content/menu/mnuPrintPreview.json"},
    {"3mn", ":/content/menu/procedure-nav.json"}, {"3ml", ":/content/menu/procedure-links.json"},
};
const QSet<QString> kWordsWithoutBar = {"cf", "cc"};
// The page each Command Center tab asks for when it is pressed.
const QStringList kTabPages = {"102", "109", "300", "400", "500"};

// The tour window's page box, in pixels (twips / 15): the body's width and the
// height it has before something covers it.
constexpr int kBodyWidth = 2655 / 15;
constexpr int kHeaderWidth = 2895 / 15;
int bodyRoom(const QString &key)
{
    if (key == "604")
        return (1380 - 420) / 15; // the dealer text box starts here
    if (key == kExitPage)
        return (3960 - 420) / 15; // the Quit button
    return 3735 / 15;
}

QString read(const QString &section, const QString &entry, int maxChars = kLineChars, const QString &fallback = kNone)
{
    return GetPrivateProfileString(section, entry, fallback, maxChars, kFile);
}

bool hasSection(const QString &key)
{
    const QString missing = QStringLiteral("\x01missing");
    return read(key, "Header", kLineChars, missing) != missing;
}

std::unique_ptr<QTextDocument> body(const QString &key, QString *error = nullptr)
{
    auto doc = std::make_unique<QTextDocument>();
    const auto bytes = platform::encodeWindows1252(read(key, "RTF", kBodyChars));
    if (!bytes) {
        if (error)
            *error = "not Windows-1252";
        return doc;
    }
    if (!platform::RtfReader::read(*bytes, doc.get(), error) && error && error->isEmpty())
        *error = "read failed";
    return doc;
}

int setNumberOf(const QString &set)
{
    return int(documentSetOfAbbreviation(set));
}

} // namespace

class TestPageFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void titleAndBody_data() { pages(); }
    void titleAndBody();
    void bodyFitsItsBox_data() { pages(); }
    void bodyFitsItsBox();
    void steps_data() { pages(); }
    void steps();
    void nextEndsTheTour_data() { pages(); }
    void nextEndsTheTour();

    void nextWalksTheWorkedExample();

private:
    static void pages();
    // The step actions of a page: Next then Back.
    static QStringList stepsOf(const QString &key);
    // `page` is the page the step stands on.
    QString stepFault(const QString &page, const QString &tag) const;

    QHash<QString, std::shared_ptr<BarControl>> m_bars;
};

void TestPageFile::initTestCase()
{
    QVERIFY2(QFile::exists(kFile), qPrintable(kFile));
    for (auto it = kBarOfWord.cbegin(); it != kBarOfWord.cend(); ++it) {
        auto bar = std::make_shared<BarControl>();
        QString error;
        QVERIFY2(bar->loadDefinition(it.value(), &error), qPrintable(it.value() + ": " + error));
        m_bars.insert(it.key(), bar);
    }
}

void TestPageFile::pages()
{
    QTest::addColumn<QString>("key");
    for (const QString &key : kPageKeys)
        QTest::newRow(qPrintable(key)) << key;
}

QStringList TestPageFile::stepsOf(const QString &key)
{
    return {read(key, "NextRTF"), read(key, "PrevRTF")};
}

void TestPageFile::titleAndBody()
{
    QFETCH(QString, key);
    QVERIFY2(hasSection(key), "no section");

    // The title: one short line, whole (not cut by the read).
    const QString header = read(key, "Header");
    QVERIFY(!header.isEmpty());
    QVERIFY(header != kNone);
    QCOMPARE(read(key, "Header", kLineChars + 100), header);
    QVERIFY(!header.contains('\n') && !header.contains('\r'));
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    QVERIFY2(QFontMetrics(titleFont).horizontalAdvance(header) <= kHeaderWidth,
             qPrintable(header + " is wider than the title box"));

    // The body: whole, read without fault, and nothing of the RTF shows.
    const QString rtf = read(key, "RTF", kBodyChars);
    QVERIFY(rtf != kNone);
    QCOMPARE(read(key, "RTF", kBodyChars + 100), rtf);
    QString error;
    const auto doc = body(key, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString text = doc->toPlainText();
    QVERIFY(!text.trimmed().isEmpty());
    for (const char *leak : {"\\", "{", "}"})
        QVERIFY2(!text.contains(QLatin1String(leak)), qPrintable(text));
    // Every character has a glyph in the face it is set in (a bullet set in a
    // symbol face that lacks it shows as a blank).
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QFontMetrics metrics(it.fragment().charFormat().font());
            for (const QChar ch : it.fragment().text())
                QVERIFY2(ch.isSpace() || metrics.inFont(ch),
                         qPrintable(QStringLiteral("U+%1 has no glyph").arg(ch.unicode(), 4, 16, QLatin1Char('0'))));
        }

    // Both step entries are there, even when they are "(none)" (a misspelt
    // entry name would read as "(none)" too).
    for (const char *entry : {"NextRTF", "PrevRTF"}) {
        const QString missing = QStringLiteral("\x01missing");
        QVERIFY2(read(key, entry, kLineChars, missing) != missing, entry);
        QCOMPARE(read(key, entry, kLineChars + 100), read(key, entry));
    }
}

void TestPageFile::bodyFitsItsBox()
{
    QFETCH(QString, key);
    const auto doc = body(key);
    doc->setTextWidth(kBodyWidth);
    QVERIFY2(doc->size().height() <= bodyRoom(key),
             qPrintable(QStringLiteral("%1 px high, room for %2").arg(doc->size().height()).arg(bodyRoom(key))));
}

// Why a step would not do what it says now; empty when it would.
QString TestPageFile::stepFault(const QString &onPage, const QString &tag) const
{
    const QString problem = stepActionProblem(tag);
    if (!problem.isEmpty())
        return problem;
    const StepAction step = StepAction::parse(tag);
    bool numeric = false;
    const int page = step.pageKey().toInt(&numeric);
    if (!numeric || QString::number(page) != step.pageKey())
        return "page key is no plain number";
    if (page == 604)
        return "names the exit page with dealer text, which would leave no way out";
    if (!hasSection(step.pageKey()))
        return "its page has no section";

    const QString word = step.word();
    if (word == QLatin1String("cc")) {
        // The step shows the page the pressed tab asks for itself.
        const QString tabPage = kTabPages.value(tag.back().unicode() - '1');
        return step.pageKey() == tabPage ? QString()
                                         : QStringLiteral("tab page is %1, not %2").arg(tabPage, step.pageKey());
    }
    // po: the user details dialog's OK, which takes no arguments.
    if (word == QLatin1String("po"))
        return step.argument(1).isEmpty() ? QString() : QStringLiteral("po takes no arguments");
    if (kWordsWithoutBar.contains(word)) {
        // cf: the title and set of the main-menu tool that opens the document.
        const QString set = step.argument(1), title = step.argument(2), code = step.argument(3);
        if (setNumberOf(set) != code.left(1).toInt())
            return QStringLiteral("set %1 does not hold document %2").arg(set, code);
        const std::shared_ptr<BarControl> menu = m_bars.value("mm");
        for (int b = 0; b < menu->BandCount(); ++b)
            for (BarTool *tool : menu->Bands(b)->Tools())
                if (QString::number(tool->ToolCode()) == code)
                    return tool->Caption() == title
                               ? QString()
                               : QStringLiteral("title \"%1\" is not \"%2\"").arg(title, tool->Caption());
        return QStringLiteral("no main-menu tool opens %1").arg(code);
    }
    const bool procedurePage = onPage.size() == 3 && onPage.startsWith(QLatin1Char('3'));
    const std::shared_ptr<BarControl> bar = procedurePage && m_bars.contains("3" + word) ? m_bars.value("3" + word)
                                                                                         : m_bars.value(word);
    if (!bar)
        return QStringLiteral("\"%1\" acts on a bar or window that does not exist yet").arg(word);
    platform::BarBand *band = bar->Bands(step.argument(1));
    if (!band)
        return QStringLiteral("no band %1").arg(step.argument(1));
    if (!band->Tools(step.argument(2)))
        return QStringLiteral("no tool %1 in band %2").arg(step.argument(2), step.argument(1));
    return QString();
}

void TestPageFile::steps()
{
    QFETCH(QString, key);
    for (const QString &tag : stepsOf(key)) {
        if (tag == kNone)
            continue;
        const QString why = stepFault(key, tag);
        QVERIFY2(why.isEmpty(), qPrintable(tag + ": " + why));
    }
}

// Pressing Next again and again, from any page, ends on the exit page.
void TestPageFile::nextEndsTheTour()
{
    QFETCH(QString, key);
    if (key == kExitPage || key == "604")
        return;
    QStringList seen{key};
    QString page = key;
    while (page != kExitPage) {
        const QString next = read(page, "NextRTF");
        QVERIFY2(next != kNone, qPrintable(seen.join(" > ") + " stops: no Next"));
        page = StepAction::parse(next).pageKey();
        QVERIFY2(!seen.contains(page), qPrintable(seen.join(" > ") + " > " + page + " goes round"));
        seen << page;
    }
}

// From the first page, Next leads through the worked example in every set.
void TestPageFile::nextWalksTheWorkedExample()
{
    QStringList walk{"101"};
    while (walk.last() != kExitPage && walk.size() <= kPageKeys.size())
        walk << StepAction::parse(read(walk.last(), "NextRTF")).pageKey();
    const QStringList example = {"127", "219", "311", "406", "511", "519", "204", kExitPage};
    int at = 0;
    for (const QString &page : walk)
        if (at < example.size() && page == example.at(at))
            ++at;
    QVERIFY2(at == example.size(), qPrintable(walk.join(" > ") + " misses " + example.value(at)));
}

QTEST_MAIN(TestPageFile)
#include "tst_pagefile.moc"
