#include "viewers/manual/frmEMMain.h"

#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/WindowMenu.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "platform/richtext/VelRich.h"
#include "tour/TourRoutine.h"
#include "viewers/common/DocumentControl.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/common/DocumentRequests.h"
#include "viewers/common/DocumentText.h"
#include "viewers/common/VersionSwitch.h"

using platform::BarTool;

namespace {
DocumentPanesConfig manualConfig()
{
    DocumentPanesConfig c;
    c.navDefinition = QStringLiteral(":/content/menu/manual-nav.json");
    c.linksDefinition = QStringLiteral(":/content/menu/manual-links.json");
    c.resetDate = QStringLiteral("99/3/31");
    c.pageText = ManualPageText;
    return c;
}
} // namespace

frmEMMain::frmEMMain()
    : DocumentWindow(DocumentSet::EnvironmentManual)
{
    setWindowTitle(QStringLiteral("Environment Manual"));
    // The design client area.
    resize(9180 / 15, 6960 / 15);
    panes = new DocumentPanes(this, manualConfig());
    mnuNav = panes->mnuNav;
    mnuLinks = panes->mnuLinks;
    rtfData = panes->rtfData;
    connect(mnuNav, &platform::BarControl::Click, this, &frmEMMain::mnuNav_Click);
    connect(mnuLinks, &platform::BarControl::Click, this, &frmEMMain::mnuLinks_Click);
    watchSelection(rtfData);
}

bool frmEMMain::DataChanged() const
{
    return panes->model->DataChanged();
}

void frmEMMain::setDataChanged(bool changed)
{
    panes->model->setDataChanged(changed);
}

qint32 frmEMMain::IsOwnVersion() const
{
    return panes->model->IsOwnVersion();
}

void frmEMMain::Form_Load()
{
    DocumentControlModel *model = panes->model;
    model->setDataChanged(false);
    rtfData->setRichLockFlag(true);
    panes->loadPage(QStringLiteral("Commitment"));
    panes->header->setNumberCaption(QStringLiteral("Section 4.4.7"));
    panes->header->setHeadingCaption(QStringLiteral("Emergency Preparedness and Response"));
    model->loadSamples();

    mnuNav->Bands(1)->setVisible(false);
    for (int i = 0; i < 3; ++i)
        mnuNav->Bands(0)->Tools(i)->setEnabled(true);
    mnuNav->RecalcLayout();
    mnuLinks->Bands(QLatin1String(kLinkBand))->setVisible(true);

    // Tag, caption, maximised, the sizes of the last layout back to 0, the
    // Edit menu in step.
    DocumentWindow::Form_Load();

    rtfData->setRichEditFlag(false);
    model->setSaveEnabled(false);
    // Right after the user details were saved the Mode tool keeps its
    // design tooltip; either way the flag is spent.
    if (!gUserDetailsSaved)
        panes->versionSwitch->showModeTexts();
    gUserDetailsSaved = false;
    model->showDateLong();
    mnuLinks->RecalcLayout();

    rtfData->RichUpdate();
    Form_Resize();
}

void frmEMMain::Form_Unload(bool &cancel)
{
    panes->model->RepairDocumentDate();
    panes->model->setDataChanged(false);
    hide();
    mnuLinks->Bands(QLatin1String(kLinkBand))->setVisible(false);
    DocumentWindow::Form_Unload(cancel);
    panes->model->setSaveEnabled(false);
}

void frmEMMain::Form_Resize()
{
    const bool minimised = isMinimized() || (parentWidget() && parentWidget()->isMinimized());
    panes->layout(LastWidth, LastHeight, platform::pixelsToTwips(width()), platform::pixelsToTwips(height()),
                  minimised);
}

void frmEMMain::mnuNav_Click(BarTool *Tool)
{
    ShowDemoPage(QString::number(Tool->ToolCode()));
    DocumentControlModel *model = panes->model;
    if (model->ownVersion())
        model->setSaveEnabled(false);
    if (!DocumentPanes::isArrow(Tool->Name()))
        panes->checkPageTool(Tool);
    panes->loadPage(Tool->Name());
    // The fields go back to the sample values on every click, arrows too.
    model->resetFields();
}

void frmEMMain::mnuLinks_Click(BarTool *Tool)
{
    const qint32 code = Tool->ToolCode();
    ShowDemoPage(QString::number(code));
    DocumentControlModel *model = panes->model;
    if (code == 1 || code == 2 || code == 205) {
        model->RepairDocumentDate();
        model->clearChange();
        requestPrint(DocumentSet::EnvironmentManual, model->printVersion(), panes->header->numberCaption(),
                     panes->header->headingCaption());
    } else if (code == 207) {
        gDocWindowOpen = false;
        showCommandCentreMaximised();
        // Unloaded now, deleted once this handler and its caller are done.
        Unload();
    } else if (code == 201 || code <= 2) {
        DocumentToolClick(Tool);
    } else {
        OpenToolDocument(Tool);
    }
}

void frmEMMain::DocumentToolClick(BarTool *Tool)
{
    const QString caption = Tool->Caption();
    if (caption == QLatin1String("Go to Master") || caption == QLatin1String(" Go to Own "))
        panes->versionSwitch->toggle();
    // "Save" stores nothing: its click only asked the tour for its page.
}
