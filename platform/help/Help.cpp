#include "platform/help/Help.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace platform {

namespace {
UrlOpener &opener()
{
    static UrlOpener o;
    return o;
}
} // namespace

void setUrlOpener(UrlOpener o)
{
    opener() = std::move(o);
}

HelpResult ShowHelp(const QString &helpFile, HelpCommand command)
{
    const QFileInfo info(helpFile);
    if (!info.isFile())
        return {false, QStringLiteral("Cannot find the help file %1.").arg(helpFile)};
    // The desktop's viewer for the file has its own contents and search;
    // both commands open the file.
    Q_UNUSED(command);
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const bool ok = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    if (!ok)
        return {false, QStringLiteral("No program on this desktop opens the help file %1.").arg(helpFile)};
    return {true, QString()};
}

} // namespace platform
