#pragma once
// Pictures drawn from SVG resources. Each picture is rendered once per size
// and device pixel ratio and kept, so painting a window never re-renders SVG.

#include <QPixmap>
#include <QString>

namespace platform {

// The picture at `resource` rendered to `size` logical pixels for the given
// device pixel ratio. A null pixmap when the resource cannot be read.
QPixmap svgPixmap(const QString &resource, const QSize &size, qreal devicePixelRatio = 1.0);

// How many renderings the cache holds (tests and benchmarks).
int svgPixmapRenderCount();

} // namespace platform
