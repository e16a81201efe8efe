/*
 * Keeps the menu and toolbar model. A BarControl owns named bands, each an ordered list of BarTool
 * objects, plus one control-level tool for each tool name, kept in m_controlTools. Adding a tool
 * to a band registers it with the control, which makes the control-level copy on first sight of
 * the name and otherwise syncs the checked state. Removing the last band tool of a name drops the
 * control-level one. Checked state is shared by name across bands and the control list, and
 * setters emit changed() so the lazily built BarViews can update. clearBands deletes those views
 * before the bands they refer to.
 */
#include "platform/bars/BarControl.h"

#include "platform/bars/BarViews.h"

#include <QCursor>
#include <QMenu>

namespace platform {

// ---------------------------------------------------------------- BarTool

BarTool::BarTool(BarControl *control, BarBand *band, qint32 id, const QString &name, Kind kind)
    : QObject(control), m_control(control), m_band(band), m_id(id), m_name(name), m_kind(kind)
{}

// Copies the shown properties only; id, name, kind, band and control stay as the constructor set
// them.
void BarTool::copyFrom(const BarTool &o)
{
    m_caption = o.m_caption;
    m_toolTip = o.m_toolTip;
    m_shortcut = o.m_shortcut;
    m_icon = o.m_icon;
    m_subBand = o.m_subBand;
    m_text = o.m_text;
    m_description = o.m_description;
    m_category = o.m_category;
    m_list = o.m_list;
    m_tag = o.m_tag;
    m_code = o.m_code;
    m_listRows = o.m_listRows;
    m_width = o.m_width;
    m_enabled = o.m_enabled;
    m_checked = o.m_checked;
    m_visible = o.m_visible;
    m_beginGroup = o.m_beginGroup;
    m_captionShown = o.m_captionShown;
}

// One setter shape for every shown property: store, then tell the views.
template <typename T>
static void assign(BarTool *tool, T &field, const T &value)
{
    // Setting a field to its current value emits nothing, so setEnabled(true) on an enabled tool
    // rebuilds no view.
    if (field == value)
        return;
    field = value;
    emit tool->changed();
}

void BarTool::setCaption(const QString &v)
{
    assign(this, m_caption, v);
}
void BarTool::setToolTipText(const QString &v)
{
    assign(this, m_toolTip, v);
}
void BarTool::setToolCode(qint32 v)
{
    // Unlike the other setters, this stores without emitting changed().
    m_code = v;
}
void BarTool::setEnabled(bool v)
{
    assign(this, m_enabled, v);
}
void BarTool::setVisible(bool v)
{
    assign(this, m_visible, v);
}
void BarTool::setBeginGroup(bool v)
{
    assign(this, m_beginGroup, v);
}
void BarTool::setShortcut(const QString &v)
{
    assign(this, m_shortcut, v);
}
void BarTool::setIcon(const QString &v)
{
    assign(this, m_icon, v);
}
void BarTool::setSubBand(const QString &v)
{
    assign(this, m_subBand, v);
}
void BarTool::setCaptionShown(bool v)
{
    assign(this, m_captionShown, v);
}
void BarTool::setText(const QString &v)
{
    assign(this, m_text, v);
}
void BarTool::setListRows(int v)
{
    assign(this, m_listRows, v);
}
void BarTool::setWidth(int v)
{
    assign(this, m_width, v);
}

void BarTool::AddItem(const QString &entry)
{
    // Always appends and always notifies, even for an entry already in the list.
    m_list.append(entry);
    emit changed();
}

void BarTool::setTextFromView(const QString &text)
{
    // The box already shows it; no echo back.
    m_text = text;
}

bool BarTool::Checked() const
{
    return m_checked;
}

void BarTool::setCheckedLocal(bool checked)
{
    assign(this, m_checked, checked);
}

void BarTool::setChecked(bool checked)
{
    // A tool still held by its band or by the control's list shares its
    // state by name; a removed one keeps its own.
    const bool shared = m_control && (m_band || m_control->m_controlTools.contains(this));
    // A tool that has left its band but is still in the control's list counts as shared too.
    if (shared)
        m_control->setCheckedByName(m_name, checked);
    else
        setCheckedLocal(checked);
}

// ---------------------------------------------------------------- tool lists

BarTool *ToolList::Item(int position) const
{
    // A position out of range gives null rather than failing.
    return position >= 0 && position < m_live->size() ? m_live->at(position) : nullptr;
}

BarTool *ToolList::Item(const QString &name) const
{
    // The first tool with the name wins if a band holds several.
    for (BarTool *t : *m_live)
        if (t->Name() == name)
            return t;
    return nullptr;
}

BarTools::BarTools(BarBand *band) : ToolList(&band->m_tools), m_band(band) {}

BarTool *BarTools::Append(qint32 id, const QString &name)
{
    // New tools are buttons captioned with their name; appendTool registers them with the control
    // before views hear of them.
    auto *tool = new BarTool(m_band->m_control, m_band, id, name, BarTool::Button);
    tool->m_caption = name;
    m_band->appendTool(tool);
    return tool;
}

void BarTools::Remove(int position)
{
    if (position < 0 || position >= m_band->m_tools.size())
        return;
    BarTool *tool = m_band->m_tools.takeAt(position);
    // Cleared first, so a later setChecked on this tool no longer spreads to others of its name.
    tool->m_band = nullptr;
    // Called after takeAt, so the band scan in toolRemoved does not find the tool being removed.
    m_band->m_control->toolRemoved(tool);
    emit m_band->toolsChanged();
    // A handler may still hold it (the clicked tool, a loop over a snapshot).
    tool->deleteLater();
}

// ---------------------------------------------------------------- BarBand

BarBand::BarBand(BarControl *control, const QString &name, Kind kind)
    : QObject(control), m_control(control), m_name(name), m_kind(kind)
{}

void BarBand::appendTool(BarTool *tool)
{
    m_tools.append(tool);
    // The control syncs the checked state before the signal, so views see the final state.
    m_control->toolAdded(tool);
    emit toolAppended(tool);
}

void BarBand::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit changed();
}

