#include "platform/widgets/GradientWidget.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace platform {

QColor colorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

GradientWidget::GradientWidget(QWidget *parent) : QWidget(parent) {}

void GradientWidget::setColorBeg(quint32 bgr)
{
    m_beg = colorFromBgr(bgr);
    update();
}

void GradientWidget::setColorEnd(quint32 bgr)
{
    m_end = colorFromBgr(bgr);
    update();
}

void GradientWidget::setGradient(int style)
{
    m_style = style;
    update();
}

void GradientWidget::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRectF r = rect();
    QLinearGradient g = m_style == Horizontal ? QLinearGradient(r.topLeft(), r.topRight())
                                              : QLinearGradient(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, m_beg);
    g.setColorAt(1, m_end);
    // Qt's raster engine hands a fill of about a hundred device rows or more
    // to its thread pool. Starting and waking those threads takes longer than
    // drawing a gradient this size (on the splash and the hub, several
    // milliseconds of start-up), so the gradient is filled in bands of at
    // most 64 device rows; each pixel's colour depends on its place alone.
    const int band = std::max(1, int(64 / p.device()->devicePixelRatioF()));
    const QRect exposed = event->rect();
    for (int y = exposed.top(); y <= exposed.bottom(); y += band)
        p.fillRect(QRectF(r.left(), y, r.width(), std::min(band, exposed.bottom() + 1 - y)), g);
}

void GradientWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace platform
