#pragma once
// Internal: the Qt widgets drawn from a BarControl's model. Each band has at
// most one view of each sort (menu, tool bar; the first menu-bar band also a
// menu bar); a band's views gain an entry when a tool is appended, are
// rebuilt when one is removed, and are updated in place when a tool's
// properties change.

#include "platform/bars/BarControl.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;

namespace platform {

class BarViews : public QObject
{
public:
    explicit BarViews(BarControl *control);
    ~BarViews() override;

    QMenuBar *menuBar();
    QToolBar *toolBar(BarBand *band);
    QMenu *menu(BarBand *band);
    void attachTo(QMainWindow *window);
    void addShortcutsTo(QWidget *host);
    void rebuildAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Sort { Menu, MenuBar, ToolBar };
    struct View
    {
        BarBand *band = nullptr;
        Sort sort = Sort::Menu;
        QPointer<QWidget> widget;
        // Owns this build's actions and its connections to the model.
        QPointer<QObject> generation;
        // The control's count of added bands when this build was made.
        quint64 bandsAtBuild = 0;
    };

    View *find(BarBand *band, Sort sort);
    View *make(BarBand *band, Sort sort, QWidget *widget);
    template <typename W>
    W *viewOf(BarBand *band, Sort sort);
    void rebuild(View &view);
    QAction *addTool(View &view, BarTool *tool, bool first);
    void appendTool(View &view, BarTool *tool);
    void applyBand(View &view);
    QAction *makeAction(View &view, BarTool *tool, QObject *owner);
    QWidget *withCaption(BarTool *tool, QWidget *box);
    void applyTool(View &view, QAction *action, BarTool *tool);
    void triggered(QAction *action, BarTool *tool);
    void giveShortcuts(QWidget *host);

    BarControl *m_control;
    QList<View *> m_views;
    QList<QPointer<QWidget>> m_shortcutHosts;
};

// Windows virtual-key code for a Qt key, 0 when it has none here.
int windowsKeyCode(int qtKey);

} // namespace platform
