/*
 * Parses and formats document-control dates by fixed, locale-free rules. parseDocumentDate splits
 * the text into number and word tokens, requires exactly three, and picks the field order from
 * which tokens are words and from the first number. yearOf, dayOrMonthOf and dateOf then turn the
 * pieces into a checked QDate. The formatters write English month names from kMonths, and
 * documentToday reads a replaceable clock held in one function-local static.
 */
#include "core/DocumentDates.h"

#include <QStringList>

#include <array>

namespace {

constexpr std::array<const char *, 12> kMonths = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

std::function<QDate()> &clockSource()
{
    // Built on first use and empty until setDocumentClock stores a function.
    static std::function<QDate()> c;
    return c;
}

// 1 to 12 for a month's full name or its first three letters, else 0.
int monthOfWord(const QString &word)
{
    for (int i = 0; i < 12; ++i) {
        const QString name = QLatin1String(kMonths[i]);
        // The three-letter test lets "mar" or "MAR" match March, while a longer partial name such
        // as "Marc" matches nothing.
        if (word.compare(name, Qt::CaseInsensitive) == 0
            || (word.size() == 3 && name.startsWith(word, Qt::CaseInsensitive)))
            return i + 1;
    }
    return 0;
}

struct Token
{
    QString text;
    bool number = false;
};

// Numbers and words, split at blanks, commas and the separators "/", "-"
// and "."; nullopt for any other character.
std::optional<QList<Token>> tokens(const QString &text)
{
    QList<Token> out;
    Token current;
    auto flush = [&] {
        if (!current.text.isEmpty())
            out << current;
        current = Token();
    };
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (digit || letter) {
            // A switch between digits and letters ends a token, so "Mar31" gives "Mar" and "31",
            // and "31st" gives two tokens, which makes such a date four tokens long.
            if (!current.text.isEmpty() && current.number != digit)
                flush();
            current.number = digit;
            current.text += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('/') || c == QLatin1Char('-')
                   || c == QLatin1Char('.') || c == QLatin1Char('\t')) {
            flush();
        } else {
            // Any other character, including a letter outside A to Z, makes the whole text no
            // date.
            return std::nullopt;
        }
    }
    flush();
    return out;
}

// A year of one or two digits on the 1930-2029 pivot, or of four digits.
std::optional<int> yearOf(const QString &digits)
{
    const int value = digits.toInt();
    if (digits.size() <= 2)
        return value < 30 ? 2000 + value : 1900 + value;
    if (digits.size() == 4 && value >= 100)
        return value;
    return std::nullopt;
}

std::optional<int> dayOrMonthOf(const QString &digits)
{
    // A value of 0 or above 31 still passes here; QDate::isValid in dateOf rejects it.
    if (digits.size() > 2)
        return std::nullopt;
    return digits.toInt();
}

std::optional<QDate> dateOf(std::optional<int> y, std::optional<int> m, std::optional<int> d)
{
    if (!y || !m || !d || !QDate::isValid(*y, *m, *d))
        return std::nullopt;
    return QDate(*y, *m, *d);
}

} // namespace

std::optional<QDate> parseDocumentDate(const QString &text)
{
    const auto parts = tokens(text.trimmed());
    if (!parts || parts->size() != 3)
        return std::nullopt;
    const Token &a = parts->at(0), &b = parts->at(1), &c = parts->at(2);

    if (a.number && b.number && c.number) {
        // "99/03/31" takes this branch because 99 is above 31, giving year 1999, month 3, day 31.
        if (a.text.size() == 4 || a.text.toInt() > 31)
            return dateOf(yearOf(a.text), dayOrMonthOf(b.text), dayOrMonthOf(c.text));
        // Month/day/year is tried first, so "3/31/99" gives March 31. In "31/3/99" month 31 fails
        // here, and the next line reads it day first.
        if (auto us = dateOf(yearOf(c.text), dayOrMonthOf(a.text), dayOrMonthOf(b.text)))
            return us;
        return dateOf(yearOf(c.text), dayOrMonthOf(b.text), dayOrMonthOf(a.text));
    }
    if (!a.number && b.number && c.number) { // March 31, 1999
        const int month = monthOfWord(a.text);
        return month ? dateOf(yearOf(c.text), month, dayOrMonthOf(b.text)) : std::nullopt;
    }
    if (a.number && !b.number && c.number) { // 31 March 1999
        const int month = monthOfWord(b.text);
        return month ? dateOf(yearOf(c.text), month, dayOrMonthOf(a.text)) : std::nullopt;
    }
    return std::nullopt;
}

QString longDocumentDate(const QDate &date)
{
    // The month index needs a valid date. The year is zero-padded to four digits.
    return QStringLiteral("%1 %2, %3")
        .arg(QLatin1String(kMonths[date.month() - 1]))
        .arg(date.day())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString editDocumentDate(const QDate &date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString shortDocumentDate(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString asLongDocumentDate(const QString &text)
{
    const auto date = parseDocumentDate(text);
    return date ? longDocumentDate(*date) : text;
}

QString asEditDocumentDate(const QString &text)
{
    const auto date = parseDocumentDate(text);
    return date ? editDocumentDate(*date) : text;
}

QDate documentToday()
{
    // An empty clock falls back to the system's current date.
    return clockSource() ? clockSource()() : QDate::currentDate();
}

void setDocumentClock(std::function<QDate()> c)
{
    clockSource() = std::move(c);
}
