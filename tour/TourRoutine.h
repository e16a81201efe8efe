#pragma once
// The tour routine: every window asks it for the page of what the user just did.

#include <QString>
#include <functional>

// Shows the tour page of `pageKey` ("0" only brings the tour window forward).
void ShowDemoPage(const QString &pageKey);

// Tests watch the pages asked for; an empty observer stops watching.
using DemoPageObserver = std::function<void(const QString &pageKey)>;
void setDemoPageObserver(DemoPageObserver observer);
