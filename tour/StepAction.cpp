/*
 * Checks a tour step's fields before anything acts on them. fieldsNeeded maps each action word to
 * its field count, with 0 for an unknown word. stepActionProblem parses the tag and returns the
 * first problem it finds, or an empty string when there is none.
 */
#include "tour/StepAction.h"

#include "core/DocumentSets.h"

int fieldsNeeded(const QString &word)
{
    if (word == QLatin1String("cf"))
        return 5;
    if (word == QLatin1String("mm") || word == QLatin1String("mn") || word == QLatin1String("ml")
        || word == QLatin1String("pp"))
        return 4;
    if (word == QLatin1String("cc") || word == QLatin1String("rc") || word == QLatin1String("cb")
        || word == QLatin1String("po"))
        return 2;
    return 0;
}

QString stepActionProblem(const QString &tag)
{
    if (tag.isEmpty())
        return QStringLiteral("empty step");
    const StepAction step = StepAction::parse(tag);
    if (step.fields.size() < 2)
        return QStringLiteral("no action word");
    const QString word = step.word();
    const int needed = fieldsNeeded(word);
    if (!needed)
        return QStringLiteral("unknown action word \"%1\"").arg(word);
    // "cc" passes with any count of two or more fields, since only the tag's last character is
    // read as its tab number; "201/cc/3" has three fields and passes.
    if (step.fields.size() != needed && !(word == QLatin1String("cc") && step.fields.size() >= 2))
        return QStringLiteral("\"%1\" needs %2 fields, has %3").arg(word).arg(needed).arg(step.fields.size());
    if (word == QLatin1String("cf")) {
        if (documentSetOfAbbreviation(step.argument(1)) == DocumentSet::None)
            return QStringLiteral("unknown document set \"%1\"").arg(step.argument(1));
    }
    if (word == QLatin1String("cc")) {
        // The tab number is the whole tag's last character, so "201/cc/x2" gives tab 2; the tag is
        // not empty here.
        const QChar last = tag.back();
        if (last < QLatin1Char('1') || last > QLatin1Char('5'))
            return QStringLiteral("tab number \"%1\" outside 1-5").arg(last);
    }
    return QString();
}
