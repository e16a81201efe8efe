#include "platform/widgets/ScrollContainer.h"

#include "platform/forms/Geometry.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace platform {

ScrollContainer::ScrollContainer(QWidget *parent) : QScrollArea(parent), m_canvas(new QWidget)
{
    setFrameStyle(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    setWidget(m_canvas);
    // Steps of a line of the pictures rather than of a pixel.
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void ScrollContainer::setScrollWidth(qint32 twips)
{
    m_scrollWidth = std::max(0, twips);
    fitCanvas();
}

void ScrollContainer::setScrollHeight(qint32 twips)
{
    m_scrollHeight = std::max(0, twips);
    fitCanvas();
}

void ScrollContainer::setScrollPosition(qint32 twips)
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(twipsToPixels(twips));
}

void ScrollContainer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitCanvas();
}

bool ScrollContainer::viewportEvent(QEvent *event)
{
    // The part in sight shrinks and grows as the scroll bars come and go.
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        fitCanvas();
    return handled;
}

void ScrollContainer::fitCanvas()
{
    // The bars come and go with the canvas's size: size it against the
    // area they leave, which the scroll area has worked out once the canvas
    // has a size, then settle it again.
    for (int i = 0; i < 2; ++i) {
        const QSize room = viewport()->size();
        const QSize wanted(std::max(twipsToPixels(m_scrollWidth), room.width()),
                           std::max(twipsToPixels(m_scrollHeight), room.height()));
        if (m_canvas->size() == wanted)
            break;
        m_canvas->resize(wanted);
    }
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::setPictures(const QList<Picture> &pictures, const QSize &size)
{
    m_pictures = pictures;
    resize(size);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    int top = 0;
    for (const Picture &picture : m_pictures) {
        const QSize size = picture.size();
        painter.drawPixmap(QPoint(0, top), picture.pixmap(size, ratio));
        top += size.height();
    }
}

} // namespace platform
