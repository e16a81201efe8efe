#include "platform/widgets/HoverButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <vector>

namespace platform {

namespace {
constexpr int kMargin = 3; // pixels between the face's edge and its content

// The style keeps each face it draws under the palette's cache key, and
// buttons under a parent with a palette of its own each get their own copy
// of it, with a key of its own: the hub's tabs and buttons drew every face
// afresh, alike as they are. So a face is drawn with the first palette seen
// of the same colours, whose key its like share.
const QPalette &sharedPalette(const QPalette &palette)
{
    static std::vector<QPalette> seen;
    for (const QPalette &known : seen)
        if (known == palette)
            return known;
    // A few palettes are all the program's buttons use; the oldest goes
    // should a program set many.
    constexpr std::size_t kKept = 16;
    if (seen.size() == kKept)
        seen.erase(seen.begin());
    seen.push_back(palette);
    return seen.back();
}
} // namespace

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
    option.palette = sharedPalette(option.palette);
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
