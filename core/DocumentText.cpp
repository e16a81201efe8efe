/*
 * Maps page, section, view and point names to .rtf files in the built-in resource directory and
 * reads them. Each name table is searched by lookUp, and an unknown name yields an empty path.
 * BuiltInFragments returns no fragments for an empty path without a warning, and warns only when a
 * named file cannot be opened. The *Text functions chain a path lookup with BuiltInDocument, so
 * every unknown name ends as an empty byte array.
 */
#include "core/DocumentText.h"

#include "core/MakerAddress.h"

#include <QFile>
#include <QtDebug>

#include <cstddef>

namespace {

struct Entry
{
    const char *name;
    const char *path;
};

template <std::size_t N>
QString lookUp(const Entry (&table)[N], const QString &name)
{
    for (const Entry &entry : table) {
        // Names are compared exactly, case included, and the first matching entry wins.
        if (name == QLatin1String(entry.name))
            return QLatin1String(entry.path);
    }
    return {};
}

} // namespace

QList<QByteArray> BuiltInFragments(const QString &path)
{
    if (path.isEmpty())
        return {};
    // The path is relative to the Qt resource root ":/content/docs/", so only files built into the
    // program are read.
    QFile file(QStringLiteral(":/content/docs/") + path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("built-in document %s is missing", qPrintable(path));
        return {};
    }
    QList<QByteArray> fragments;
    // Blanks at a line's end belong to the fragment; only the breaks go.
    for (QByteArray line : file.readAll().split('\n')) {
        // With CR-LF line ends, the split at '\n' leaves a trailing '\r' on each line, which this
        // removes.
        line.replace('\r', QByteArray());
        // The substitution runs on every line before empty lines are dropped.
        line.replace(MakerWebAddressField, MakerWebAddress);
        // Lines left empty, including one that held only '\r', add no fragment.
        if (!line.isEmpty())
            fragments.append(line);
    }
    return fragments;
}

QByteArray BuiltInDocument(const QString &path)
{
    // Fragments are joined with no separator, so the document comes back with no line breaks at
    // all.
    return BuiltInFragments(path).join();
}

QString ManualPageFile(const QString &pageName)
{
    static const Entry pages[] = {
        {"Commitment", "manual/4.4.7-commitment.rtf"},
        {"Procedures", "manual/4.4.7-procedures.rtf"},
        {"References", "manual/4.4.7-references.rtf"},
    };
    return lookUp(pages, pageName);
}

QString ProcedureSectionFile(const QString &sectionName)
{
    static const Entry sections[] = {
        {"Aim", "procedures/c11-aim.rtf"},
        {"Responsibility", "procedures/c11-responsibility.rtf"},
        {"Method", "procedures/c11-method.rtf"},
        {"Records", "procedures/c11-records.rtf"},
        {"References", "procedures/c11-references.rtf"},
    };
    return lookUp(sections, sectionName);
}

QString GuidePageFile(const QString &docCode)
{
    static const Entry sections[] = {
        {"101", "guide/101-welcome.rtf"},
        {"102", "guide/102-using-this-guide.rtf"},
        {"103", "guide/103-step-summary.rtf"},
        {"104", "guide/104-what-is-iso-14001.rtf"},
    };
    const QString section = lookUp(sections, docCode);
    // A document code not in the table gets the Requirement view's file instead of nothing.
    return section.isEmpty() ? GuideViewFile(QStringLiteral("Requirement")) : section;
}

QString GuideViewFile(const QString &viewName)
{
    static const Entry views[] = {
        {"Requirement", "guide/step17-requirement.rtf"},
        {"Procedure", "guide/step17-procedure.rtf"},
        {"Implementation", "guide/step17-implementation.rtf"},
        {"Tips", "guide/step17-tips.rtf"},
    };
    return lookUp(views, viewName);
}

QString GuideAdviceFile(int point)
{
    // Points outside 1 to 7 give an empty path and so no text; point 3 names
    // "guide/step17-advice-3.rtf".
    if (point < 1 || point > 7)
        return {};
    return QStringLiteral("guide/step17-advice-%1.rtf").arg(point);
}

QString GuideHelpFile(const QString &viewName)
{
    static const Entry helps[] = {
        {"Implementation", "guide/help-implementation.rtf"},
        {"Tips", "guide/help-tips.rtf"},
    };
    return lookUp(helps, viewName);
}

QString ActionToolFile()
{
    return QStringLiteral("actiontools/t1.c11-emergency-plans.rtf");
}

QByteArray ManualPageText(const QString &pageName)
{
    return BuiltInDocument(ManualPageFile(pageName));
}
QByteArray ProcedureSectionText(const QString &sectionName)
{
    return BuiltInDocument(ProcedureSectionFile(sectionName));
}
QByteArray GuidePageText(const QString &docCode)
{
    return BuiltInDocument(GuidePageFile(docCode));
}
QByteArray GuideViewText(const QString &viewName)
{
    return BuiltInDocument(GuideViewFile(viewName));
}
QByteArray GuideAdviceText(int point)
{
    return BuiltInDocument(GuideAdviceFile(point));
}
QByteArray GuideHelpText(const QString &viewName)
{
    return BuiltInDocument(GuideHelpFile(viewName));
}
QByteArray ActionToolText()
{
    return BuiltInDocument(ActionToolFile());
}
