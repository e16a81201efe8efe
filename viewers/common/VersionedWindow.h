#pragma once
// The windows that show a document as a read-only master version or an
// editable own version (the manual sections and the procedures): one Load,
// Unload, page click, link dispatch and Mode/Save handler, with what differs
// between the two sets held as data in the policy below.

#include "core/StepTargets.h"
#include "viewers/common/DocumentWindow.h"

#include <QList>

struct VersionedPolicy
{
    // The page loaded first and the header's captions.
    QString firstPage;
    QString number, heading;
    // Link-bar codes: the Mode and Close tools, and the tools that print.
    qint32 modeCode = 0;
    qint32 closeCode = 0;
    QList<qint32> printCodes;
    // A tour page asked for after the tool's own before a print request;
    // empty for none.
    QString printTourPage;
    // Load hides the page bar's second band and enables its page tools.
    bool prepareBarsAtLoad = false;
    // Load ends with the text view's update before the first layout.
    bool richUpdateAtLoad = false;
    // A page click in the own version runs the Save steps; otherwise it only
    // disables Save.
    bool pageClickSaves = false;
    // A page click resets the fields to the sample values; otherwise it only
    // shows the date long.
    bool pageClickResetsFields = false;
    // Save runs the Save steps; otherwise its click only asks for its page.
    bool saveRunsSaveSteps = false;
};

class VersionedDocumentWindow : public DocumentWindow, public NavBarWindow, public LinkBarWindow
{
    Q_OBJECT
public:
    platform::BarControl *mnuNav = nullptr;
    platform::BarControl *mnuLinks = nullptr;
    platform::VelRich *rtfData = nullptr;

    bool DataChanged() const;
    void setDataChanged(bool changed);
    // -1 own version, 0 master.
    qint32 IsOwnVersion() const;
    const VersionedPolicy &policy() const { return m_policy; }

    platform::BarControl *navBar() override { return mnuNav; }
    platform::BarControl *linkBar() override { return mnuLinks; }

public slots:
    void mnuNav_Click(platform::BarTool *Tool) override;
    void mnuLinks_Click(platform::BarTool *Tool) override;

protected:
    VersionedDocumentWindow(DocumentSet set, DocumentPanesConfig config, VersionedPolicy policy);
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    // The date repaired, the change flag cleared, Save disabled.
    void SaveSteps();

private:
    void DocumentToolClick(platform::BarTool *Tool);

    VersionedPolicy m_policy;
};
