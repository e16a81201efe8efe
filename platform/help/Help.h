#pragma once
// The help service: hands the help file to the desktop for its contents or
// its search, and reports when it cannot.

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

enum class HelpCommand { Contents, Search };

struct HelpResult
{
    bool ok = false;
    QString error; // what went wrong, for a message box
};

HelpResult ShowHelp(const QString &helpFile, HelpCommand command);

// Replaces the desktop's URL opener (tests); an empty opener restores it.
using UrlOpener = std::function<bool(const QUrl &)>;
void setUrlOpener(UrlOpener opener);

} // namespace platform
