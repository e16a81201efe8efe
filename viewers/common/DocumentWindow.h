#pragma once
// What every document window does alike: it takes its title and code from the
// open-document hand-over at Load, keeps its key in its Tag and its title as
// its Caption, opens maximised, keeps its entry in the Window menu while it is
// loaded, keeps the Edit menu in step with its text views, and lays itself
// out again when brought forward. It is a main-window form, so its bars
// attach to it as the main menu attaches to the main window.
//
// The windows' pages, bars and layouts are their own; this base holds only
// the protocol.

#include "frame/OpenDocuments.h"
#include "platform/forms/Form.h"
#include "viewers/common/DocumentSets.h"

#include <QMainWindow>

namespace platform {
class RichTextView;
}

class DocumentWindow : public platform::FormWidget<QMainWindow>, public LayoutWindow
{
    Q_OBJECT
public:
    // Lays the window out for the main window's client size.
    void Form_Resize() override;

    DocumentSet documentSet() const { return m_set; }
    // The word that sets the main window's caption when this window is active.
    QString windowKind() const;
    QString documentCode() const { return m_code; }

protected:
    explicit DocumentWindow(DocumentSet set);
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;

    // Cut and Copy follow this view's selection.
    void watchSelection(platform::RichTextView *view);

    // Sizes of the last layout, in twips; 0 until the first.
    int LastWidth = 0;
    int LastHeight = 0;

private:
    DocumentSet m_set;
    QString m_code;
};
