// Renders an SVG picture at build time, at a given pixel size, as the program
// would draw it on the screen (the same renderer, the same fonts), so that a
// window can show the bitmap instead of laying out the drawing's text at
// every start.
//   render_picture <in.svg> <out> <width> <height> [#rrggbb background]
// An output ending in ".png" is a PNG; any other is the raw pixels the
// program shows without decoding (platform/widgets/Pictures.cpp): a 16-byte
// header ("MRLP", then width, height and QImage format as 32-bit native
// integers) and the rows of 32-bit pixels, opaque pixels when a background
// was given, premultiplied ARGB otherwise.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: render_picture in.svg out width height [#rrggbb]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QSize size(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt());
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || size.isEmpty()) {
        std::fprintf(stderr, "render_picture: cannot render %s\n", argv[1]);
        return 1;
    }
    const bool opaque = argc > 5;
    // Drawn as the program draws it: into a pixmap, filled first.
    QPixmap pixmap(size);
    pixmap.fill(opaque ? QColor(QString::fromLocal8Bit(argv[5])) : QColor(Qt::transparent));
    {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QDir().mkpath(QFileInfo(out).absolutePath());
    bool written = false;
    if (out.endsWith(QLatin1String(".png"))) {
        written = pixmap.save(out, "PNG");
    } else {
        const QImage image = pixmap.toImage().convertToFormat(opaque ? QImage::Format_RGB32
                                                                     : QImage::Format_ARGB32_Premultiplied);
        QFile file(out);
        const qint32 header[4] = {0x504c524d, image.width(), image.height(), qint32(image.format())};
        written = file.open(QIODevice::WriteOnly)
                  && file.write(reinterpret_cast<const char *>(header), sizeof header) == qint64(sizeof header);
        for (int y = 0; written && y < image.height(); ++y)
            written = file.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4)
                      == image.width() * 4;
    }
    if (!written) {
        std::fprintf(stderr, "render_picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
