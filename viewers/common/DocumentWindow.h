#pragma once
// What every document window does alike: it takes its title and code from the
// open-document hand-over at Load, keeps its key in its Tag and its title as
// its Caption, opens maximised, keeps its entry in the Window menu while it is
// loaded, and lays itself out again when brought forward.
//
// The windows' pages, bars and layouts are their own; this base holds only
// the protocol.

#include "frame/OpenDocuments.h"
#include "platform/forms/Form.h"

class DocumentWindow : public platform::Form, public LayoutWindow
{
    Q_OBJECT
public:
    // Lays the window out for the main window's client size.
    void Form_Resize() override;

    DocumentSet documentSet() const { return m_set; }
    // The word that sets the main window's caption when this window is active.
    QString windowKind() const { return m_kind; }
    QString documentCode() const { return m_code; }

protected:
    DocumentWindow(const QString &name, DocumentSet set, const QString &kind);
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;

    // Sizes of the last layout, in twips; 0 until the first.
    int LastWidth = 0;
    int LastHeight = 0;

private:
    DocumentSet m_set;
    QString m_kind;
    QString m_code;
};
