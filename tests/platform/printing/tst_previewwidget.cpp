// The preview's drawing: a page painted in tiles, in several passes as the
// view scrolls, shows exactly what the whole page rendered at once shows;
// only the part in sight is rendered; the images kept stay within their
// budget at any zoom.
#include "platform/forms/Geometry.h"
#include "platform/printing/PreviewWidget.h"
#include "platform/printing/PrintControl.h"
#include "platform/widgets/Pictures.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

namespace {

// Lines on fractional coordinates, text in several sizes and colours,
// round shapes: what shows a seam or a shifted pixel first.
const char kDrawing[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='300' viewBox='0 0 400 300'>"
    "<rect x='10.3' y='10.7' width='379.4' height='40.2' fill='#2f6b3a' stroke='#2f6b3a' stroke-width='0.6'/>"
    "<text x='20.5' y='36.2' font-family='Arial' font-size='15' font-weight='bold' fill='#fff'>EMERGENCY PLAN</text>"
    "<text x='20.2' y='70.4' font-family='Arial' font-size='6.2' fill='#444'>Organization and site of the works</text>"
    "<line x1='10.5' y1='80.1' x2='389.7' y2='83.3' stroke='#3c3c3c' stroke-width='0.5'/>"
    "<line x1='200.25' y1='90' x2='200.25' y2='290' stroke='#000' stroke-width='0.3'/>"
    "<circle cx='120.6' cy='190.4' r='77.7' fill='none' stroke='#1b3f8f' stroke-width='1.3'/>"
    "<text x='230' y='200' font-family='Arial' font-size='31' fill='#1b3f8f'>Riverside</text>"
    "</svg>";

} // namespace

class TestPreviewWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::shared_ptr<const QList<PrintPage>> pages;

    // The sheet of the shown page in the viewport, in device pixels.
    static QRect sheetInView(const PreviewWidget &view)
    {
        const QRect sheet = view.geometry().pages.first().second;
        const QRect r = twipsRect(sheet.left(), sheet.top(), sheet.width(), sheet.height())
                            .translated(-view.horizontalScrollBar()->value(), -view.verticalScrollBar()->value());
        const double dpr = view.devicePixelRatioF();
        return QRect(QPoint(int(std::lround(r.left() * dpr)), int(std::lround(r.top() * dpr))),
                     QPoint(int(std::lround((r.right() + 1) * dpr)) - 1, int(std::lround((r.bottom() + 1) * dpr)) - 1));
    }

