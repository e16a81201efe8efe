/*
 * Gathers every built-in text into one list of name and RTF pairs, so that a test can loop over
 * all of them at once. Each name is the text's family followed by its key, as in "C11 Aim", "guide
 * 103" or "advice 3", and it is used in failure messages and to skip families by prefix.
 */
#pragma once

// Every built-in text the windows show, by a name for test rows and messages.

#include "core/DocumentText.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct NamedText
{
    QString name;
    QByteArray rtf;
};

// The list runs family by family in a fixed order: three manual pages, five procedure sections,
// four guide pages, four step views, seven advice points, two help texts and the action tool, 26
// entries in all.
inline QList<NamedText> allBuiltInTexts()
{
    QList<NamedText> texts;
    for (const char *page : {"Commitment", "Procedures", "References"})
        texts.append({QStringLiteral("manual %1").arg(QLatin1String(page)), ManualPageText(QLatin1String(page))});
    for (const char *section : {"Aim", "Responsibility", "Method", "Records", "References"})
        texts.append(
            {QStringLiteral("C11 %1").arg(QLatin1String(section)), ProcedureSectionText(QLatin1String(section))});
    for (const char *code : {"101", "102", "103", "104"})
        texts.append({QStringLiteral("guide %1").arg(QLatin1String(code)), GuidePageText(QLatin1String(code))});
    for (const char *view : {"Requirement", "Procedure", "Implementation", "Tips"})
        texts.append({QStringLiteral("step 17 %1").arg(QLatin1String(view)), GuideViewText(QLatin1String(view))});
    for (int point = 1; point <= 7; ++point)
        texts.append({QStringLiteral("advice %1").arg(point), GuideAdviceText(point)});
    for (const char *view : {"Implementation", "Tips"})
        texts.append({QStringLiteral("help %1").arg(QLatin1String(view)), GuideHelpText(QLatin1String(view))});
    texts.append({QStringLiteral("action tool T1.C11"), ActionToolText()});
    return texts;
}