void BarBand::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit changed();
}

void BarBand::PopupMenu(int x, int y)
{
    QMenu *menu = m_control->menuWidget(m_name);
    if (!menu)
        return;
    // The pair (-1, -1) means the current cursor position.
    const QPoint at = (x == -1 && y == -1) ? QCursor::pos() : QPoint(x, y);
    menu->popup(at);
}

// ---------------------------------------------------------------- BarControl

BarControl::BarControl(QObject *parent) : QObject(parent) {}

BarControl::~BarControl()
{
    // Bands and tools are QObject children of the control and go with it; only the views are
    // deleted by hand.
    delete m_views;
}

BarBand *BarControl::Bands(int position) const
{
    return position >= 0 && position < m_bands.size() ? m_bands.at(position) : nullptr;
}

BarBand *BarControl::Bands(const QString &name) const
{
    for (BarBand *b : m_bands)
        if (b->m_name == name)
            return b;
    return nullptr;
}

BarBand *BarControl::addBand(const QString &name, BarBand::Kind kind, const QString &caption)
{
    // Empty or duplicate band names are refused with null.
    if (name.isEmpty() || Bands(name))
        return nullptr;
    auto *band = new BarBand(this, name, kind);
    band->m_caption = caption;
    m_bands.append(band);
    ++m_bandsAdded;
    return band;
}

void BarControl::toolAdded(BarTool *tool)
{
    // Three cases for a tool "bold" added to a band. With no "bold" yet, the control stores a
    // copy. If the new "bold" is checked, every "bold" becomes checked. Otherwise the new one
    // takes the control's state.
    BarTool *own = Tools().Item(tool->m_name);
    if (!own) {
        own = new BarTool(this, nullptr, tool->m_id, tool->m_name, tool->m_kind);
        own->copyFrom(*tool);
        m_controlTools.append(own);
    } else if (tool->m_checked) {
        setCheckedByName(tool->m_name, true);
    } else {
        tool->m_checked = own->m_checked;
    }
}

void BarControl::toolRemoved(BarTool *tool)
{
    // Any band still holding a tool of this name keeps the control-level copy alive.
    for (BarBand *b : m_bands)
        for (BarTool *t : b->m_tools)
            if (t->m_name == tool->m_name)
                return;
    for (int i = 0; i < m_controlTools.size(); ++i) {
        if (m_controlTools.at(i)->m_name == tool->m_name) {
            // Deferred deletion, since a handler may still hold the control-level tool.
            m_controlTools.takeAt(i)->deleteLater();
            return;
        }
    }
}

void BarControl::setCheckedByName(const QString &name, bool checked)
{
    // Goes through setCheckedLocal, so each tool signals only if its state actually changes.
    for (BarBand *b : m_bands)
        for (BarTool *t : b->m_tools)
            if (t->m_name == name)
                t->setCheckedLocal(checked);
    for (BarTool *t : m_controlTools)
        if (t->m_name == name)
            t->setCheckedLocal(checked);
}

void BarControl::clearBands()
{
    // Views hold on to the old bands; they go first.
    delete m_views;
    m_views = nullptr;
    for (BarBand *b : m_bands) {
        // Deletion is deferred because a click handler may still be running on one of these tools.
        for (BarTool *t : b->m_tools)
            t->deleteLater();
        b->deleteLater();
    }
    for (BarTool *t : m_controlTools)
        t->deleteLater();
    m_bands.clear();
    m_controlTools.clear();
}

BarViews *BarControl::views()
{
    // Views are made on first use, so a control that is never shown builds none.
    if (!m_views)
        m_views = new BarViews(this);
    return m_views;
}

void BarControl::RecalcLayout()
{
    // Before any view exists there is nothing to rebuild.
    if (m_views)
        m_views->rebuildAll();
}

QMenuBar *BarControl::menuBarWidget()
{
    return views()->menuBar();
}
QToolBar *BarControl::toolBarWidget(const QString &band)
{
    return views()->toolBar(Bands(band));
}
QMenu *BarControl::menuWidget(const QString &band)
{
    return views()->menu(Bands(band));
}
void BarControl::attachTo(QMainWindow *window)
{
    views()->attachTo(window);
}
void BarControl::addShortcutsTo(QWidget *host)
{
    views()->addShortcutsTo(host);
}

} // namespace platform
