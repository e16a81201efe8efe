#include "platform/widgets/GradientWidget.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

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

void GradientWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF r = rect();
    QLinearGradient g = m_style == Horizontal ? QLinearGradient(r.topLeft(), r.topRight())
                                              : QLinearGradient(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, m_beg);
    g.setColorAt(1, m_end);
    p.fillRect(r, g);
}

void GradientWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace platform
