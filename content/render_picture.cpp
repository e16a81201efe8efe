// Renders an SVG picture to a PNG of the given pixel size at build time, as
// the program would draw it on the screen (the same renderer, the same fonts),
// so that a window can show the bitmap instead of laying out the drawing's
// text at every start.
//   render_picture <in.svg> <out.png> <width> <height> [#rrggbb background]

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: render_picture in.svg out.png width height [#rrggbb]\n");
        return 2;
    }
    const QSize size(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt());
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || size.isEmpty()) {
        std::fprintf(stderr, "render_picture: cannot render %s\n", argv[1]);
        return 1;
    }
    QPixmap pixmap(size);
    pixmap.fill(argc > 5 ? QColor(QString::fromLocal8Bit(argv[5])) : QColor(Qt::transparent));
    {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (!pixmap.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render_picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
