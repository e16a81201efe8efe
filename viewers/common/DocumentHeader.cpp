/*
 * Draws the whole header strip in one widget. applyLayout turns the layout's twips rectangles into
 * pixel rectangles, stores them and sizes the widget to cover their union. paintEvent then fills
 * the gradient, draws the two captions and renders the SVG logo into those stored rectangles. The
 * caption setters only store the text and schedule a repaint.
 */
#include "viewers/common/DocumentHeader.h"

#include "platform/forms/Runtime.h"
#include "platform/widgets/GradientWidget.h"
#include "platform/widgets/WidgetFonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {
constexpr quint32 kGradientBeg = 0x008B6F00;
constexpr quint32 kGradientEnd = 0x00F2F0E5;
} // namespace

DocumentHeader::DocumentHeader(QWidget *parent)
    : QWidget(parent), m_logoPicture(new QSvgRenderer(QStringLiteral(":/content/pictures/manual/logo.svg"), this))
{
    setObjectName(QStringLiteral("velGradient"));
    setFont(platform::arialFont(9.75, true));
}

void DocumentHeader::setNumberCaption(const QString &caption)
{
    m_number = caption;
    update();
}

void DocumentHeader::setHeadingCaption(const QString &caption)
{
    m_heading = caption;
    update();
}

void DocumentHeader::applyLayout(const DocumentLayout &layout)
{
    if (layout.gradient)
        m_gradient = platform::twipsRect(*layout.gradient);
    if (layout.number)
        m_numberRect = platform::twipsRect(*layout.number);
    if (layout.heading)
        m_headingRect = platform::twipsRect(*layout.heading);
    if (layout.logo)
        m_logo = platform::twipsRect(*layout.logo);
    // The strip covers its parts; the logo may stand above the client's top.
    const QRect all = m_gradient | m_numberRect | m_headingRect | m_logo;
    // QRect::right() is left + width - 1, so adding 1 gives the extent: a union spanning x 0..599
    // gives a width of 600. If every part is empty, the union is null with right() at -1, so the
    // size is 0.
    setGeometry(0, 0, std::max(0, all.right() + 1), std::max(0, all.bottom() + 1));
    update();
}

void DocumentHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_gradient.isEmpty()) {
        QLinearGradient g(m_gradient.topLeft(), m_gradient.topRight());
        g.setColorAt(0, platform::colorFromBgr(kGradientBeg));
        g.setColorAt(1, platform::colorFromBgr(kGradientEnd));
        p.fillRect(m_gradient, g);
    }
    // Captions in white, with a dark edge that keeps them legible where the
    // gradient turns pale.
    auto caption = [&](const QRect &r, const QString &text, Qt::Alignment align) {
        if (r.isEmpty() || text.isEmpty())
            return;
        p.save();
        p.setClipRect(r);
        // The text is inset 6 pixels on each side; the clip to r keeps long text inside its part.
        const QRect inner = r.adjusted(6, 0, -6, 0);
        p.setPen(QColor(0, 0x37, 0x45));
        // The dark copy is drawn one pixel down and right, before the white pass, so the white
        // lies on top.
        p.drawText(inner.translated(1, 1), align | Qt::AlignVCenter | Qt::TextSingleLine, text);
        p.setPen(Qt::white);
        p.drawText(inner, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
        p.restore();
    };
    caption(m_numberRect, m_number, Qt::AlignHCenter);
    caption(m_headingRect, m_heading, Qt::AlignLeft);
    if (!m_logo.isEmpty())
        m_logoPicture->render(&p, m_logo);
}
