#pragma once
// The preview of a printed document: discrete pages on a grey desk, zoomed
// in percent (100 % is the paper's true size on a 96-dpi screen) or by a
// mode that fits the pages to the view. Only what comes into view is
// rendered through paint(), in tiles of the page kept per page and zoom
// within a bounded budget, so that a page at a high zoom costs the part in
// sight and not the whole sheet.

#include "platform/printing/PrintPage.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QHashFunctions>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

#include <memory>
#include <utility>

namespace platform {

// The zoom modes by their numbers; None keeps the percentage given.
enum class ZoomMode { None = 0, Thumbnails = 1, TwoPages = 2, WholePage = 3, PageWidth = 4 };

inline constexpr double kMinZoom = 10;
inline constexpr double kMaxZoom = 400;
// Space around and between pages, in twips of the screen (10 pixels).
inline constexpr int kPreviewGap = 150;
// The side of a tile, in device pixels, and the bytes the kept tiles may
// take together.
inline constexpr int kPreviewTile = 128;
inline constexpr qsizetype kPreviewImageBudget = 32 * 1024 * 1024;

struct PreviewGeometry
{
    double zoom = 100;
    QSize content;                      // the desk, at least the viewport
    QList<std::pair<int, QRect>> pages; // page index and its sheet on the desk
};

// Where the pages stand on the desk, everything in twips of the screen
// (15 to a pixel). pageTwips is the paper size, shownPage 0-based.
PreviewGeometry previewGeometry(const QSizeF &pageTwips, const QSize &viewportTwips, ZoomMode mode, double zoom,
                                int pageCount, int shownPage);

class PreviewWidget : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget *parent = nullptr);

    // Shows a new document from its first page; the zoom and mode stay.
    void setPages(std::shared_ptr<const QList<PrintPage>> pages);
    // The same document with more pages: the page shown, the scroll
    // position and the images rendered so far stay.
    void addPages(std::shared_ptr<const QList<PrintPage>> pages);
    int pageCount() const;
    // The shown page, 1 to the page count (0 with no pages).
    int shownPage() const { return m_pages && !m_pages->isEmpty() ? m_shown + 1 : 0; }
    void setShownPage(int page);

    // The zoom in percent, kept within 10 to 400; setting it leaves any mode.
    double zoom() const { return m_geometry.zoom; }
    void setZoom(double percent);
    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);

    // The whole image of a page (0-based) at the current zoom, rendered now
    // and not kept: what the tiles on the screen are cut from.
    QImage pageImage(int index);
    // How many times a part of a page was rendered so far, and how many
    // device pixels that came to.
    int renderCount() const { return m_renders; }
    qint64 renderedPixels() const { return m_renderedPixels; }
    // The bytes held by the tiles kept.
    qsizetype imageBytes() const { return qsizetype(m_tiles.totalCost()) * 1024; }
    PreviewGeometry geometry() const { return m_geometry; }

signals:
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A tile of a page at a zoom and device pixel ratio; x and y count
    // tiles from the page's top-left corner.
    struct TileKey
    {
        int page = 0;
        double zoom = 0;
        double dpr = 0;
        int x = 0;
        int y = 0;
        bool operator==(const TileKey &) const = default;
        friend size_t qHash(const TileKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.page, key.zoom, key.dpr, key.x, key.y);
        }
    };

    void relayout();
    PreviewGeometry currentGeometry() const;
    // The page's size in device pixels at the current zoom.
    QSize pageSize(int index, double dpr) const;
    // The part `area` (device pixels, from the page's top-left) of a page.
    QImage render(int index, const QRect &area, double dpr);
    // Draws the part `seen` of the page on `sheet` (both in the viewport),
    // rendering the tiles not kept yet.
    void drawPage(QPainter &painter, int index, const QRect &sheet, const QRect &seen);

    std::shared_ptr<const QList<PrintPage>> m_pages;
    int m_shown = 0;
    ZoomMode m_mode = ZoomMode::None;
    double m_zoom = 100; // the percentage asked for
    PreviewGeometry m_geometry;
    QCache<TileKey, QImage> m_tiles; // cost in KiB
    int m_renders = 0;
    qint64 m_renderedPixels = 0;
};

} // namespace platform
