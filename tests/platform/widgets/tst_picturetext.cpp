// The record forms' lettering drawn as text: what is taken out of a picture,
// what leaves a picture to the SVG renderer whole, and that every record
// looks as the renderer alone drew it.
#include "platform/widgets/PictureText.h"
#include "platform/widgets/Pictures.h"

#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include <algorithm>

using namespace platform;

namespace {
QByteArray svgWith(const QByteArray &body, const QByteArray &rootAttributes = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
           "height=\"50\" viewBox=\"0 0 100 50\""
           + rootAttributes + ">\n" + body + "\n</svg>\n";
}

QStringList recordPictures()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/content/pictures/records"), {QStringLiteral("*.svg")}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The picture drawn on white at that zoom, by the renderer alone or as the
// program draws it.
QImage drawn(const QString &file, double zoom, bool byRenderer)
{
    QSvgRenderer renderer(file);
    const QSize size = (QSizeF(renderer.defaultSize()) * zoom).toSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (byRenderer)
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    else
        Picture::fromSvg(file).draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The largest difference of grey between the two images over any square of
// `block` pixels: a shade of anti-aliasing at a letter's edge averages out,
// a letter moved, resized, thickened or left out does not.
int worstBlockDifference(const QImage &a, const QImage &b, int block)
{
    int worst = 0;
    for (int by = 0; by + block <= a.height(); by += block)
        for (int bx = 0; bx + block <= a.width(); bx += block) {
            int sum = 0;
            for (int y = by; y < by + block; ++y) {
                const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
                const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
                for (int x = bx; x < bx + block; ++x)
                    sum += qGray(ra[x]) - qGray(rb[x]);
            }
            worst = std::max(worst, std::abs(sum) / (block * block));
        }
    return worst;
}
} // namespace

class tst_picturetext : public QObject
{
    Q_OBJECT
private slots:
    // Each text element as the picture shows it, taken out of the drawing;
    // the rest of the drawing left as it was, byte for byte.
    void letteringIsTakenOutOfTheDrawing()
    {
        const QByteArray rect = "<rect x=\"1\" y=\"2\" width=\"30\" height=\"10\" fill=\"#2f6b3a\"/>";
        const QByteArray line = "<line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"9\" stroke=\"#000\"/>";
        const PictureLettering parts = takeLettering(
            svgWith(rect
                    + "\n<text x=\"26.0\" y=\"36.5\" font-family=\"Arial\" font-size=\"7.6\">  Plan\n  No.&amp;  1 "
                      "</text>\n"
                    + line
                    + "\n<text x=\"90\" y=\"20\" font-family=\"Times New Roman\" font-size=\"15\" font-weight=\"bold\" "
                      "font-style=\"italic\" text-anchor=\"end\" fill=\"#fff\">Record</text>\n<text x=\"50\" y=\"40\" "
                      "font-family=\"Arial\" font-size=\"6.2\" text-anchor=\"middle\" fill=\"#1b3f8f\">Page<!-- one "
                      "--> 1</text>"));
        QCOMPARE(parts.unsupported, QString());
        QCOMPARE(parts.drawing, svgWith(rect + "\n\n" + line + "\n\n"));
        QCOMPARE(parts.runs.size(), 3);
        const PictureTextRun &plain = parts.runs.at(0);
        QCOMPARE(plain.text, QStringLiteral("Plan No.& 1"));
        QCOMPARE(plain.origin, QPointF(26, 36.5));
        QCOMPARE(plain.family, QStringLiteral("Arial"));
        QCOMPARE(plain.size, 7.6);
        QVERIFY(!plain.bold && !plain.italic);
        QCOMPARE(plain.anchor, Qt::AlignLeft);
        QCOMPARE(plain.colour, QColor(Qt::black));
        const PictureTextRun &heading = parts.runs.at(1);
        QCOMPARE(heading.family, QStringLiteral("Times New Roman"));
        QVERIFY(heading.bold && heading.italic);
        QCOMPARE(heading.anchor, Qt::AlignRight);
        QCOMPARE(heading.colour, QColor(Qt::white));
        QCOMPARE(parts.runs.at(2).text, QStringLiteral("Page 1"));
        QCOMPARE(parts.runs.at(2).anchor, Qt::AlignHCenter);
        QCOMPARE(parts.runs.at(2).colour, QColor(0x1b, 0x3f, 0x8f));
    }

