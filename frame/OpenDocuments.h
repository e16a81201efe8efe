#pragma once
// Opening document windows: one window per document key, brought forward
// when it is open already; and what a clicked menu, link or Window-menu
// tool opens.

#include "core/DocumentSets.h"

#include <QString>

namespace platform {
class BarTool;
class FormBase;
} // namespace platform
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
// A document tool opens its document; a Window-menu entry brings its window
// forward. No other tool brings a window forward.
void OpenToolDocument(platform::BarTool *tool);
// Unloads the preview window (the window that offers PreviewBarWindow).
void UnloadPrintPreviews();

// The document and preview windows: laid out again when a Window-menu entry
// brings them forward. The Command Center does not offer it: its layout is
// not run then.
class LayoutWindow
{
public:
    virtual ~LayoutWindow() = default;
    virtual void Form_Resize() = 0;
};
