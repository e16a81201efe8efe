#pragma once
// The version switch of the manual and procedure windows: the Mode tool
// moves between the read-only master version and the editable own version.
// Each move loads the checked page again, resets the document-control
// fields and sets the text view's switches and the Mode tool's texts; the
// Save tool follows the model's change state.

#include <QPointer>
#include <QString>

#include <functional>

class DocumentControlModel;
namespace platform {
class BarBand;
class BarTool;
class VelRich;
} // namespace platform

class VersionSwitch
{
public:
    // `loadPage` loads the page of a page-bar tool's name (an unknown name
    // loads nothing); `pageBand` is the band whose checked tool names the page.
    VersionSwitch(DocumentControlModel *model, platform::VelRich *text, platform::BarTool *mode,
                  platform::BarTool *save, platform::BarBand *pageBand, std::function<void(const QString &)> loadPage);

    // The Mode tool's caption and tooltip for the version shown.
    void showModeTexts();
    // Moves to the other version.
    void toggle();
    void toMaster();
    void toOwn();

private:
    QString checkedPage() const;

    DocumentControlModel *m_model;
    platform::VelRich *m_text;
    QPointer<platform::BarTool> m_mode;
    QPointer<platform::BarBand> m_pageBand;
    std::function<void(const QString &)> m_loadPage;
};
