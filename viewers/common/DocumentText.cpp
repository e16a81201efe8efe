/*
 * Reads built-in RTF pages from the Qt resources, removing every CR and LF so a multi-line source
 * becomes one line. Maps the three manual page names to their paths; a missing resource logs a
 * warning and yields empty.
 */
#include "viewers/common/DocumentText.h"

#include <QFile>
#include <QtDebug>

QByteArray BuiltInDocument(const QString &path)
{
    QFile file(QStringLiteral(":/content/docs/") + path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("built-in document %s is missing", qPrintable(path));
        return {};
    }
    QByteArray text = file.readAll();
    text.replace('\r', QByteArray()).replace('\n', QByteArray());
    return text;
}

QByteArray ManualPageText(const QString &pageName)
{
    static const struct {
        const char *name;
        const char *path;
    } pages[] = {
        {"Commitment", "manual/4.4.7-commitment.rtf"},
        {"Procedures", "manual/4.4.7-procedures.rtf"},
        {"References", "manual/4.4.7-references.rtf"},
    };
    // The match is exact and case-sensitive; no match falls through to an empty array.
    for (const auto &page : pages) {
        if (pageName == QLatin1String(page.name))
            return BuiltInDocument(QLatin1String(page.path));
    }
    return {};
}
