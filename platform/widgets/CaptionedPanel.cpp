/*
 * A panel whose setters only store a value and schedule a repaint; paintEvent then draws the
 * background, the picture, the caption and the bevel, in that order, so the caption sits over the
 * picture. With alignTop on, the panel watches its parent's resize events through an event filter
 * and keeps itself at the parent's top edge, full width, at its own height.
 */
#include "platform/widgets/CaptionedPanel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace platform {

CaptionedPanel::CaptionedPanel(QWidget *parent) : QWidget(parent)
{
    // The colours are taken from the palette once here; later palette changes do not alter them.
    m_foreColor = palette().color(QPalette::WindowText);
    m_backColor = palette().color(QPalette::Window);
}

void CaptionedPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void CaptionedPanel::setForeColor(const QColor &colour)
{
    m_foreColor = colour;
    update();
}

void CaptionedPanel::setBackColor(const QColor &colour)
{
    m_backColor = colour;
    update();
}

void CaptionedPanel::setPicture(const QPixmap &picture, Qt::Alignment alignment)
{
    m_picture = picture;
    m_pictureAlignment = alignment;
    update();
}

void CaptionedPanel::setBevel(bool bevel)
{
    m_bevel = bevel;
    update();
}

void CaptionedPanel::setAlignTop(bool top)
{
    // Returning early keeps the filter from being installed twice on the same parent.
    if (m_alignTop == top)
        return;
    m_alignTop = top;
    // Only the parent present at this call gets the filter.
    if (QWidget *parent = parentWidget()) {
        if (top)
            parent->installEventFilter(this);
        else
            parent->removeEventFilter(this);
    }
    followParent();
}

void CaptionedPanel::followParent()
{
    if (m_alignTop && parentWidget())
        setGeometry(0, 0, parentWidget()->width(), height());
}

bool CaptionedPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followParent();
    // The base result is returned so the parent still receives its resize.
    return QWidget::eventFilter(watched, event);
}

void CaptionedPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_backColor);
    if (!m_picture.isNull()) {
        // The logical size is used, so a high-pixel-ratio picture is placed by the size it is
        // drawn at.
        const QSize size = m_picture.deviceIndependentSize().toSize();
        const QRect at = QStyle::alignedRect(layoutDirection(), m_pictureAlignment, size, rect());
        p.drawPixmap(at.topLeft(), m_picture);
    }
    if (!m_caption.isEmpty()) {
        p.setPen(m_foreColor);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
    }
    if (m_bevel) {
        // Shrinking by one keeps the right and bottom lines inside the widget; dark top-left and
        // light bottom-right edges give the sunken look.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
}

} // namespace platform
