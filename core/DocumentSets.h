#pragma once
// The five document sets, described once: the number a document code starts
// with, the tour's abbreviation, the key prefix of its windows, the word its
// windows pass on activation, the main window's caption while one of them is
// active, the name of the window class that shows it and whether that window
// sets the Edit menu as it loads. The windows themselves live above this
// layer and register their factories (WindowRegistry.h).

#include <QString>

#include <span>

enum class DocumentSet {
    None = 0,
    ImplementationGuide = 1,
    EnvironmentManual = 2,
    ManagementProcedures = 3,
    ActionTools = 4,
    Records = 5
};

struct DocumentSetInfo
{
    DocumentSet set;
    const char *abbreviation; // "IG", as the tour's steps name the set
    const char *keyPrefix;    // "[Implementation Guide] - "
    const char *windowKind;   // "IGSteps"
    const char *mainCaption;  // "marlven (Implementation Guide)"
    const char *className;    // "frmIGSteps"
    bool editMenuAtLoad;      // the window sets the Edit menu as it loads
};

// A window that shows a document of a set; the tour asks the active window
// which set it shows.
class DocumentSetWindow
{
public:
    virtual ~DocumentSetWindow() = default;
    virtual DocumentSet documentSet() const = 0;
};

// Sets 1 to 5, in order.
std::span<const DocumentSetInfo> documentSets();
// The row of a set; nullptr for None.
const DocumentSetInfo *documentSetInfo(DocumentSet set);
// The set of a tour abbreviation ("IG" ... "RC"); None when there is none.
DocumentSet documentSetOfAbbreviation(const QString &abbreviation);
// The set a document code belongs to, by its first character.
DocumentSet documentSetOfCode(const QString &code);
// "[Implementation Guide] - " ... "[Records] - "; empty for None.
QString documentKeyPrefix(DocumentSet set);
inline QString DocumentKey(DocumentSet set, const QString &title)
{
    return documentKeyPrefix(set) + title;
}
