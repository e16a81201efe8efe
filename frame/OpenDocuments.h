#pragma once
// Opening document windows: one window per document key, brought forward
// when it is open already; and what a clicked menu, link or Window-menu
// tool opens.

#include <QString>

namespace platform {
class BarTool;
class FormBase;
} // namespace platform

enum class DocumentSet { None = 0, ImplementationGuide = 1, EnvironmentManual = 2,
                         ManagementProcedures = 3, ActionTools = 4, Records = 5 };

// The set a document code belongs to, by its first character.
DocumentSet documentSetOfCode(const QString &code);
// "[Implementation Guide] - " ... "[Records] - "; empty for None.
QString documentKeyPrefix(DocumentSet set);
inline QString DocumentKey(DocumentSet set, const QString &title) { return documentKeyPrefix(set) + title; }
// A code's leading number, rounded half to even and kept within 32 bits.
qint32 documentNumber(const QString &code);

void OpenImplementationGuide(const QString &title, const QString &code);
void OpenEnvironmentManual(const QString &title, const QString &code);
void OpenManagementProcedures(const QString &title, const QString &code);
void OpenActionTools(const QString &title, const QString &code);
void OpenRecords(const QString &title, const QString &code);
void OpenDocument(DocumentSet set, const QString &title, const QString &code);

// Brings the window with this key forward; true when one was found.
bool ActivateOpenDocument(const QString &key);
// Loads a new document window with the hourglass shown and the hand-over
// globals set. On failure the message is shown, the window discarded and
// false returned.
bool LoadDocumentWindow(platform::FormBase *window, const QString &title, const QString &code);
void OpenToolDocument(platform::BarTool *tool);
void UnloadPrintPreviews();

// A window that lays itself out again when brought forward.
class LayoutWindow
{
public:
    virtual ~LayoutWindow() = default;
    virtual void Form_Resize() = 0;
};
