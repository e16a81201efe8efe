#include "platform/widgets/GradientWidget.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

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
    // Where the painter scales to the device (a high pixel ratio), a logical
    // row covers several device rows.
    const QTransform toDevice = p.deviceTransform();
    const qreal scale = std::max(qreal(1), std::abs(toDevice.m22()));
    // Every row of a left-to-right gradient is the same, so one row is
    // worked out and copied down instead of each pixel's colour again. Only
    // unscaled: a scaled copy would be resampled and may move a colour a step.
    QPixmap row;
    if (m_style == Horizontal && toDevice.type() <= QTransform::TxTranslate && width() > 0) {
        QImage image(width(), 1, QImage::Format_RGB32);
        QPainter(&image).fillRect(r, g);
        row = QPixmap::fromImage(std::move(image));
    }
    // Qt's raster engine hands a fill of about a hundred device rows or more
    // to its thread pool. Starting and waking those threads takes longer than
    // the fill (on the splash and the hub, several milliseconds of start-up),
    // so the gradient is filled in bands of at most 64 device rows.
    const int band = std::max(1, int(64 / scale));
    const QRect exposed = event->rect();
    for (int y = exposed.top(); y <= exposed.bottom(); y += band) {
        const QRectF strip(r.left(), y, r.width(), std::min(band, exposed.bottom() + 1 - y));
        if (row.isNull())
            p.fillRect(strip, g);
        else
            p.drawTiledPixmap(strip, row);
    }
}

void GradientWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace platform
