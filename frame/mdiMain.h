#pragma once
// The multi-document main window: holds the main menu, publishes its client
// size for the child windows, takes the tour window along when minimised and
// restored, refuses to close, and dispatches every main-menu choice.

#include "platform/forms/Form.h"

#include <QPointer>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;

namespace platform {
class BarControl;
class CoveredChildren;
class BarTool;
} // namespace platform

// The normal-state place (twips, in the client area) of the child window
// added as the index-th (0-based) to a client area of the given size (twips).
QRect childNormalRect(int clientWidth, int clientHeight, int index);

class mdiMain : public platform::MdiForm
{
    Q_OBJECT
public:
    mdiMain();
    // The main menu's definition (a resource path); tests replace it.
    static inline QString BarDefinition = QStringLiteral(":/content/menu/mnuMain.json");

    platform::BarControl *mnuMain = nullptr;
    QMdiArea *mdiArea() const { return m_area; }

    // Puts a child window into the MDI area (it stays hidden until shown).
    QMdiSubWindow *addChild(platform::FormBase *child);
    // The active child: the current sub-window, which stays current while a
    // separate top-level window (the tour window) has the focus.
    platform::FormBase *activeChild() const;

public slots:
    // The main menu's click handler; the tour also clicks tools through it.
    void mnuMain_Click(platform::BarTool *Tool);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool &cancel, platform::UnloadMode mode) override;
    void Form_Unload(bool &cancel) override;

private:
    void trackActivation(QMdiSubWindow *window);
    void sendEditKeys(const QString &keys);
    void showHelp(bool contents);

    QMdiArea *m_area = nullptr;
    platform::CoveredChildren *m_covered = nullptr;
    QPointer<QMdiSubWindow> m_activeSub;
    // The active child was maximised: the next one to become active is shown so.
    bool m_childrenMaximised = false;
};
