#pragma once
// The tour routine: every window asks it for the page of what the user just
// did, and the tour window shows that page from the tour page file.

#include <QString>
#include <functional>

// Shows the tour page of `pageKey` while the tour is on and its window is
// visible ("0" only brings the window forward). A request for the exit page
// "603" becomes "604" when the dealer text was read; the key is updated.
void ShowDemoPage(QString &pageKey);
inline void ShowDemoPage(const QString &pageKey)
{
    QString key = pageKey;
    ShowDemoPage(key);
}

// Whether the key is one of the exit pages (603 or 604), which offer Quit.
bool isExitPage(const QString &pageKey);

// Writes the tour window's title and body into the page of `pageKey`.
// Returns false, after telling the user why, when they were not stored.
bool SaveDemoPage(const QString &pageKey);

// The page file: "DemoData.ini" in the program folder.
QString demoPageFile();

// Longest values a page entry is read with.
inline constexpr int kPageEntryLimit = 1022;
inline constexpr int kPageBodyLimit = 8190;

// Tests watch the pages asked for (every request, shown or not); an empty
// observer stops watching.
using DemoPageObserver = std::function<void(const QString &pageKey)>;
void setDemoPageObserver(DemoPageObserver observer);
