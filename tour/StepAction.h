#pragma once
// A tour step: the value of a page's "NextRTF" or "PrevRTF" entry, fields
// separated by "/": the page to show after the action, the action word and
// its arguments. "(none)" is no step.

#include <QString>
#include <QStringList>

struct StepAction
{
    QStringList fields;

    static StepAction parse(const QString &tag) { return {tag.split(QLatin1Char('/'))}; }

    QString pageKey() const { return fields.value(0); }
    QString word() const { return fields.value(1); }
    QString argument(int i) const { return fields.value(1 + i); } // 1-based: fields 2, 3, 4
};

// Why a step cannot be performed; empty when it can. Checks the fields only
// (known action word, field count, document set, tab number), not the
// windows. Words a button has no action for ("mm" and "po" on Back, "cf" of
// the procedures and action tools on Back) are valid steps that act on
// nothing but their page.
QString stepActionProblem(const QString &tag);

// The action words and the number of fields each needs.
int fieldsNeeded(const QString &word);