    // The page rendered whole at a zoom, at once, straight through paint(),
    // in the view's device pixels.
    static QImage wholePage(const PreviewWidget &view, const PrintPage &page, double zoom)
    {
        const double dpr = view.devicePixelRatioF();
        const QSizeF logical(twipsToPixelsF(page.size.width() * zoom / 100),
                             twipsToPixelsF(page.size.height() * zoom / 100));
        QImage image((logical * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter, page, QRectF(QPointF(0, 0), logical));
        return image;
    }

    // A hidden view is laid out when it is first drawn.
    static void settle(PreviewWidget &view) { view.grab(); }

    // The viewport as shown against the whole page rendered at once, pixel
    // by pixel where the page is in sight: the same but for a shade on a
    // few edge pixels.
    static void compareWithWholePage(PreviewWidget &view, const QImage &whole, const QString &where)
    {
        const QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRect sheet = sheetInView(view);
        const QRect seen = sheet & QRect(QPoint(0, 0), shown.size()) & QRect(sheet.topLeft(), whole.size());
        QVERIFY2(!seen.isEmpty(), qPrintable(where));
        int worst = 0;
        qint64 differing = 0;
        for (int y = seen.top(); y <= seen.bottom(); ++y)
            for (int x = seen.left(); x <= seen.right(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = whole.pixel(x - sheet.left(), y - sheet.top());
                const int d = std::max(
                    {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                worst = std::max(worst, d);
                differing += d > 0;
            }
        // The rasteriser steps its edges from where a part starts, so an
        // anti-aliased edge pixel may come out a shade apart (at most 3 of
        // 255 seen, on well under 1 % of the pixels); a tile out of place
        // or missing differs by far more.
        QVERIFY2(worst <= 4 && differing * 100 <= qint64(seen.width()) * seen.height(),
                 qPrintable(QStringLiteral("%1: %2 pixels differ, by up to %3").arg(where).arg(differing).arg(worst)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const QString svg = dir.filePath(QStringLiteral("drawing.svg"));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kDrawing);
        file.close();
        const Picture drawing = Picture::fromSvg(svg);
        QVERIFY(drawing.isVector());

        PrintControl vs;
        vs.startDoc();
        vs.addTable(QStringLiteral("^+2250|<+5000;"),
                    {{QStringLiteral("Fenwold Inc"), QStringLiteral("Plan No. EP-03")}}, QColor(220, 230, 220));
        vs.renderRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\pard\\plain\\f0\\fs24 "
                     "Emergency planning defines the response to accidents and emergency situations and the "
                     "measures that prevent or mitigate their environmental impact.\\par "
                     "\\b\\fs40 A heading in large type\\par }");
        vs.drawPicture(drawing, QRectF(1440, 6000, 8000, 6000));
        vs.newPage();
        vs.drawPicture(drawing, QRectF(1440, 1440, 9000, 6750));
        vs.endDoc();
        pages = vs.pages();
        QCOMPARE(pages->size(), 2);
    }

    // Scrolled over the page in uneven steps, so that its tiles come from
    // many passes, the view shows what the whole page rendered at once
    // shows: at whole, high and fractional zooms, no seam and no shifted
    // pixel.
    void tilesShowTheWholePage_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("100 %") << 100.0;
        QTest::newRow("400 %") << 400.0;
        QTest::newRow("37.5 %") << 37.5;
        QTest::newRow("133.3 %") << 133.3;
        QTest::newRow("71.7 %") << 71.7;
    }
    void tilesShowTheWholePage()
    {
        QFETCH(double, zoom);
        PreviewWidget view;
        view.resize(430, 310);
        view.setPages(pages);
        view.setZoom(zoom);
        settle(view);
        for (int page : {1, 2}) {
            view.setShownPage(page);
            const QImage whole = wholePage(view, pages->at(page - 1), zoom);
            QScrollBar *h = view.horizontalScrollBar();
            QScrollBar *v = view.verticalScrollBar();
            const int steps = 5;
            for (int i = 0; i <= steps; ++i) {
                // Down the page on a slant, then back up on another.
                v->setValue(v->maximum() * i / steps);
                h->setValue(h->maximum() * (i % 3) / 2);
                compareWithWholePage(view, whole, QStringLiteral("page %1 step %2").arg(page).arg(i));
                if (QTest::currentTestFailed())
                    return;
                h->setValue(h->maximum() * (steps - i) / steps + 37);
                v->setValue(v->maximum() * (steps - i) / steps - 53);
                compareWithWholePage(view, whole, QStringLiteral("page %1 back %2").arg(page).arg(i));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // At 400 % a page turn renders the part in sight (in one pass), not the
    // sheet; a view moved on a slant renders the L that comes in, in two;
    // shown again, nothing is rendered.
    void rendersOnlyWhatIsInSight()
    {
        PreviewWidget view;
        view.resize(600, 450);
        view.setPages(pages);
        view.setShownPage(2);
        settle(view);
        view.setZoom(400);
        const QSize sight = view.viewport()->size() * view.devicePixelRatioF();
        const qint64 inSight = qint64(sight.width() + 2 * kPreviewTile) * (sight.height() + 2 * kPreviewTile);
        const QSize whole = view.pageImage(0).size();
        const qint64 wholePixels = qint64(whole.width()) * whole.height();
        const qint64 pixelsBefore = view.renderedPixels();

        for (int page : {1, 2}) {
            view.setShownPage(page);
            const int renders = view.renderCount();
            const qint64 pixels = view.renderedPixels();
            view.viewport()->grab();
            QCOMPARE(view.renderCount(), renders + 1);
            QVERIFY(view.renderedPixels() - pixels <= inSight);
            QVERIFY(view.renderedPixels() - pixels < wholePixels / 10);
        }
        const int renders = view.renderCount();
        view.viewport()->grab();
        QCOMPARE(view.renderCount(), renders);

        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + 300);
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 300);
        view.viewport()->grab();
        QCOMPARE(view.renderCount(), renders + 2);
        QVERIFY(view.renderedPixels() - pixelsBefore < 3 * inSight);
    }

    // Each wheel step down the shown page paints only what comes in: at
    // most one pass, of at most a band of tiles as wide as the page.
    void scrollingPaintsTheStrip()
    {
        PreviewWidget view;
        view.resize(600, 450);
        view.setPages(pages);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.renderCount() > 0);
        const qint64 band = qint64(view.pageImage(0).width()) * 2 * kPreviewTile;
        QScrollBar *v = view.verticalScrollBar();
        const int start = view.renderCount();
        while (v->value() < v->maximum()) {
            const int renders = view.renderCount();
            const qint64 pixels = view.renderedPixels();
            v->setValue(v->value() + 48);
            QCoreApplication::processEvents();
            QVERIFY(view.renderCount() <= renders + 1);
            QVERIFY(view.renderedPixels() - pixels <= band);
        }
        QVERIFY(view.renderCount() - start >= v->maximum() / kPreviewTile - 1);
    }

    // Every tile of a page at 400 %, seen in turn, is far more than the
    // budget; what is kept stays within it. Walked back, the view is whole
    // where tiles kept long ago meet tiles that must be rendered again.
    void imagesStayWithinTheBudget()
    {
        PreviewWidget view;
        view.resize(900, 700);
        view.setPages(pages);
        view.setZoom(400);
        settle(view);
        const QImage whole = wholePage(view, pages->first(), 400);
        QScrollBar *h = view.horizontalScrollBar();
        QScrollBar *v = view.verticalScrollBar();
        QList<QPoint> walk;
        for (int y = 0; y <= v->maximum() + v->pageStep(); y += v->pageStep())
            for (int x = 0; x <= h->maximum() + h->pageStep(); x += h->pageStep())
                walk << QPoint(x, y);
        const qint64 start = view.renderedPixels();
        for (const QPoint &at : walk) {
            h->setValue(at.x());
            v->setValue(at.y());
            view.viewport()->grab();
            QVERIFY(view.imageBytes() <= kPreviewImageBudget);
        }
        QVERIFY((view.renderedPixels() - start) * 4 > kPreviewImageBudget);
        QVERIFY(view.imageBytes() > kPreviewImageBudget / 2);
        for (auto at = walk.crbegin(); at != walk.crend(); ++at) {
            h->setValue(at->x());
            v->setValue(at->y());
            compareWithWholePage(view, whole, QStringLiteral("back at %1,%2").arg(at->x()).arg(at->y()));
            if (QTest::currentTestFailed())
                return;
            QVERIFY(view.imageBytes() <= kPreviewImageBudget);
        }
    }
};

QTEST_MAIN(TestPreviewWidget)
#include "tst_previewwidget.moc"
