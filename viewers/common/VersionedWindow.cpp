/*
 * Runs the shared handlers of the versioned document windows, reading each difference between the
 * sets from the VersionedPolicy given at construction. Load copies the built panes' bars and text
 * view into public members, wires the bar clicks and loads the first page with the text locked,
 * then runs the base Load before settling the edit and Save state. Page clicks reload a page
 * through the panes; link clicks are dispatched by tool code to print, Close, the version switch
 * or another document.
 */
#include "viewers/common/VersionedWindow.h"

#include "core/DocumentControl.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "platform/bars/BarControl.h"
#include "platform/richtext/VelRich.h"
#include "tour/TourRoutine.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/common/DocumentRequests.h"
#include "viewers/common/VersionSwitch.h"

using platform::BarTool;

VersionedDocumentWindow::VersionedDocumentWindow(DocumentSet set, DocumentPanesConfig config, VersionedPolicy policy)
    : DocumentWindow(set, std::move(config)), m_policy(std::move(policy))
{}

bool VersionedDocumentWindow::DataChanged() const
{
    // With no model the window reports no change.
    return panes->model && panes->model->DataChanged();
}

void VersionedDocumentWindow::setDataChanged(bool changed)
{
    if (panes->model)
        panes->model->setDataChanged(changed);
}

qint32 VersionedDocumentWindow::IsOwnVersion() const
{
    // 0, the master value, when there is no model.
    return panes->model ? panes->model->IsOwnVersion() : 0;
}

void VersionedDocumentWindow::Form_Load()
{
    buildPanes();
    // The members are filled before the connects, which take these pointers.
    mnuNav = panes->mnuNav;
    mnuLinks = panes->mnuLinks;
    rtfData = panes->rtfData;
    connect(mnuNav, &platform::BarControl::Click, this, &VersionedDocumentWindow::mnuNav_Click);
    connect(mnuLinks, &platform::BarControl::Click, this, &VersionedDocumentWindow::mnuLinks_Click);

    DocumentControlModel *model = panes->model;
    model->setDataChanged(false);
    // The text is locked and the first page loaded before the base Load runs.
    rtfData->setRichLockFlag(true);
    panes->loadPage(m_policy.firstPage);
    panes->header->setNumberCaption(m_policy.number);
    panes->header->setHeadingCaption(m_policy.heading);
    model->loadSamples();

    if (m_policy.prepareBarsAtLoad) {
        requireBand(mnuNav, 1)->setVisible(false);
        // The page tools, before the arrows.
        for (BarTool *t : panes->pageBand()->Tools())
            if (!DocumentPanes::isArrow(t->Name()))
                t->setEnabled(true);
    }
    mnuNav->RecalcLayout();
    panes->linkBand()->setVisible(true);

    // The edit flag, Save state and Mode texts are set only after the base Load.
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

    if (m_policy.richUpdateAtLoad)
        rtfData->RichUpdate();
    // The first layout runs with LastWidth and LastHeight just set back to 0 by the base Load.
    Form_Resize();
}

void VersionedDocumentWindow::Form_Unload(bool &cancel)
{
    if (!panes->model) // never built: nothing of it to put away
        return;
    // The date is repaired and the change flag cleared before the window hides.
    panes->model->RepairDocumentDate();
    panes->model->setDataChanged(false);
    hide();
    panes->linkBand()->setVisible(false);
    DocumentWindow::Form_Unload(cancel);
    panes->model->setSaveEnabled(false);
}

void VersionedDocumentWindow::SaveSteps()
{
    panes->model->RepairDocumentDate();
    panes->model->clearChange();
}

void VersionedDocumentWindow::mnuNav_Click(BarTool *Tool)
{
    ShowDemoPage(QString::number(Tool->ToolCode()));
    DocumentControlModel *model = panes->model;
    // Leaving a page in the own version either runs the Save steps or only disables Save, by
    // pageClickSaves; in the master version neither happens.
    if (model->ownVersion()) {
        if (m_policy.pageClickSaves)
            SaveSteps();
        else
            model->setSaveEnabled(false);
    }
    // Arrow tools are not checked, but their name still goes to loadPage.
    if (!DocumentPanes::isArrow(Tool->Name()))
        panes->checkPageTool(Tool);
    panes->loadPage(Tool->Name());
    // Arrows too.
    if (m_policy.pageClickResetsFields)
        model->resetFields();
    else
        model->showDateLong();
}

void VersionedDocumentWindow::mnuLinks_Click(BarTool *Tool)
{
    const qint32 code = Tool->ToolCode();
    ShowDemoPage(QString::number(code));
    // The order of tests decides: a print code wins over Close, Mode and the codes up to 2. With
    // the manual's policy, code 1 prints, 207 closes, 201 goes to DocumentToolClick and 150 opens
    // another document.
    if (m_policy.printCodes.contains(code)) {
        if (!m_policy.printTourPage.isEmpty())
            ShowDemoPage(m_policy.printTourPage);
        SaveSteps();
        requestPrint(documentSet(), panes->model->printVersion(), panes->header->numberCaption(),
                     panes->header->headingCaption());
    } else if (code == m_policy.closeCode) {
        closeToHub();
    } else if (code == m_policy.modeCode || code <= 2) {
        DocumentToolClick(Tool);
    } else {
        OpenToolDocument(Tool);
    }
}

void VersionedDocumentWindow::DocumentToolClick(BarTool *Tool)
{
    const QString caption = Tool->Caption();
    // The caption, not the code, picks the action; the own-version caption matches only with its
    // leading and trailing blank, and any other caption does nothing.
    if (caption == QLatin1String("Go to Master") || caption == QLatin1String(" Go to Own "))
        panes->versionSwitch->toggle();
    else if (caption == QLatin1String("Save") && m_policy.saveRunsSaveSteps)
        SaveSteps();
}
