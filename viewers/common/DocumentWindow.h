#pragma once
// What every document window does alike: it builds its panes from its
// configuration at Load, takes its title and code from the open-document
// hand-over, keeps its key in its Tag and its title as its Caption, opens
// maximised, keeps its entry in the Window menu while it is loaded, keeps
// the Edit menu in step with its text view, lays its panes out for its
// client size, and closes back to the Command Center. It is a main-window
// form, so its bars attach to it as the main menu attaches to the main
// window.
//
// A window is its panes' configuration plus the handlers that are its own.

#include "core/DocumentSets.h"
#include "frame/OpenDocuments.h"
#include "platform/forms/Form.h"
#include "viewers/common/DocumentPanes.h"

#include <QMainWindow>

class DocumentWindow : public platform::FormWidget<QMainWindow>, public LayoutWindow, public DocumentSetWindow
{
    Q_OBJECT
public:
    // Lays the panes out for the client size; a minimised window moves
    // nothing but the page strip.
    void Form_Resize() override;

    DocumentSet documentSet() const override { return m_set; }
    // The word that sets the main window's caption when this window is active.
    QString windowKind() const;
    QString documentCode() const { return m_code; }

    DocumentPanes *panes;

protected:
    DocumentWindow(DocumentSet set, DocumentPanesConfig config);
    // Builds the panes (a failure is this window's failure to load); the
    // windows' own Load runs after it.
    void buildPanes();
    // Tag, caption and code from the hand-over, maximised, the sizes of the
    // last layout back to 0, and the Edit menu in step where the set's
    // windows set it at Load.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;

    // The Close tool: the Command Center back, maximised, then this window
    // unloaded (deleted once the handler and its caller are done).
    void closeToHub();

    bool isMinimisedHere() const;

    // Sizes of the last layout, in twips; 0 until the first.
    int LastWidth = 0;
    int LastHeight = 0;

private:
    DocumentSet m_set;
    QString m_code;
};
