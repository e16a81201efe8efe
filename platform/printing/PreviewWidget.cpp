#include "platform/printing/PreviewWidget.h"

#include "platform/forms/Geometry.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace platform {

PreviewGeometry previewGeometry(const QSizeF &pageTwips, const QSize &viewportTwips, ZoomMode mode,
                                double zoom, int pageCount, int shownPage)
{
    PreviewGeometry g;
    const double gap = kPreviewGap;
    const double pw = std::max(1.0, pageTwips.width());
    const double ph = std::max(1.0, pageTwips.height());
    const double vw = viewportTwips.width();
    const double vh = viewportTwips.height();
    // The zoom at which cols x rows pages fit the viewport.
    auto fit = [&](int cols, int rows) {
        return 100 * std::min((vw - (cols + 1) * gap) / (cols * pw), (vh - (rows + 1) * gap) / (rows * ph));
    };

    QList<int> shown;
    int cols = 1;
    if (pageCount > 0) {
        shownPage = std::clamp(shownPage, 0, pageCount - 1);
        shown << shownPage;
    }
    switch (mode) {
    case ZoomMode::None:
        break;
    case ZoomMode::PageWidth:
        zoom = 100 * (vw - 2 * gap) / pw;
        break;
    case ZoomMode::WholePage:
        zoom = fit(1, 1);
        break;
    case ZoomMode::TwoPages:
        zoom = fit(2, 1);
        if (!shown.isEmpty() && shownPage + 1 < pageCount) // shownPage is clamped by now
            shown << shownPage + 1;
        cols = std::max(1, int(shown.size())); // one column on an empty desk
        break;
    case ZoomMode::Thumbnails: {
        const int n = std::max(1, pageCount);
        zoom = 0;
        for (int c = 1; c <= n; ++c) {
            const double z = fit(c, (n + c - 1) / c);
            if (z > zoom) {
                zoom = z;
                cols = c;
            }
        }
        shown.clear();
        for (int i = 0; i < pageCount; ++i)
            shown << i;
        break;
    }
    }
    g.zoom = std::clamp(std::isfinite(zoom) ? zoom : kMinZoom, kMinZoom, kMaxZoom);

    const int sheetW = int(std::lround(pw * g.zoom / 100));
    const int sheetH = int(std::lround(ph * g.zoom / 100));
    const int rows = std::max(1, int((shown.size() + cols - 1) / cols));
    const int contentW = cols * sheetW + (cols + 1) * kPreviewGap;
    const int contentH = rows * sheetH + (rows + 1) * kPreviewGap;
    g.content = QSize(std::max(contentW, viewportTwips.width()), std::max(contentH, viewportTwips.height()));
    // Pages narrower than the view stand in its middle.
    const int left = (g.content.width() - contentW) / 2;
    const int top = (g.content.height() - contentH) / 2;
    for (int i = 0; i < shown.size(); ++i) {
        const int c = i % cols;
        const int r = i / cols;
        g.pages << std::make_pair(shown.at(i), QRect(left + kPreviewGap + c * (sheetW + kPreviewGap),
                                                     top + kPreviewGap + r * (sheetH + kPreviewGap), sheetW, sheetH));
    }
    return g;
}

PreviewWidget::PreviewWidget(QWidget *parent) : QAbstractScrollArea(parent), m_cache(64 * 1024)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    relayout();
}

void PreviewWidget::setPages(std::shared_ptr<const QList<PrintPage>> pages)
{
    m_pages = std::move(pages);
    m_shown = 0;
    m_cache.clear();
    relayout();
    // A new document opens at the top of its first page.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void PreviewWidget::addPages(std::shared_ptr<const QList<PrintPage>> pages)
{
    m_pages = std::move(pages);
    // Pages that stand out of sight change nothing on the screen.
    const PreviewGeometry now = currentGeometry();
    if (now.zoom != m_geometry.zoom || now.content != m_geometry.content || now.pages != m_geometry.pages)
        relayout();
}

int PreviewWidget::pageCount() const
{
    return m_pages ? int(m_pages->size()) : 0;
}

void PreviewWidget::setShownPage(int page)
{
    // Clamped before counting from 0: any int may come from the page box.
    const int index = std::clamp(page, 1, std::max(1, pageCount())) - 1;
    if (index == m_shown)
        return;
    m_shown = index;
    relayout();
    verticalScrollBar()->setValue(0);
}

void PreviewWidget::setZoom(double percent)
{
    m_mode = ZoomMode::None;
    m_zoom = std::clamp(std::isfinite(percent) ? percent : kMinZoom, kMinZoom, kMaxZoom);
    relayout();
}

void PreviewWidget::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    relayout();
}

PreviewGeometry PreviewWidget::currentGeometry() const
{
    const QSizeF paper = pageCount() ? m_pages->at(m_shown).size : QSizeF(11906, 16838); // A4 until a document comes
    const QSize view(pixelsToTwips(viewport()->width()), pixelsToTwips(viewport()->height()));
    return previewGeometry(paper, view, m_mode, m_zoom, pageCount(), m_shown);
}

void PreviewWidget::relayout()
{
    const double before = m_geometry.zoom;
    m_geometry = currentGeometry();
    horizontalScrollBar()->setRange(0, std::max(0, twipsToPixels(m_geometry.content.width()) - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, twipsToPixels(m_geometry.content.height()) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
    if (!qFuzzyCompare(before, m_geometry.zoom))
        emit zoomChanged();
}

QImage PreviewWidget::pageImage(int index)
{
    if (index < 0 || index >= pageCount())
        return {};
    const PrintPage &page = m_pages->at(index);
    const double dpr = devicePixelRatioF();
    const quint64 key = (quint64(index) << 40) | (quint64(std::llround(m_geometry.zoom * 100)) << 16)
                        | quint64(std::llround(dpr * 100));
    if (const QImage *cached = m_cache.object(key))
        return *cached;
    const QSizeF logical(twipsToPixelsF(page.size.width() * m_geometry.zoom / 100),
                         twipsToPixelsF(page.size.height() * m_geometry.zoom / 100));
    QImage image((logical * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter, page, QRectF(QPointF(0, 0), logical));
    }
    ++m_renders;
    m_cache.insert(key, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
    return image;
}

void PreviewWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (const auto &[index, sheet] : m_geometry.pages) {
        const QRect r = twipsRect(sheet.left(), sheet.top(), sheet.width(), sheet.height()).translated(-scroll);
        if (!r.adjusted(0, 0, 3, 3).intersects(event->rect()))
            continue; // not seen: not rendered
        painter.fillRect(r.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(r, Qt::white);
        const QImage image = pageImage(index);
        painter.drawImage(QRectF(r), image);
    }
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

} // namespace platform
