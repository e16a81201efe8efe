/*
 * Moves a document view between its master and own versions by driving the model, the rich text
 * view and the page loader in a fixed order, then refreshing the Mode tool's texts. The Save tool
 * is bound once, at construction, to the model's saveEnabledChanged signal. The page to reload is
 * read from the page band's checked tool before each move.
 */
#include "viewers/common/VersionSwitch.h"

#include "core/DocumentControl.h"
#include "platform/bars/BarControl.h"
#include "platform/richtext/VelRich.h"

using platform::BarTool;

VersionSwitch::VersionSwitch(DocumentControlModel *model, platform::VelRich *text, BarTool *mode, BarTool *save,
                             platform::BarBand *pageBand, std::function<void(const QString &)> loadPage)
    : m_model(model), m_text(text), m_mode(mode), m_pageBand(pageBand), m_loadPage(std::move(loadPage))
{
    if (save) {
        // The lambda holds a QPointer, so it checks that the tool still exists before enabling it.
        QPointer<BarTool> tool = save;
        // Starts in step with the model; later changes arrive through the signal.
        save->setEnabled(model->saveEnabled());
        QObject::connect(model, &DocumentControlModel::saveEnabledChanged, save, [tool](bool on) {
            if (tool)
                tool->setEnabled(on);
        });
    }
}

void VersionSwitch::showModeTexts()
{
    if (!m_mode)
        return;
    m_mode->setCaption(modeCaption(m_model->ownVersion()));
    m_mode->setToolTipText(modeToolTip(m_model->ownVersion()));
}

void VersionSwitch::toggle()
{
    if (m_model->ownVersion())
        toMaster();
    else
        toOwn();
}

void VersionSwitch::toMaster()
{
    // The page name is read before any state changes. The load comes before setOwnVersion(false)
    // here and after setOwnVersion(true) in toOwn, so a move made through toggle loads its page
    // while the model reports the own version.
    const QString page = checkedPage();
    m_text->setRichEditFlag(false);
    m_model->clearChange();
    m_loadPage(page);
    m_model->setOwnVersion(false);
    m_model->resetFields();
    m_model->setFieldsEnabled(false);
    m_text->RichUpdate();
    m_text->setRichLockFlag(true);
    showModeTexts();
}

void VersionSwitch::toOwn()
{
    m_text->setRichEditFlag(true);
    m_model->setOwnVersion(true);
    m_loadPage(checkedPage());
    m_model->resetFields();
    m_model->setFieldsEnabled(true);
    m_text->RichUpdate();
    m_text->setRichLockFlag(false);
    showModeTexts();
}

QString VersionSwitch::checkedPage() const
{
    // The last checked tool in band order names the page.
    QString name;
    // With no band or no checked tool the name stays empty.
    if (m_pageBand)
        for (BarTool *t : m_pageBand->Tools())
            if (t->Checked())
                name = t->Name();
    return name;
}
