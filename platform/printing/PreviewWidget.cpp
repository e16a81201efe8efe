#include "platform/printing/PreviewWidget.h"

#include "platform/forms/Geometry.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

PreviewGeometry previewGeometry(const QSizeF &pageTwips, const QSize &viewportTwips, ZoomMode mode, double zoom,
                                int pageCount, int shownPage)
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
    case ZoomMode::None: break;
    case ZoomMode::PageWidth: zoom = 100 * (vw - 2 * gap) / pw; break;
    case ZoomMode::WholePage: zoom = fit(1, 1); break;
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

PreviewWidget::PreviewWidget(QWidget *parent) : QAbstractScrollArea(parent), m_tiles(int(kPreviewImageBudget / 1024))
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    relayout();
}

void PreviewWidget::setPages(std::shared_ptr<const QList<PrintPage>> pages)
{
    m_pages = std::move(pages);
    m_shown = 0;
    m_tiles.clear();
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

QSize PreviewWidget::pageSize(int index, double dpr) const
{
    const QSizeF paper = m_pages->at(index).size * m_geometry.zoom / 100;
    const QSizeF logical(twipsToPixelsF(paper.width()), twipsToPixelsF(paper.height()));
    return (logical * dpr).toSize().expandedTo(QSize(1, 1));
}

QImage PreviewWidget::render(int index, const QRect &area, double dpr)
{
    const PrintPage &page = m_pages->at(index);
    const QSizeF paper = page.size * m_geometry.zoom / 100;
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Whole device pixels apart, a part is drawn with the very
        // coverage the whole page would have there: no seams.
        painter.translate(-QPointF(area.topLeft()) / dpr);
        paint(painter, page, QRectF(0, 0, twipsToPixelsF(paper.width()), twipsToPixelsF(paper.height())));
    }
    ++m_renders;
    m_renderedPixels += qint64(area.width()) * area.height();
    return image;
}

QImage PreviewWidget::pageImage(int index)
{
    if (index < 0 || index >= pageCount())
        return {};
    const double dpr = devicePixelRatioF();
    return render(index, QRect(QPoint(0, 0), pageSize(index, dpr)), dpr);
}

namespace {

// The missing tiles within `tiles` gathered into few rectangles (in tiles):
// each row's runs of missing tiles, a run joined to the one above it when
// both span the same columns. A page coming into view is one rectangle, a
// view scrolled on a slant an L of two; each is rendered in one pass.
QList<QRect> missingRuns(const QRect &tiles, const std::function<bool(int, int)> &missing)
{
    QList<QRect> done;
    QList<QRect> open;
    for (int y = tiles.top(); y <= tiles.bottom(); ++y) {
        QList<QRect> next;
        for (int x = tiles.left(); x <= tiles.right(); ++x) {
            if (!missing(x, y))
                continue;
            int end = x;
            while (end < tiles.right() && missing(end + 1, y))
                ++end;
            QRect run(QPoint(x, y), QPoint(end, y));
            const auto above = std::find_if(open.begin(), open.end(), [&](const QRect &r) {
                return r.left() == run.left() && r.right() == run.right();
            });
            if (above != open.end()) {
                run.setTop(above->top());
                open.erase(above);
            }
            next << run;
            x = end;
        }
        done << open;
        open = next;
    }
    return done << open;
}

} // namespace

void PreviewWidget::drawPage(QPainter &painter, int index, const QRect &sheet, const QRect &seen)
{
    const double dpr = devicePixelRatioF();
    const QRect page(QPoint(0, 0), pageSize(index, dpr));
    const QPoint origin(int(std::lround(sheet.x() * dpr)), int(std::lround(sheet.y() * dpr)));
    const QRect part = QRect(QPoint(int(std::floor(seen.left() * dpr)), int(std::floor(seen.top() * dpr))),
                             QPoint(int(std::ceil((seen.right() + 1) * dpr)) - 1,
                                    int(std::ceil((seen.bottom() + 1) * dpr)) - 1))
                           .translated(-origin)
                       & page;
    if (part.isEmpty())
        return;
    const QRect tiles(QPoint(part.left() / kPreviewTile, part.top() / kPreviewTile),
                      QPoint(part.right() / kPreviewTile, part.bottom() / kPreviewTile));
    auto keyOf = [&](int x, int y) { return TileKey{index, m_geometry.zoom, dpr, x, y}; };
    auto tileRect = [&](int x, int y) {
        return QRect(x * kPreviewTile, y * kPreviewTile, kPreviewTile, kPreviewTile) & page;
    };

    // The tiles in sight are held here while they are drawn: putting a new
    // tile in the cache may push out an old one that is in sight too.
    QHash<TileKey, QImage> held;
    for (int y = tiles.top(); y <= tiles.bottom(); ++y)
        for (int x = tiles.left(); x <= tiles.right(); ++x)
            if (const QImage *tile = m_tiles.object(keyOf(x, y)))
                held.insert(keyOf(x, y), *tile);
    // On a scaled screen the engine places a glyph that begins left of or
    // above a part's corner a device pixel away from where the whole page
    // has it, which shows as a seam: there a part is rendered from a margin
    // wide enough for such a glyph's beginning (a large letter's width).
    const int margin = dpr == 1 ? 0 : int(std::ceil(32 * m_geometry.zoom / 100 * dpr));
    const QList<QRect> runs = missingRuns(tiles, [&](int x, int y) { return !held.contains(keyOf(x, y)); });
    for (const QRect &run : runs) {
        const QRect area =
            (tileRect(run.left(), run.top()) | tileRect(run.right(), run.bottom())).adjusted(-margin, -margin, 0, 0)
            & page;
        const QImage image = render(index, area, dpr);
        for (int y = run.top(); y <= run.bottom(); ++y)
            for (int x = run.left(); x <= run.right(); ++x) {
                const QImage tile = image.copy(tileRect(x, y).translated(-area.topLeft()));
                held.insert(keyOf(x, y), tile);
                m_tiles.insert(keyOf(x, y), new QImage(tile), int(std::max<qsizetype>(1, tile.sizeInBytes() / 1024)));
            }
    }

    painter.save();
    painter.setClipRect(sheet, Qt::IntersectClip); // the page may round a pixel wider than its sheet
    for (int y = tiles.top(); y <= tiles.bottom(); ++y)
        for (int x = tiles.left(); x <= tiles.right(); ++x)
            painter.drawImage(QPointF(origin + tileRect(x, y).topLeft()) / dpr, held.value(keyOf(x, y)));
    painter.restore();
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
        drawPage(painter, index, r, r & event->rect());
    }
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PreviewWidget::scrollContentsBy(int dx, int dy)
{
    // What stays in view is moved, not drawn again: only the strip that
    // comes in is painted.
    viewport()->scroll(dx, dy);
}

} // namespace platform
