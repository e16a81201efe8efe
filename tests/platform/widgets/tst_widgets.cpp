// The shared controls: ribbon tabs, hover buttons, captioned panel, gradient
// background and the cached SVG pictures.
#include "platform/widgets/CaptionedPanel.h"
#include "platform/widgets/GradientWidget.h"
#include "platform/widgets/HoverButton.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/RibbonTabGroup.h"
#include "platform/widgets/ScrollContainer.h"
#include "platform/widgets/WidgetFonts.h"

#include "platform/forms/Geometry.h"
#include "platform/rtf/RtfReader.h"

#include <QDirIterator>
#include <QEnterEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>

using namespace platform;

namespace {
// Three tabs in a group, and every state change they report, as "index:value".
struct Tabs
{
    QWidget window;
    RibbonTabGroup group;
    QList<RibbonButton *> tabs;
    QStringList reports;

    Tabs()
    {
        for (int i = 1; i <= 3; ++i) {
            auto *tab = new RibbonButton(&window);
            tab->setCaption(QStringLiteral("Tab %1").arg(i));
            tab->setGeometry(10 + (i - 1) * 100, 10, 90, 60);
            group.addTab(i, tab);
            tabs << tab;
        }
        QObject::connect(&group, &RibbonTabGroup::Click, &group, [this](int index, bool value) {
            // What the handler sees of the group at the moment of the report.
            reports << QStringLiteral("%1:%2 down=%3").arg(index).arg(value).arg(downTabs());
        });
    }
    QString downTabs() const
    {
        QStringList down;
        for (int i = 0; i < tabs.size(); ++i)
            if (tabs[i]->Value())
                down << QString::number(i + 1);
        return down.join(',');
    }
};

QColor pixel(QWidget &w, int x, int y)
{
    return w.grab().toImage().pixelColor(x, y);
}
} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void tabPresses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QString>("down");
        const QStringList oneToThree{"1:0 down=", "3:1 down=3"};
        QTest::newRow("mouse click on an up tab") << "click" << 3 << oneToThree << "3";
        QTest::newRow("Value set True") << "value" << 3 << oneToThree << "3";
        QTest::newRow("group press") << "press" << 3 << oneToThree << "3";
        QTest::newRow("click on the tab already down") << "click" << 1 << QStringList{} << "1";
        QTest::newRow("Value True on the tab already down") << "value" << 1 << QStringList{} << "1";
        QTest::newRow("Value False on the tab down") << "release" << 1 << QStringList{} << "1";
        QTest::newRow("Value False on an up tab") << "release" << 2 << QStringList{} << "1";
        QTest::newRow("unknown index") << "press" << 9 << QStringList{} << "1";
    }
    void tabPresses()
    {
        QFETCH(QString, how);
        QFETCH(int, index);
        QFETCH(QStringList, reports);
        QFETCH(QString, down);
        Tabs t;
        t.window.show();
        QCOMPARE(t.downTabs(), QString("1")); // the first tab added starts down
        if (how == "click")
            QTest::mouseClick(t.tabs[index - 1], Qt::LeftButton);
        else if (how == "value")
            t.tabs[index - 1]->setValue(true);
        else if (how == "release")
            t.tabs[index - 1]->setValue(false);
        else
            t.group.press(index);
        // The release is reported first, with no tab down; then the press.
        QCOMPARE(t.reports, reports);
        QCOMPARE(t.downTabs(), down);
        QCOMPARE(t.group.pressedIndex(), down.toInt());
    }

    // A button's picture (the red dot) and its caption never overlap, also
    // where the caption wraps onto a line beside the picture.
    void hoverButtonCaptionLeavesThePictureClear_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("two lines") << "Emergency Plan Ideas";
        QTest::newRow("one line") << "3 Phase Plan";
        QTest::newRow("three lines") << "Management System Requirements";
    }
    void hoverButtonCaptionLeavesThePictureClear()
    {
        QFETCH(QString, caption);
        QWidget window;
        auto *button = new HoverCommandButton(&window);
        button->setGeometry(10, 10, 93, 41);
        button->setFont(sansSerifFont(8.25, false));
        button->setCaption(caption);
        QPixmap dot(16, 16);
        dot.fill(Qt::red);
        button->setPicture(dot);
        window.show();
        const QImage face = button->grab().toImage();
        const QRect picture = QRect(QPoint(0, 0), dot.size()).translated(3, 3);
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            for (int x = picture.left(); x <= picture.right(); ++x)
                QCOMPARE(face.pixelColor(x, y), QColor(Qt::red));
        // The caption is still drawn.
        int dark = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                dark += face.pixelColor(x, y).lightness() < 100;
        QVERIFY(dark > 20);
    }

    // The controls' face, asked for by its installed family alone, is the
    // one Qt gives the whole list of its faces.
    void controlsFaceIsTheOneItsWholeListGets()
    {
        for (bool bold : {false, true}) {
            QFont whole;
            whole.setFamilies(
                {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
            whole.setPointSizeF(8.25);
            whole.setBold(bold);
            const QFontInfo expected(whole);
            const QFontInfo actual(sansSerifFont(8.25, bold));
            QCOMPARE(actual.family(), expected.family());
            QCOMPARE(actual.styleName(), expected.styleName());
            QCOMPARE(actual.pixelSize(), expected.pixelSize());
        }
    }

    // Document text in the face and size of the controls is drawn by the
    // controls' own font engine, and by a caption's in the designed face: each further engine costs a fontconfig
    // match and renders its glyphs again, on the way to the first windows.
    void documentTextInTheControlsFaceSharesTheirFontEngine()
    {
        for (bool bold : {false, true}) {
            QTextDocument doc;
            QVERIFY(RtfReader::read(QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs17")
                                        + (bold ? "\\b" : "") + " Text\\par}",
                                    &doc));
            const QFont text = QTextCursor(&doc).block().begin().fragment().charFormat().font();
            const QFont controls = sansSerifFont(8.25, bold);
            const QFontInfo textFace(text), controlsFace(controls);
            if (textFace.family() != controlsFace.family() || textFace.pixelSize() != controlsFace.pixelSize())
                QSKIP("This desktop draws Arial in a face of its own, not the controls' one.");
            QVERIFY(QRawFont::fromFont(text) == QRawFont::fromFont(controls));
            // So are a window's own captions in the designed face.
            QVERIFY(QRawFont::fromFont(arialFont(8.5, bold)) == QRawFont::fromFont(text));
        }
    }

    void hoverButtonReportsEnterLeaveAndClick()
    {
        QWidget window;
        auto *button = new HoverCommandButton(&window);
        button->setGeometry(10, 10, 93, 41);
        button->setCaption(QStringLiteral("Core Procedures"));
        button->setTag(QStringLiteral("406"));
        window.show();
        QSignalSpy enter(button, &HoverButton::mouseEnter);
        QSignalSpy leave(button, &HoverButton::mouseExit);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QEnterEvent in(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
        QCoreApplication::sendEvent(button, &in);
        QEvent out(QEvent::Leave);
        QCoreApplication::sendEvent(button, &out);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(leave.count(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(button->Tag(), QString("406"));
        // The caption colour starts as the system's button text and is drawn.
        QCOMPARE(button->ForeColor(), button->palette().color(QPalette::ButtonText));
        button->setForeColor(QColor(0, 0, 255));
        const QImage face = button->grab().toImage();
        bool blue = false;
        for (int y = 0; y < face.height() && !blue; ++y)
            for (int x = 0; x < face.width() && !blue; ++x) {
                const QColor c = face.pixelColor(x, y);
                blue = c.blue() > 200 && c.red() < 100 && c.green() < 100;
            }
        QVERIFY(blue);
    }

    // The style keeps a drawn face under its palette's key. Buttons under a
    // parent with a palette of its own each hold their own copy of it; alike
    // faces must still reach the style under one key, and a face in other
    // colours under another.
    void alikeFacesReachTheStyleUnderOnePaletteKey()
    {
        struct Recorder : QProxyStyle
        {
            mutable QList<qint64> keys;
            void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const override
            {
                if (element == CE_PushButtonBevel)
                    keys << option->palette.cacheKey();
                QProxyStyle::drawControl(element, option, painter, widget);
            }
        };
        Recorder style;
        QWidget parent;
        QPalette own = parent.palette();
        own.setColor(QPalette::Window, QColor(0, 0x6F, 0x8B));
        parent.setPalette(own);
        QList<HoverButton *> buttons{new HoverCommandButton(&parent), new HoverCommandButton(&parent),
                                     new RibbonButton(&parent)};
        auto *other = new HoverCommandButton(&parent);
        QPalette red = other->palette();
        red.setColor(QPalette::Button, Qt::red);
        other->setPalette(red);
        buttons << other;
        QCOMPARE_NE(buttons[0]->palette().cacheKey(), buttons[1]->palette().cacheKey());
        for (HoverButton *b : buttons) {
            b->setStyle(&style);
            b->resize(90, 60);
            b->grab();
        }
        QCOMPARE(style.keys.size(), 4);
        QCOMPARE(style.keys[1], style.keys[0]);
        QCOMPARE(style.keys[2], style.keys[0]);
        QCOMPARE_NE(style.keys[3], style.keys[0]);
        // The face in other colours shows them.
        const QColor face = buttons[3]->grab().toImage().pixelColor(45, 30);
        QVERIFY2(face.red() > 200 && face.red() - face.green() > 100, qPrintable(face.name()));
    }

    void gradientStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QPoint>("begin");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("1: left to right") << 1 << QPoint(0, 50) << QPoint(199, 50);
        QTest::newRow("default: top to bottom") << 0 << QPoint(100, 0) << QPoint(100, 99);
    }
    void gradientStyles()
    {
        QFETCH(int, style);
        QFETCH(QPoint, begin);
        QFETCH(QPoint, end);
        GradientWidget g;
        g.resize(200, 100);
        g.setColorBeg(0x00F2F0E5); // red 229, green 240, blue 242
        g.setColorEnd(0x008B6F00); // red 0, green 111, blue 139
        g.setGradient(style);
        const QImage image = g.grab().toImage();
        auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
        };
        QVERIFY(near(image.pixelColor(begin), QColor(229, 240, 242)));
        QVERIFY(near(image.pixelColor(end), QColor(0, 111, 139)));
        // Across the other direction the colour does not change.
        const QPoint across = style == 1 ? QPoint(begin.x(), 0) : QPoint(0, begin.y());
        QCOMPARE(image.pixelColor(across), image.pixelColor(begin));
    }

    // The gradient is filled in bands; the bands must meet without a seam,
    // at any pixel ratio and when only part of the widget is repainted.
    void gradientDrawnInBandsEqualsOneFill_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("exposed");
        const QRect whole(0, 0, 120, 300);
        const QRect part(0, 37, 120, 150);
        for (const qreal ratio : {1.0, 1.25, 2.0})
            for (const int style : {0, 1}) {
                QTest::addRow("style %d, ratio %.2f, whole", style, ratio) << style << ratio << whole;
                QTest::addRow("style %d, ratio %.2f, part", style, ratio) << style << ratio << part;
            }
    }
    void gradientDrawnInBandsEqualsOneFill()
    {
        QFETCH(int, style);
        QFETCH(qreal, ratio);
        QFETCH(QRect, exposed);
        GradientWidget g;
        g.resize(120, 300);
        g.setColorBeg(0x00F2F0E5);
        g.setColorEnd(0x008B6F00);
        g.setGradient(style);
        const auto canvas = [&] {
            QImage image((QSizeF(g.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            return image;
        };
        QImage drawn = canvas();
        g.render(&drawn, exposed.topLeft(), QRegion(exposed), QWidget::DrawChildren);

        QImage expected = canvas();
        {
            QPainter p(&expected);
            const QRectF r = g.rect();
            QLinearGradient gradient = style == GradientWidget::Horizontal
                                           ? QLinearGradient(r.topLeft(), r.topRight())
                                           : QLinearGradient(r.topLeft(), r.bottomLeft());
            gradient.setColorAt(0, g.colorBeg());
            gradient.setColorAt(1, g.colorEnd());
            p.setClipRect(exposed);
            p.fillRect(r, gradient);
        }
        QCOMPARE(drawn, expected);
    }

    void gradientHoldsControlsAndReportsClicks()
    {
        GradientWidget g;
        g.resize(200, 100);
        auto *child = new QWidget(&g);
        child->setAutoFillBackground(true);
        QPalette pal = child->palette();
        pal.setColor(QPalette::Window, Qt::red);
        child->setPalette(pal);
        child->setGeometry(20, 20, 10, 10);
        g.show();
        QCOMPARE(pixel(g, 25, 25), QColor(Qt::red));
        QSignalSpy clicked(&g, &GradientWidget::clicked);
        QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(150, 50));
        QCOMPARE(clicked.count(), 1);
    }

    void panelAlignedToTopFollowsItsParent()
    {
        QWidget parent;
        parent.resize(300, 200);
        auto *panel = new CaptionedPanel(&parent);
        panel->resize(50, 25);
        panel->move(40, 60);
        panel->setAlignTop(true);
        QCOMPARE(panel->geometry(), QRect(0, 0, 300, 25));
        parent.show();
        parent.resize(500, 200);
        QCOMPARE(panel->geometry(), QRect(0, 0, 500, 25));
    }

    void panelPictureKeepsItsCornerWhenWiderThanThePanel()
    {
        // A picture wider than the panel, aligned right: its right end shows.
        QPixmap strip(400, 10);
        strip.fill(Qt::yellow);
        {
            QPainter p(&strip);
            p.fillRect(390, 0, 10, 10, Qt::green);
        }
        CaptionedPanel panel;
        panel.resize(100, 50);
        panel.setBackColor(Qt::white);
        panel.setPicture(strip, Qt::AlignRight | Qt::AlignBottom);
        QCOMPARE(pixel(panel, 95, 45), QColor(Qt::green));
        QCOMPARE(pixel(panel, 5, 45), QColor(Qt::yellow));
        QCOMPARE(pixel(panel, 50, 10), QColor(Qt::white));
    }

    void svgPicturesAreRenderedOnce()
    {
        const QString arrow = QStringLiteral(":/content/pictures/hub/arrow-right.svg");
        const int before = svgPixmapRenderCount();
        const QPixmap first = svgPixmap(arrow, QSize(40, 11));
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), QSize(40, 11));
        const QPixmap again = svgPixmap(arrow, QSize(40, 11));
        QCOMPARE(again.cacheKey(), first.cacheKey());
        QCOMPARE(svgPixmapRenderCount(), before + 1);
        // Another size is another rendering; a missing picture is none.
        QCOMPARE(svgPixmap(arrow, QSize(80, 22)).size(), QSize(80, 22));
        QVERIFY(svgPixmap(QStringLiteral(":/no/such.svg"), QSize(8, 8)).isNull());
    }

    // A picture renders once per size and pixel ratio, whichever copy asks;
    // the copies share it, so one handed on outlives the one that made it.
    // The bitmaps made at build time stand in for their drawings: each one
    // must be what drawing its SVG at that size gives now (a picture edited
    // since, or listed at a wrong size, would show something else).
    void prerenderedPicturesMatchTheirDrawings()
    {
        QDirIterator it(QStringLiteral(":/content/rendered"), QDir::Files, QDirIterator::Subdirectories);
        const QRegularExpression name(QStringLiteral("^:/content/rendered/(.+)-(\\d+)x(\\d+)\\.pixels$"));
        int checked = 0;
        while (it.hasNext()) {
            const QString file = it.next();
            const QRegularExpressionMatch m = name.match(file);
            QVERIFY2(m.hasMatch(), qPrintable(file));
            const QString svg = QStringLiteral(":/content/pictures/%1.svg").arg(m.captured(1));
            const QSize size(m.captured(2).toInt(), m.captured(3).toInt());
            const QPixmap made = prerenderedPixmap(svg, size);
            QVERIFY2(!made.isNull(), qPrintable(file));
            QCOMPARE(made.size(), size);
            // A picture asked for at twice the pixel ratio is the same bitmap.
            if (size.width() % 2 == 0 && size.height() % 2 == 0) {
                const QPixmap twice = prerenderedPixmap(svg, size / 2, 2.0);
                if (!twice.isNull())
                    QCOMPARE(twice.devicePixelRatio(), 2.0);
            }
            QPixmap drawn(size);
            drawn.fill(Qt::transparent);
            {
                QPainter p(&drawn);
                QSvgRenderer(svg).render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
            }
            const QImage a = made.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage b = drawn.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            int worst = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                }
            // Font hinting may differ by a shade between machines; a changed
            // drawing differs by far more.
            QVERIFY2(worst <= 8, qPrintable(QStringLiteral("%1 differs by %2").arg(file).arg(worst)));
            ++checked;
        }
        QVERIFY(checked > 0);
        // No bitmap for another size: the drawing is drawn instead.
        QVERIFY(prerenderedPixmap(QStringLiteral(":/content/pictures/welcome/welcome.svg"), QSize(300, 200)).isNull());
        QVERIFY(prerenderedPixmap(QStringLiteral(":/no/such.svg"), QSize(8, 8)).isNull());
    }

    void pictureRendersOncePerSizeAndOutlivesItsMaker()
    {
        Picture copy;
        {
            const Picture made = Picture::fromSvg(QStringLiteral(":/content/pictures/records/r1e1-blank.svg"));
            QVERIFY(made.isVector());
            QCOMPARE(made.size(), QSize(760, 582));
            copy = made;
            QCOMPARE(made.pixmap(QSize(760, 582)).size(), QSize(760, 582));
        }
        const QPixmap again = copy.pixmap(QSize(760, 582));
        QCOMPARE(copy.renderCount(), 1);
        QCOMPARE(copy.pixmap(QSize(760, 582), 2.0).size(), QSize(1520, 1164));
        QCOMPARE(copy.renderCount(), 2);
        QVERIFY(again.toImage().pixelColor(380, 300).isValid());
        QVERIFY(Picture::fromSvg(QStringLiteral(":/no/such.svg")).isNull());
        // A bitmap is a picture too, drawn as it is.
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        const Picture bitmap(red);
        QVERIFY(!bitmap.isVector());
        QCOMPARE(bitmap.image().pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(Picture(QImage()).isNull());
    }

    // The container scrolls over the area it is given in twips, whatever it
    // holds, never less than the part in sight; position 0 is back to the
    // start.
    void scrollContainerScrollsOverItsGivenArea()
    {
        ScrollContainer box;
        box.resize(300, 200);
        box.show();
        box.setScrollWidth(pixelsToTwips(250));
        box.setScrollHeight(pixelsToTwips(1000));
        QCOMPARE(box.ScrollHeight(), 15000);
        QCoreApplication::processEvents();
        QCOMPARE(box.canvas()->height(), 1000);
        // Narrower than the part in sight: no sideways scrolling.
        QCOMPARE(box.canvas()->width(), box.viewport()->width());
        QCOMPARE(box.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(box.verticalScrollBar()->maximum(), 1000 - box.viewport()->height());
        // A held box further down changes nothing.
        auto *far = new PictureBox(box.canvas());
        far->setPictures({}, QSize(20, 20));
        far->move(0, 3000);
        QCOMPARE(box.verticalScrollBar()->maximum(), 1000 - box.viewport()->height());
        box.verticalScrollBar()->setValue(400);
        box.setScrollPosition(0);
        QCOMPARE(box.verticalScrollBar()->value(), 0);
        QCOMPARE(box.horizontalScrollBar()->value(), 0);
    }

    // A box shows its pictures one above the other at their own sizes.
    void pictureBoxStacksItsPictures()
    {
        QImage red(40, 10, QImage::Format_RGB32), blue(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        PictureBox box;
        box.setPictures({Picture(red), Picture(blue)}, QSize(40, 35));
        QCOMPARE(box.size(), QSize(40, 35));
        QCOMPARE(pixel(box, 20, 5), QColor(Qt::red));
        QCOMPARE(pixel(box, 20, 12), QColor(Qt::blue));
        QCOMPARE(pixel(box, 20, 34), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
