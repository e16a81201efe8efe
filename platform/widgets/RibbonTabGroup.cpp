/*
 * Ribbon tabs that paint sunken while down or held, and the group that keeps exactly one of them
 * down. A click sets the tab's Value true; a tab in a group hands that to the group's press, which
 * puts the old tab up and reports it before putting the new one down and reporting that. A tab
 * outside any group keeps its own Value and reports each change itself.
 */
#include "platform/widgets/RibbonTabGroup.h"

#include <QPainter>
#include <QPointer>

namespace platform {

namespace {
constexpr int kMargin = 4; // pixels between the tab's edge and its content
}

RibbonButton::RibbonButton(QWidget *parent) : HoverButton(parent)
{
    // Clicking only ever sets true, so a click never puts a tab up.
    connect(this, &QAbstractButton::clicked, this, [this] { setValue(true); });
}

void RibbonButton::setValue(bool value)
{
    if (m_group) {
        if (value)
            m_group->press(m_group->indexOf(this));
        return;
    }
    if (m_value == value)
        return;
    // Outside a group the tab changes and reports itself.
    setValueQuietly(value);
    emit valueChanged(value);
}

// No signal here: the group emits the signals itself, in its own order.
void RibbonButton::setValueQuietly(bool value)
{
    m_value = value;
    update();
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool sunken = m_value || isDown();
    paintBevel(p, sunken);
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint();
    QRect face = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin).translated(shift);
    const QPixmap pic = picture();
    if (!pic.isNull()) {
        // The logical size, so a ratio-2 picture takes half its pixel width; it is centred, with
        // the caption below it.
        const QSize size = pic.deviceIndependentSize().toSize();
        p.drawPixmap(face.left() + (face.width() - size.width()) / 2, face.top(), pic);
        face.setTop(face.top() + size.height());
    }
    paintCaption(p, face);
}

RibbonTabGroup::RibbonTabGroup(QObject *parent) : QObject(parent) {}

void RibbonTabGroup::addTab(int index, RibbonButton *tab)
{
    tab->m_group = this;
    m_tabs.insert(index, tab);
    if (m_pressed == 0) {
        m_pressed = index;
        // The starting tab is put down without any valueChanged or Click.
        tab->setValueQuietly(true);
    }
}

void RibbonTabGroup::press(int index)
{
    RibbonButton *next = m_tabs.value(index);
    if (!next || index == m_pressed)
        return;
    // A handler of the release may delete the group's window; stop then.
    QPointer<RibbonTabGroup> self = this;
    const int old = m_pressed;
    // Set before any signal, so handlers already read the new pressed index.
    m_pressed = index;
    if (RibbonButton *up = m_tabs.value(old)) {
        up->setValueQuietly(false);
        emit up->valueChanged(false);
        emit Click(old, false);
    }
    if (!self)
        return;
    next->setValueQuietly(true);
    emit next->valueChanged(true);
    emit Click(index, true);
}

} // namespace platform