    // Whatever could change how the lettering looks and is not drawn here:
    // the picture stays whole, for the renderer, and says why.
    void anythingElseLeavesThePictureWhole_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("rootAttributes");
        const QByteArray text = "<text x=\"1\" y=\"9\" font-family=\"Arial\" font-size=\"8\"";
        QTest::newRow("tspan") << text + "><tspan font-weight=\"bold\">A</tspan></text>" << QByteArray();
        QTest::newRow("group") << "<g font-size=\"20\">" + text + ">A</text></g>" << QByteArray();
        QTest::newRow("group with shapes")
            << QByteArray("<g transform=\"scale(2)\"><rect width=\"1\" height=\"1\"/></g>") << QByteArray();
        QTest::newRow("transform") << text + " transform=\"rotate(90)\">A</text>" << QByteArray();
        QTest::newRow("style attribute") << text + " style=\"font-size:20px\">A</text>" << QByteArray();
        QTest::newRow("class") << text + " class=\"big\">A</text>" << QByteArray();
        QTest::newRow("style sheet") << "<style>text{font-size:20px}</style>" + text + ">A</text>" << QByteArray();
        QTest::newRow("use") << QByteArray("<use href=\"#a\"/>") << QByteArray();
        QTest::newRow("xml:space") << text + " xml:space=\"preserve\">A  B</text>" << QByteArray();
        QTest::newRow("dx") << text + " dx=\"3\">A</text>" << QByteArray();
        QTest::newRow("x list") << QByteArray("<text x=\"1 5\" y=\"9\" font-family=\"Arial\" font-size=\"8\">AB</text>")
                                << QByteArray();
        QTest::newRow("size in points") << QByteArray(
            "<text x=\"1\" y=\"9\" font-family=\"Arial\" font-size=\"8pt\">A</text>")
                                        << QByteArray();
        QTest::newRow("family list") << QByteArray(
            "<text x=\"1\" y=\"9\" font-family=\"Arial, sans-serif\" font-size=\"8\">A</text>")
                                     << QByteArray();
        QTest::newRow("no size") << QByteArray("<text x=\"1\" y=\"9\" font-family=\"Arial\">A</text>") << QByteArray();
        QTest::newRow("weight by number") << text + " font-weight=\"600\">A</text>" << QByteArray();
        QTest::newRow("oblique") << text + " font-style=\"oblique\">A</text>" << QByteArray();
        QTest::newRow("anchor inherited") << text + " text-anchor=\"inherit\">A</text>" << QByteArray();
        QTest::newRow("named colour") << text + " fill=\"navy\">A</text>" << QByteArray();
        QTest::newRow("no fill") << text + " fill=\"none\">A</text>" << QByteArray();
        QTest::newRow("root font") << text + ">A</text>" << QByteArray(" font-size=\"20\"");
        QTest::newRow("root aspect ratio") << text + ">A</text>" << QByteArray(" preserveAspectRatio=\"none\"");
        QTest::newRow("not well formed") << text + ">A</txet>" << QByteArray();
    }
    void anythingElseLeavesThePictureWhole()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, rootAttributes);
        const QByteArray svg = svgWith(body, rootAttributes);
        const PictureLettering parts = takeLettering(svg);
        QVERIFY(!parts.unsupported.isEmpty());
        QCOMPARE(parts.drawing, svg);
        QVERIFY(parts.runs.isEmpty());
    }

    // Every record form's lettering is taken over whole: a form edited to
    // use anything more would print as outlines again.
    void everyRecordFormsLetteringIsTakenOver()
    {
        const QStringList files = recordPictures();
        QVERIFY(files.size() >= 6);
        for (const QString &file : files) {
            const QByteArray svg = contents(file);
            const PictureLettering parts = takeLettering(svg);
            QVERIFY2(parts.unsupported.isEmpty(), qPrintable(file + QStringLiteral(": ") + parts.unsupported));
            QCOMPARE(parts.runs.size(), svg.count("<text"));
            QVERIFY(!parts.drawing.contains("<text"));
        }
    }

    // Drawn with the lettering as text, every record looks as the renderer
    // alone drew it, at 100 % and at 400 %.
    void recordFormsLookAsTheRendererDrewThem()
    {
        for (const QString &file : recordPictures())
            for (const double zoom : {1.0, 4.0}) {
                const QImage before = drawn(file, zoom, true);
                const QImage after = drawn(file, zoom, false);
                // In squares of 4 pixels at 100 %, lettering that is not
                // bold, anchored, sized or coloured as the picture asks
                // differs by over 100, a line left out by over 45, as drawn
                // by up to 27; in squares of 16 at 400 %, letters half a
                // unit to the side differ by 28 or more, as drawn by 6.
                const int worst = worstBlockDifference(before, after, int(4 * zoom));
                QVERIFY2(worst <= (zoom == 1 ? 40 : 15),
                         qPrintable(QStringLiteral("%1 at %2x: %3").arg(file).arg(zoom).arg(worst)));
            }
    }
};

QTEST_MAIN(tst_picturetext)
#include "tst_picturetext.moc"
