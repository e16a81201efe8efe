/*
 * Renders SVG pictures into pixmaps and keeps them, and wraps pictures drawn at any size.
 * svgPixmap looks in one process-wide cache keyed by resource, logical size and pixel ratio, then
 * tries a bitmap built ahead of time and stored as a resource, and only then renders with
 * QSvgRenderer; pictureIcon and svgPixmapRenderCount sit on that same cache. Picture shares one
 * Data among its copies: either a bitmap or a renderer of the SVG with its lettering taken out by
 * takeLettering and shaped once. Its draw lays the renderer's drawing and then the lettering into
 * the target, and its pixmap keeps one rendering per size and ratio.
 */
#include "platform/widgets/Pictures.h"

#include "platform/widgets/PictureText.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cstring>

namespace platform {

namespace {
// One rendering in the cache; the ratio is compared exactly, so two ratios that differ in any bit
// are separate entries.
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

// Created on first use and never emptied, so every rendering stays for the life of the program.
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

QPixmap prerenderedPixmap(const QString &resource, const QSize &size, qreal devicePixelRatio)
{
    static const QString pictures = QStringLiteral(":/content/pictures/");
    static const QString svg = QStringLiteral(".svg");
    // QSize times qreal rounds each side: 16x16 at ratio 1.5 asks for a 24x24-pixel bitmap.
    const QSize pixels = size * devicePixelRatio;
    if (pixels.isEmpty() || !resource.startsWith(pictures) || !resource.endsWith(svg))
        return QPixmap();
    // ":/content/pictures/logo.svg" wanted at 32x32 pixels is looked for as
    // ":/content/rendered/logo-32x32.pixels".
    const QResource made(QStringLiteral(":/content/rendered/")
                         + resource.mid(pictures.size(), resource.size() - pictures.size() - svg.size())
                         + QStringLiteral("-%1x%2.pixels").arg(pixels.width()).arg(pixels.height()));
    // The header of content/render_picture.cpp, then the rows of pixels.
    struct Header
    {
        qint32 magic, width, height, format;
    };
    if (!made.isValid())
        return QPixmap();
    // Stored as it is, the pixels are shown from the program's own data;
    // compressed, from one unpacked copy the image keeps.
    QByteArray unpacked;
    const uchar *data = made.data();
    qint64 bytes = made.size();
    if (made.compressionAlgorithm() != QResource::NoCompression) {
        unpacked = made.uncompressedData();
        data = reinterpret_cast<const uchar *>(unpacked.constData());
        bytes = unpacked.size();
    }
    // The rows are read in place as 32-bit pixels, so the data must start on a 4-byte boundary.
    if (!data || bytes < qint64(sizeof(Header)) || quintptr(data) % alignof(qint32) != 0)
        return QPixmap();
    Header h;
    std::memcpy(&h, data, sizeof h);
    const auto format = QImage::Format(h.format);
    // The header is four qint32, 16 bytes; a 24x24 rendering must then be exactly 16 + 24*24*4 =
    // 2320 bytes, with the expected magic value and one of the two formats.
    if (h.magic != 0x504c524d || QSize(h.width, h.height) != pixels
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || bytes != qint64(sizeof h) + qint64(h.width) * h.height * 4)
        return QPixmap();
    QImage image;
    if (unpacked.isNull()) {
        // The image points straight into the resource's bytes, which stay mapped for the whole
        // program.
        image = QImage(data + sizeof h, h.width, h.height, h.width * 4, format);
    } else {
        // The unpacked copy moves to the heap and is deleted by the image's cleanup once the last
        // image or pixmap sharing its pixels is gone.
        auto *keep = new QByteArray(std::move(unpacked));
        image = QImage(
            reinterpret_cast<uchar *>(keep->data()) + sizeof h, h.width, h.height, h.width * 4, format,
            [](void *kept) { delete static_cast<QByteArray *>(kept); }, keep);
    }
    // The pixmap shares the image's pixels: nothing is decoded or copied.
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // Set so the pixmap's logical size is `size`, as callers of svgPixmap expect.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap svgPixmap(const QString &resource, const QSize &size, qreal devicePixelRatio)
{
    const Key key{resource, size, devicePixelRatio};
    auto found = cache().constFind(key);
    if (found != cache().constEnd())
        return found.value();
    QPixmap pixmap = prerenderedPixmap(resource, size, devicePixelRatio);
    if (!pixmap.isNull()) {
        // A bitmap built ahead of time counts as one rendering, as the header promises.
        ++renders();
        cache().insert(key, pixmap);
        return pixmap;
    }
    QSvgRenderer renderer(resource);
    // An unreadable resource or an empty size leaves the pixmap null; that null is cached below
    // all the same.
    if (renderer.isValid() && !size.isEmpty()) {
        pixmap = QPixmap(size * devicePixelRatio);
        pixmap.setDevicePixelRatio(devicePixelRatio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        // The painter takes up the pixmap's pixel ratio, so the logical rectangle fills every
        // device pixel.
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        ++renders();
    }
    // A missing picture is remembered too: asking again gives the same null.
    cache().insert(key, pixmap);
    return pixmap;
}

QIcon pictureIcon(const QString &resource, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(svgPixmap(resource, QSize(size, size), qApp->devicePixelRatio()));
    return icon;
}

int svgPixmapRenderCount()
{
    return renders();
}

} // namespace platform

// ---- pictures drawn at any size -----------------------------------------
namespace platform {

struct Picture::Data
{
    QImage bitmap;
    std::unique_ptr<QSvgRenderer> svg;
    // The SVG's lettering, drawn as text over the renderer's drawing.
    QList<ShapedText> lettering;
    QHash<quint64, QPixmap> rendered; // by size and pixel ratio
    int renders = 0;
};

Picture::Picture(const QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    // A null bitmap leaves m_data empty, so the picture is null.
    m_data = std::make_shared<Data>();
    m_data->bitmap = bitmap;
}

Picture Picture::fromSvg(const QString &source)
{
    Picture p;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return p;
    // When the lettering is not taken over, `drawing` is the whole picture and `runs` is empty, so
    // nothing is drawn twice.
    const PictureLettering parts = takeLettering(file.readAll());
    if (!parts.unsupported.isEmpty())
        qWarning("%s: lettering left to the SVG renderer (drawn as outlines): it uses %s", qPrintable(source),
                 qPrintable(parts.unsupported));
    auto renderer = std::make_unique<QSvgRenderer>(parts.drawing);
    // A drawing with no width or height of its own gives a null picture.
    if (!renderer->isValid() || renderer->defaultSize().isEmpty())
        return p;
    p.m_data = std::make_shared<Data>();
    p.m_data->svg = std::move(renderer);
    p.m_data->lettering = shapeLettering(parts.runs);
    return p;
}

bool Picture::isVector() const
{
    return m_data && m_data->svg;
}

QSize Picture::size() const
{
    if (!m_data)
        return QSize();
    return m_data->svg ? m_data->svg->defaultSize() : m_data->bitmap.size();
}

QImage Picture::image() const
{
    return m_data ? m_data->bitmap : QImage();
}

void Picture::draw(QPainter &painter, const QRectF &target) const
{
    if (!m_data || target.isEmpty())
        return;
    if (m_data->svg) {
        m_data->svg->render(&painter, target);
        if (m_data->lettering.isEmpty())
            return;
        // The renderer stretches its view box over the target; so does the
        // lettering.
        const QRectF box = m_data->svg->viewBoxF();
        painter.save();
        painter.translate(target.topLeft());
        painter.scale(target.width() / box.width(), target.height() / box.height());
        painter.translate(-box.topLeft());
        drawLettering(painter, m_data->lettering);
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_data->bitmap);
    painter.restore();
}

QPixmap Picture::pixmap(const QSize &size, qreal devicePixelRatio) const
{
    if (!m_data || size.isEmpty())
        return QPixmap();
    // Width from bit 40, height from bit 16, ratio times 100 in the low 16 bits: 32x32 at 1.5
    // packs 32<<40 | 32<<16 | 150.
    const quint64 key = (quint64(size.width()) << 40) | (quint64(size.height()) << 16)
                        | quint64(qRound(devicePixelRatio * 100) & 0xffff);
    if (const auto found = m_data->rendered.constFind(key); found != m_data->rendered.constEnd())
        return found.value();
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    ++m_data->renders;
    m_data->rendered.insert(key, pixmap);
    return pixmap;
}

int Picture::renderCount() const
{
    return m_data ? m_data->renders : 0;
}

} // namespace platform
