#include "platform/bars/BarViews.h"

#include "platform/forms/Runtime.h"
#include "platform/widgets/WidgetFonts.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <type_traits>

namespace platform {

namespace {
const char *const kIconProperty = "barIconPath"; // icon already loaded into an action

// The program's own icons (resource paths) cannot change while it runs, and
// making an icon from an SVG file parses the file: each is made once and
// shared by every action that shows it. The icons go with the application,
// before the plugins that draw them can.
QIcon barIcon(const QString &path)
{
    if (path.isEmpty())
        return QIcon();
    if (!path.startsWith(QLatin1String(":/")))
        return QIcon(path);
    static QHash<QString, QIcon> *made = nullptr;
    if (!made) {
        made = new QHash<QString, QIcon>;
        qAddPostRoutine([] {
            delete made;
            made = nullptr;
        });
    }
    auto found = made->constFind(path);
    if (found == made->constEnd())
        found = made->insert(path, QIcon(path));
    return *found;
}

// Qt widens a text-only tool button by two blanks beyond its caption, on top
// of the style's own margins. The captions bring their own blanks, laid out
// for tighter buttons; with Qt's on top a full bar (the guide's pages) runs
// past its window. Such a button keeps the style's margins, not the blanks,
// unless it opens a menu: the style draws its arrow in that room. Every
// caption, style or menu change of the tool comes through here again.
void fitTextButton(QToolButton *button, bool opensMenu)
{
    int most = QWIDGETSIZE_MAX;
    if (button->toolButtonStyle() == Qt::ToolButtonTextOnly && !opensMenu)
        most = button->sizeHint().width() - 2 * button->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // Set once: most changes of a tool leave it as it was, and the bar is not
    // laid out again for them.
    button->setMaximumWidth(most);
}

// A width the definition gives a text button is the room for its caption,
// which the style's own margins surround, whatever the caption shown: a
// caption changing under the pointer then moves none of the tools after it.
void fixTextButtonWidth(QToolButton *button, int captionRoom)
{
    const int blank = button->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    const int margins = button->toolButtonStyle() == Qt::ToolButtonTextOnly
                            ? std::max(0, button->sizeHint().width() - 2 * blank - caption)
                            : 0;
    button->setFixedWidth(captionRoom + margins);
}
} // namespace

BarViews::BarViews(BarControl *control) : QObject(nullptr), m_control(control) {}

BarViews::~BarViews()
{
    for (View *v : m_views) {
        delete v->generation;
        // Menus are ours alone; a menu bar or tool bar may sit in a window
        // that still lives, and goes with the control that fed it.
        delete v->widget;
        delete v;
    }
}

BarViews::View *BarViews::find(BarBand *band, Sort sort)
{
    for (int i = 0; i < m_views.size(); ++i) {
        View *v = m_views.at(i);
        if (v->band != band || v->sort != sort)
            continue;
        if (v->widget)
            return v;
        // Its window deleted the bar: forget the view, a new one may follow.
        delete v->generation;
        delete m_views.takeAt(i);
        return nullptr;
    }
    return nullptr;
}

BarViews::View *BarViews::make(BarBand *band, Sort sort, QWidget *widget)
{
    auto *v = new View;
    v->band = band;
    v->sort = sort;
    v->widget = widget;
    // Registered before the first build so that a band reached again through
    // sub-bands (even a loop of them) finds this view instead of a new one.
    m_views.append(v);
    connect(band, &BarBand::toolsChanged, widget, [this, v] { rebuild(*v); });
    connect(band, &BarBand::toolAppended, widget, [this, v](BarTool *tool) { appendTool(*v, tool); });
    connect(band, &BarBand::changed, widget, [this, v] { applyBand(*v); });
    rebuild(*v);
    applyBand(*v);
    return v;
}

template <typename W>
W *BarViews::viewOf(BarBand *band, Sort sort)
{
    if (!band)
        return nullptr;
    if (View *v = find(band, sort))
        return static_cast<W *>(v->widget.data());
    auto *widget = new W;
    widget->setObjectName(band->Name());
    // A tool bar's captions, blanks and all, were laid out for the controls'
    // narrow face; in the desktop's wider one a bar no longer fits its window.
    if constexpr (std::is_same_v<W, QToolBar>)
        widget->setFont(sansSerifFont(8.25));
    return static_cast<W *>(make(band, sort, widget)->widget.data());
}

QMenu *BarViews::menu(BarBand *band)
{
    return viewOf<QMenu>(band, Sort::Menu);
}
QToolBar *BarViews::toolBar(BarBand *band)
{
    return viewOf<QToolBar>(band, Sort::ToolBar);
}

QMenuBar *BarViews::menuBar()
{
    for (int i = 0; i < m_control->BandCount(); ++i)
        if (m_control->Bands(i)->kind() == BarBand::MenuBar)
            return viewOf<QMenuBar>(m_control->Bands(i), Sort::MenuBar);
    return nullptr;
}

void BarViews::attachTo(QMainWindow *window)
{
    if (QMenuBar *bar = menuBar())
        window->setMenuBar(bar);
    for (int i = 0; i < m_control->BandCount(); ++i) {
        BarBand *band = m_control->Bands(i);
        if (band->kind() == BarBand::ToolBar) {
            QToolBar *bar = toolBar(band);
            window->addToolBar(bar);
            bar->setVisible(band->Visible());
        }
    }
    addShortcutsTo(window);
}

void BarViews::addShortcutsTo(QWidget *host)
{
    if (!m_shortcutHosts.contains(host))
        m_shortcutHosts.append(host);
    giveShortcuts(host);
}

void BarViews::giveShortcuts(QWidget *host)
{
    // Actions in a pop-up menu only answer their shortcut while the menu is
    // reachable from a widget of the active window; giving them to the host
    // makes them answer whenever the host is active. Every band gets its menu
    // view so that shortcuts of bands not yet opened work too.
    for (int i = 0; i < m_control->BandCount(); ++i) {
        BarBand *band = m_control->Bands(i);
        if (band->kind() == BarBand::ToolBar)
            continue;
        QMenu *m = menu(band);
        for (QAction *a : m->actions())
            if (!a->shortcut().isEmpty() && !host->actions().contains(a))
                host->addAction(a);
    }
}

void BarViews::rebuildAll()
{
    for (int i = m_views.size() - 1; i >= 0; --i)
        if (!m_views.at(i)->widget)
            find(m_views.at(i)->band, m_views.at(i)->sort); // forgets it
    // By index: a rebuild may append views for sub-bands. A view built since
    // the last band came is in step already: each change of its band and
    // tools reached it when made.
    for (int i = 0; i < m_views.size(); ++i) {
        if (m_views.at(i)->bandsAtBuild != m_control->m_bandsAdded)
            rebuild(*m_views.at(i));
        applyBand(*m_views.at(i));
    }
}

void BarViews::applyBand(View &view)
{
    QWidget *w = view.widget;
    if (!w)
        return;
    if (auto *m = qobject_cast<QMenu *>(w)) {
        // A menu opened from a tool shows under that tool's caption: Qt makes
        // the tool's action the menu's title holder, so the band's caption
        // must not overwrite it.
        if (m->menuAction()->parent() == m)
            m->setTitle(view.band->Caption());
    } else
        w->setWindowTitle(view.band->Caption());
    if (view.sort == Sort::Menu)
        return; // a menu shows when popped up or opened
    // A bar not yet placed in a window must not show as a window of its own.
    if (!view.band->Visible())
        w->hide();
    else if (w->parentWidget())
        w->show();
}

void BarViews::rebuild(View &view)
{
    QWidget *w = view.widget;
    if (!w)
        return;
    if (view.generation) {
        // The action being triggered may be among the old ones: they are
        // deleted later. Their links to the model go now, with the old
        // generation, as they refer to this view, which may go before the
        // event loop runs again.
        auto *retired = new QObject(this);
        for (QAction *a : view.generation->findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
            w->removeAction(a);
            for (QWidget *host : m_shortcutHosts)
                if (host)
                    host->removeAction(a);
            a->setParent(retired);
        }
        delete view.generation;
        retired->deleteLater();
    }
    auto *generation = new QObject(this);
    view.generation = generation;
    view.bandsAtBuild = m_control->m_bandsAdded;

    bool first = true;
    for (BarTool *tool : view.band->Tools()) {
        addTool(view, tool, first);
        first = false;
    }
    // The hosts lost the old actions' shortcuts with the old actions.
    if (view.sort == Sort::Menu)
        for (QWidget *host : m_shortcutHosts)
            if (host)
                giveShortcuts(host);
}

// The tool's entry at the end of the view, after a separator where it begins
// a group.
QAction *BarViews::addTool(View &view, BarTool *tool, bool first)
{
    QWidget *w = view.widget;
    QObject *generation = view.generation;
    if (tool->BeginGroup() && !first) {
        auto *sep = new QAction(generation);
        sep->setSeparator(true);
        w->addAction(sep);
    }
    QAction *a = makeAction(view, tool, generation);
    w->addAction(a);
    applyTool(view, a, tool);
    connect(tool, &BarTool::changed, generation, [this, &view, a, tool] { applyTool(view, a, tool); });
    return a;
}

// A band that grows by one tool (the Window menu, with each window opened)
// gains one entry; the entries already there stay as they are.
void BarViews::appendTool(View &view, BarTool *tool)
{
    if (!view.widget || !view.generation)
        return;
    QAction *a = addTool(view, tool, view.band->Tools().Count() == 1);
    if (view.sort == Sort::Menu && !a->shortcut().isEmpty())
        for (QWidget *host : m_shortcutHosts)
            if (host && !host->actions().contains(a))
                host->addAction(a);
}

QAction *BarViews::makeAction(View &view, BarTool *tool, QObject *owner)
{
    QPointer<BarTool> guard(tool);
    if (tool->kind() == BarTool::Button) {
        auto *a = new QAction(owner);
        connect(a, &QAction::triggered, this, [this, a, guard] {
            if (guard)
                triggered(a, guard);
        });
        return a;
    }
    auto *wa = new QWidgetAction(owner);
    if (tool->kind() == BarTool::ComboBox) {
        auto *box = new QComboBox;
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // A user's keys go to the box, which hands them to its edit part
        // without any filter seeing them there; keys that the edit part
        // itself gets and leaves (Enter) travel on to the box. Watching the
        // box alone reports each key once.
        box->installEventFilter(this);
        connect(box, &QComboBox::editTextChanged, this, [guard](const QString &text) {
            if (guard)
                guard->setTextFromView(text);
        });
        connect(box, &QComboBox::activated, this, [this, box, guard](int index) {
            if (!guard)
                return;
            guard->setTextFromView(box->itemText(index));
            emit m_control->ComboChange(guard);
        });
        wa->setDefaultWidget(withCaption(tool, box));
    } else {
        auto *edit = new QLineEdit;
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [guard](const QString &text) {
            if (guard)
                guard->setTextFromView(text);
        });
        wa->setDefaultWidget(withCaption(tool, edit));
    }
    return wa;
}

