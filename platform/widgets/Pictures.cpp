#include "platform/widgets/Pictures.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

namespace {
struct Key
{
    QString resource;
    QSize size;
    qreal ratio;
    bool operator==(const Key &o) const { return resource == o.resource && size == o.size && ratio == o.ratio; }
};
size_t qHash(const Key &k, size_t seed = 0)
{
    return qHashMulti(seed, k.resource, k.size.width(), k.size.height(), k.ratio);
}

QHash<Key, QPixmap> &cache()
{
    static QHash<Key, QPixmap> pictures;
    return pictures;
}
int &renders()
{
    static int n = 0;
    return n;
}
} // namespace

QPixmap svgPixmap(const QString &resource, const QSize &size, qreal devicePixelRatio)
{
    const Key key{resource, size, devicePixelRatio};
    auto found = cache().constFind(key);
    if (found != cache().constEnd())
        return found.value();
    QPixmap pixmap;
    QSvgRenderer renderer(resource);
    if (renderer.isValid() && !size.isEmpty()) {
        pixmap = QPixmap(size * devicePixelRatio);
        pixmap.setDevicePixelRatio(devicePixelRatio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        ++renders();
    }
    // A missing picture is remembered too: asking again gives the same null.
    cache().insert(key, pixmap);
    return pixmap;
}

int svgPixmapRenderCount()
{
    return renders();
}

} // namespace platform
