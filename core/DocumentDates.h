#pragma once
// Dates of the document-control row. They are read and written by fixed
// rules with English month names, whatever the user's locale, so that a date
// means the same on every machine:
//   - "yyyy/mm/dd", "yyyy-mm-dd" and "yy/mm/dd" (a first number above 31
//     or of four digits is the year), else month/day/year as in "3/31/99",
//     or day/month/year when the month would be above 12 ("31/3/99");
//   - a month name (full or its first three letters) with a day and a year,
//     in either order: "March 31, 1999", "31 Mar 1999";
//   - a two-digit year lies from 1930 to 2029; a bare number is no date.
// "Today" comes from a clock that tests can replace.

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

std::optional<QDate> parseDocumentDate(const QString &text);

// "March 31, 1999": the display while the field has no focus.
QString longDocumentDate(const QDate &date);
// "1999/03/31": the display while the field has the focus.
QString editDocumentDate(const QDate &date);
// "1999-03-31": the short date a repaired field receives.
QString shortDocumentDate(const QDate &date);

// The text reformatted; a text that is no date comes back unchanged.
QString asLongDocumentDate(const QString &text);
QString asEditDocumentDate(const QString &text);

// Today's date from the clock.
QDate documentToday();
// Replaces the clock (tests); an empty function restores the system clock.
void setDocumentClock(std::function<QDate()> clock);