QWidget *BarViews::withCaption(BarTool *tool, QWidget *box)
{
    // A box shows its caption as a label in front of it, as buttons do.
    if (!tool->CaptionShown())
        return box;
    auto *holder = new QWidget;
    holder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(4, 0, 2, 0);
    layout->setSpacing(4);
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    layout->addWidget(box);
    return holder;
}

void BarViews::applyTool(View &view, QAction *a, BarTool *tool)
{
    if (!view.widget)
        return;
    a->setText(tool->Caption());
    a->setToolTip(tool->ToolTipText());
    a->setEnabled(tool->Enabled());
    a->setVisible(tool->Visible());
    a->setShortcut(QKeySequence::fromString(tool->Shortcut(), QKeySequence::PortableText));
    // Qt toggles a checkable action on its own when clicked; the model's
    // state is put back in triggered().
    a->setCheckable(tool->Checked() || a->isChecked());
    {
        QSignalBlocker block(a);
        a->setChecked(tool->Checked());
    }
    a->setCheckable(tool->Checked());
    if (a->property(kIconProperty).toString() != tool->Icon()) {
        a->setIcon(barIcon(tool->Icon()));
        a->setProperty(kIconProperty, tool->Icon());
    }
    if (!tool->SubBand().isEmpty()) {
        BarBand *sub = m_control->Bands(tool->SubBand());
        QMenu *m = sub ? menu(sub) : nullptr;
        if (a->menu<QMenu *>() != m)
            a->setMenu(m);
    }

    if (auto *wa = qobject_cast<QWidgetAction *>(a)) {
        QWidget *box = wa->defaultWidget();
        if (auto *label = box->findChild<QLabel *>()) {
            // The caption's "&" marks an access key, "&&" a literal &.
            QString text = tool->Caption();
            text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
            label->setText(text.replace(QLatin1Char('\x01'), QLatin1Char('&')));
            box->setEnabled(tool->Enabled());
            box->setToolTip(tool->ToolTipText());
            box = box->findChild<QComboBox *>() ? static_cast<QWidget *>(box->findChild<QComboBox *>())
                                                : box->findChild<QLineEdit *>();
        }
        box->setEnabled(tool->Enabled());
        box->setToolTip(tool->ToolTipText());
        if (tool->Width() > 0)
            box->setFixedWidth(tool->Width());
        if (auto *combo = qobject_cast<QComboBox *>(box)) {
            QSignalBlocker block(combo);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            if (items != tool->List()) {
                combo->clear();
                combo->addItems(tool->List());
            }
            if (tool->ListRows() > 0)
                combo->setMaxVisibleItems(tool->ListRows());
            if (combo->currentText() != tool->Text())
                combo->setEditText(tool->Text());
        } else if (auto *edit = qobject_cast<QLineEdit *>(box)) {
            if (edit->text() != tool->Text())
                edit->setText(tool->Text());
        }
    }

    if (view.sort == Sort::ToolBar) {
        // A tool-bar button shows its caption as the menus do ("&&" one &),
        // not Qt's trimmed short text.
        a->setIconText(tool->Caption());
        auto *bar = static_cast<QToolBar *>(view.widget.data());
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a))) {
            const bool icon = !tool->Icon().isEmpty();
            button->setToolButtonStyle(!icon                  ? Qt::ToolButtonTextOnly
                                       : tool->CaptionShown() ? Qt::ToolButtonTextBesideIcon
                                                              : Qt::ToolButtonIconOnly);
            if (a->menu<QMenu *>())
                button->setPopupMode(QToolButton::InstantPopup);
            if (tool->Width() > 0) {
                fixTextButtonWidth(button, tool->Width());
            } else {
                button->setMinimumWidth(0);
                fitTextButton(button, a->menu<QMenu *>());
            }
            // Reachable from the keyboard like any other control of the window.
            button->setFocusPolicy(Qt::TabFocus);
        }
    }
}

void BarViews::triggered(QAction *action, BarTool *tool)
{
    // A click on a tool that opens a band drops the band down and triggers
    // nothing; its shortcut triggers the tool, and does what the click does.
    if (action->menu<QMenu *>()) {
        for (QObject *o : action->associatedObjects())
            if (auto *button = qobject_cast<QToolButton *>(o); button && button->isVisible()) {
                // After the key's own handling, as a click would.
                QTimer::singleShot(0, button, [button] {
                    if (button->isVisible())
                        button->showMenu();
                });
                return;
            }
        return;
    }
    {
        QSignalBlocker block(action);
        action->setChecked(tool->Checked());
    }
    emit m_control->Click(tool);
}

bool BarViews::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (const int code = windowsKeyCode(key->key())) {
            emit m_control->KeyDown(code, shiftState(key->modifiers()));
        }
    }
    return QObject::eventFilter(watched, event);
}

int windowsKeyCode(int k)
{
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k; // same codes
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 0x70 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

} // namespace platform
