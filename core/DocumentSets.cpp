/*
 * Holds one row per document set in a static table and answers lookups by set, by tour
 * abbreviation and by the first character of a document code. The rows are in enum order, so
 * documentSets yields sets 1 to 5 in turn.
 */
#include "core/DocumentSets.h"

namespace {
// The manual's key prefix says "Environmental", its caption "Environment".
const DocumentSetInfo kSets[] = {
    {DocumentSet::ImplementationGuide, "IG", "[Implementation Guide] - ", "IGSteps", "marlven (Implementation Guide)",
     "frmIGSteps", true},
    {DocumentSet::EnvironmentManual, "EM", "[Environmental Manual] - ", "EM", "marlven (Environment Manual)",
     "frmEMMain", true},
    {DocumentSet::ManagementProcedures, "MP", "[Management Procedures] - ", "MP", "marlven (Management Procedures)",
     "frmMPMain", true},
    {DocumentSet::ActionTools, "AT", "[Action Tools] - ", "AT", "marlven (Action Tools)", "frmATMain", false},
    {DocumentSet::Records, "RC", "[Records] - ", "RC", "marlven (Records)", "frmRCMain", false},
};
} // namespace

std::span<const DocumentSetInfo> documentSets()
{
    return kSets;
}

const DocumentSetInfo *documentSetInfo(DocumentSet set)
{
    // A linear search over the five rows; None matches no row.
    for (const DocumentSetInfo &row : kSets)
        if (row.set == set)
            return &row;
    return nullptr;
}

DocumentSet documentSetOfAbbreviation(const QString &abbreviation)
{
    // The abbreviation must match exactly, case included, so "ig" gives None.
    for (const DocumentSetInfo &row : kSets)
        if (abbreviation == QLatin1String(row.abbreviation))
            return row.set;
    return DocumentSet::None;
}

DocumentSet documentSetOfCode(const QString &code)
{
    if (code.isEmpty())
        return DocumentSet::None;
    const QChar c = code.at(0);
    // The digit is cast straight to the enum, which relies on the enum values 1 to 5 matching the
    // digits. Only the first character counts, so "5xyz" gives Records.
    if (c >= QLatin1Char('1') && c <= QLatin1Char('5'))
        return DocumentSet(c.unicode() - '0');
    return DocumentSet::None;
}

QString documentKeyPrefix(DocumentSet set)
{
    const DocumentSetInfo *row = documentSetInfo(set);
    return row ? QLatin1String(row->keyPrefix) : QString();
}
