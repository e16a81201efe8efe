#include "platform/widgets/HoverButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace platform {

namespace {
constexpr int kMargin = 3; // pixels between the face's edge and its content
}

HoverButton::HoverButton(QWidget *parent) : QAbstractButton(parent)
{
    m_foreColor = palette().color(QPalette::ButtonText);
}

void HoverButton::setCaption(const QString &caption)
{
    setText(caption);
    update();
}

void HoverButton::setForeColor(const QColor &colour)
{
    if (m_foreColor == colour)
        return;
    m_foreColor = colour;
    update();
}

void HoverButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void HoverButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    emit mouseEnter();
}

void HoverButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    emit mouseExit();
}

void HoverButton::paintBevel(QPainter &p, bool sunken)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (sunken)
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    else
        option.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void HoverButton::paintCaption(QPainter &p, const QRect &area)
{
    p.setPen(isEnabled() ? m_foreColor : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.setFont(font());
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

void HoverCommandButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool sunken = isDown();
    paintBevel(p, sunken);
    // Pressed content moves by a pixel, as on a physical key.
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint();
    const QRect face = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin).translated(shift);
    if (picture().isNull()) {
        paintCaption(p, face);
        return;
    }
    // The picture stands at the top left; the caption takes the room beside
    // it, so that no line of it runs under the picture.
    p.drawPixmap(face.topLeft(), picture());
    const int pictureWidth = qRound(picture().width() / picture().devicePixelRatio());
    paintCaption(p, face.adjusted(pictureWidth + 1, 0, 0, 0));
}

} // namespace platform
