#pragma once
// The preview of a printed document: discrete pages on a grey desk, zoomed
// in percent (100 % is the paper's true size on a 96-dpi screen) or by a
// mode that fits the pages to the view. Each page image is rendered through
// paint() only when it comes into view, and kept per page and zoom.

#include "platform/printing/PrintPage.h"

#include <QAbstractScrollArea>
#include <QCache>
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

struct PreviewGeometry
{
    double zoom = 100;
    QSize content;                          // the desk, at least the viewport
    QList<std::pair<int, QRect>> pages;     // page index and its sheet on the desk
};

// Where the pages stand on the desk, everything in twips of the screen
// (15 to a pixel). pageTwips is the paper size, shownPage 0-based.
PreviewGeometry previewGeometry(const QSizeF &pageTwips, const QSize &viewportTwips, ZoomMode mode,
                                double zoom, int pageCount, int shownPage);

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

    // The image of a page (0-based) at the current zoom, from the cache or
    // rendered now.
    QImage pageImage(int index);
    // How many page images were rendered so far.
    int renderCount() const { return m_renders; }
    PreviewGeometry geometry() const { return m_geometry; }

signals:
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    PreviewGeometry currentGeometry() const;

    std::shared_ptr<const QList<PrintPage>> m_pages;
    int m_shown = 0;
    ZoomMode m_mode = ZoomMode::None;
    double m_zoom = 100; // the percentage asked for
    PreviewGeometry m_geometry;
    QCache<quint64, QImage> m_cache;
    int m_renders = 0;
};

} // namespace platform
