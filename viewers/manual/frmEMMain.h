#pragma once
// The Environment Manual window: one manual section on three pages
// (Commitment, Procedures, References), as the read-only master version or
// an editable own version with its document-control row, links to the other
// sets and a print request. One instance per open document.

#include "tour/StepTargets.h"
#include "viewers/common/DocumentPanes.h"
#include "viewers/common/DocumentWindow.h"

class frmEMMain : public DocumentWindow, public NavBarWindow, public LinkBarWindow
{
    Q_OBJECT
public:
    frmEMMain();

    DocumentPanes *panes;
    platform::BarControl *mnuNav;
    platform::BarControl *mnuLinks;
    platform::VelRich *rtfData;

    bool DataChanged() const;
    void setDataChanged(bool changed);
    // -1 own version, 0 master.
    qint32 IsOwnVersion() const;

    void Form_Resize() override;
    platform::BarControl *navBar() override { return mnuNav; }
    platform::BarControl *linkBar() override { return mnuLinks; }

public slots:
    void mnuNav_Click(platform::BarTool *Tool) override;
    void mnuLinks_Click(platform::BarTool *Tool) override;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void DocumentToolClick(platform::BarTool *Tool);
};
