#pragma once
// Pictures drawn from SVG resources. Each picture is rendered once per size
// and device pixel ratio and kept, so painting a window never re-renders SVG.

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <initializer_list>

namespace platform {

// The picture at `resource` rendered to `size` logical pixels for the given
// device pixel ratio. A null pixmap when the resource cannot be read.
QPixmap svgPixmap(const QString &resource, const QSize &size, qreal devicePixelRatio = 1.0);

// How many renderings the cache holds (tests and benchmarks); a bitmap made
// at build time and loaded counts as one.
int svgPixmapRenderCount();

// The bitmap made from the picture at `resource` (":/content/pictures/...svg")
// at build time for this size and pixel ratio, or a null pixmap when none was
// made for that many pixels (content/CMakeLists.txt lists them). Showing it
// spares laying out the drawing's text at start-up; it is the same rendering.
QPixmap prerenderedPixmap(const QString &resource, const QSize &size, qreal devicePixelRatio = 1.0);

// An icon of the picture at `resource`: one bitmap from svgPixmap for each
// of `sizes` (square, logical pixels) at the application's pixel ratio. Its
// bitmaps are what a window manager is handed, so none of them is drawn from
// the SVG when a window first shows.
QIcon pictureIcon(const QString &resource, std::initializer_list<int> sizes);

} // namespace platform

// ---- pictures drawn at any size -----------------------------------------
#include <QImage>
#include <QRectF>

#include <memory>

class QPainter;

namespace platform {

// A picture that can be drawn at any size: from SVG (a vector drawing, sharp
// at every scale and drawn as vectors on paper, its lettering as text: see
// PictureText.h) or a fixed bitmap. A value:
// copies share one source, which lives as long as the last copy, so a copy
// handed to another window outlives the window that made it.
class Picture
{
public:
    Picture() = default;
    // A bitmap is a picture too (drawn stretched, as it is).
    Picture(const QImage &bitmap); // NOLINT(google-explicit-constructor)
    // The SVG resource or file; a null picture when it cannot be read.
    static Picture fromSvg(const QString &source);

    bool isNull() const { return !m_data; }
    bool isVector() const;
    // The natural size in logical pixels (the SVG's own width and height).
    QSize size() const;
    // The bitmap of a bitmap picture; null for a vector one.
    QImage image() const;
    // Draws the picture stretched into target, at the painter's own
    // resolution (vectors stay vectors on a PDF or printer).
    void draw(QPainter &painter, const QRectF &target) const;
    // The picture at `size` logical pixels for the device pixel ratio,
    // rendered once per size and ratio and kept with the picture.
    QPixmap pixmap(const QSize &size, qreal devicePixelRatio = 1.0) const;
    // How many renderings this picture's source has made (tests).
    int renderCount() const;
    // Copies of one picture are the same picture.
    bool operator==(const Picture &other) const { return m_data == other.m_data; }

private:
    struct Data;
    std::shared_ptr<Data> m_data;
};

} // namespace platform
