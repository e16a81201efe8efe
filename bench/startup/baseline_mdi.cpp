// The smallest plain-Qt program that starts as marlven does: a main window
// with a multi-document area and the same menu bar (the same definition file,
// read with QJsonDocument, the same captions and icons), one child in the
// area, all made before a frameless welcome window shows the same welcome
// picture (a PNG made from the same drawing at build time, for the screen's
// pixel ratio, decoded at start-up). Return on the welcome window shows the main window
// with the child maximised. Timing marks as in the program
// (frame/StartupMarks.h): "welcome" and "hub".
//
// With --splash it first shows a splash window as the program does: the same
// size, gradient and sunken frame, the same two pictures (PNGs made from the
// same drawings) and the same captions in the same faces; once it is drawn,
// the rest is made and the welcome window replaces it.

#include "frame/StartupMarks.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <utility>

namespace {
// At 96 dots per inch a pixel is 1440/96 = 15 twips, so every twip size below divides by this;
// 9315 twips gives 621 pixels.
constexpr int kTwipsPerPixel = 15;

using Bands = QHash<QString, QJsonObject>;

// Adds each tool of band to menu, which is either the menu bar or a QMenu; a tool naming a known
// subBand becomes a submenu filled by recursion, and depth stops at 8 so bands that name each
// other cannot recurse forever.
void fillMenu(QWidget *menu, const QJsonObject &band, const Bands &bands, int depth)
{
    for (const QJsonValue &v : band.value(QLatin1String("tools")).toArray()) {
        const QJsonObject tool = v.toObject();
        // A group start adds a separator only inside a QMenu; on the menu bar it is dropped.
        if (tool.value(QLatin1String("beginGroup")).toBool())
            if (auto *m = qobject_cast<QMenu *>(menu))
                m->addSeparator();
        const QString caption = tool.value(QLatin1String("caption")).toString();
        const QString sub = tool.value(QLatin1String("subBand")).toString();
        if (!sub.isEmpty() && bands.contains(sub) && depth < 8) {
            QMenu *child = new QMenu(caption, menu);
            fillMenu(child, bands.value(sub), bands, depth + 1);
            if (auto *bar = qobject_cast<QMenuBar *>(menu))
                bar->addMenu(child);
            else
                static_cast<QMenu *>(menu)->addMenu(child);
            continue;
        }
        auto *action = new QAction(caption, menu);
        const QString icon = tool.value(QLatin1String("icon")).toString();
        if (!icon.isEmpty())
            action->setIcon(QIcon(icon));
        const QString shortcut = tool.value(QLatin1String("shortcut")).toString();
        if (!shortcut.isEmpty())
            action->setShortcut(QKeySequence(shortcut));
        // A tool without an enabled key stays enabled.
        action->setEnabled(tool.value(QLatin1String("enabled")).toBool(true));
        menu->addAction(action);
    }
}

// A file that cannot be opened leaves the menu bar empty. Bands are indexed by name, a later band
// replacing an earlier one of the same name, and the first band of kind menubar becomes the root.
void buildMenu(QMainWindow *window, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    Bands bands;
    QJsonObject bar;
    for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("bands")).toArray()) {
        const QJsonObject band = v.toObject();
        bands.insert(band.value(QLatin1String("name")).toString(), band);
        if (bar.isEmpty() && band.value(QLatin1String("kind")).toString() == QLatin1String("menubar"))
            bar = band;
    }
    fillMenu(window->menuBar(), bar, bands, 0);
}

// Picks the double-size PNG when the device pixel ratio is above 1.5 and marks it ratio 2, so it
// fills the same logical area; for welcome at 620x465 that is welcome-1240x930.png.
QPixmap pictureFor(const QString &name, int w, int h, const QWidget *on)
{
    const bool twice = on->devicePixelRatioF() > 1.5;
    QPixmap pixmap(QStringLiteral(":/baseline/%1-%2x%3.png").arg(name).arg(twice ? 2 * w : w).arg(twice ? 2 * h : h));
    pixmap.setDevicePixelRatio(twice ? 2.0 : 1.0);
    return pixmap;
}

class Welcome : public QWidget
{
public:
    explicit Welcome(QMainWindow *main, QMdiSubWindow *child) : m_main(main), m_child(child)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // 621 by 466 pixels; the picture is 620 by 465, the size of its PNG.
        setFixedSize(9315 / kTwipsPerPixel, 6990 / kTwipsPerPixel);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x7A, 0x9A, 0x80));
        setPalette(pal);
        auto *picture = new QLabel(this);
        picture->setGeometry(0, 0, 9300 / kTwipsPerPixel, 6975 / kTwipsPerPixel);
        picture->setPixmap(pictureFor(QStringLiteral("welcome"), 620, 465, this));
    }

protected:
    // Other keys do nothing. The main window is shown before the child is maximised, and only then
    // does the welcome window close.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return;
        m_main->show();
        m_child->showMaximized();
        close();
    }
    // Takes focus when shown, so Return reaches this window without a click.
    void showEvent(QShowEvent *) override
    {
        activateWindow();
        setFocus();
    }

private:
    QMainWindow *m_main;
    QMdiSubWindow *m_child;
};

class Splash : public QWidget
{
public:
    explicit Splash(std::function<void()> afterShown) : m_afterShown(std::move(afterShown))
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // 489 by 290 pixels; the frame inset by 8 on each side is 473 wide, so the right-aligned
        // captions start at 473 - 172 = 301 and end 12 pixels from its edge.
        setFixedSize(7335 / kTwipsPerPixel, 4350 / kTwipsPerPixel);
        auto *frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
        frame->setGeometry(rect().adjusted(8, 8, -8, -8));
        const int w = frame->width();
        auto *logo = new QLabel(frame);
        logo->setPixmap(pictureFor(QStringLiteral("logo"), 250, 69, this));
        logo->setGeometry(12, 12, 250, 69);
        auto *title = new QLabel(frame);
        title->setPixmap(pictureFor(QStringLiteral("title"), 338, 36, this));
        title->setGeometry(12, 92, 338, 36);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        label(frame, QStringLiteral("marlven"), 20, true, QRect(w - 172, 14, 160, 34), right, true);
        label(frame, QStringLiteral("95/98/NT4"), 12, true, QRect(w - 172, 50, 160, 22), right, true);
        label(frame, QStringLiteral("Version 2.0"), 12, true, QRect(w - 172, 72, 160, 22), right, true);
        label(frame, QStringLiteral("Licensed to:"), 10, false, QRect(12, 146, 300, 18));
        label(frame, QStringLiteral("None"), 12, true, QRect(24, 166, w - 36, 22));
        label(frame, QStringLiteral("None"), 12, true, QRect(24, 188, w - 36, 22));
        label(frame, QStringLiteral("Copyright \u00a9 Fenwold Inc. All rights reserved."), 8, false,
              QRect(12, 226, w - 24, 16));
        label(frame, QStringLiteral("This kit is licensed for use by the licensee's organisation only."), 8, false,
              QRect(12, 242, w - 24, 16));
    }

protected:
    // The first paint hands the callback to a zero-delay timer, which runs it after this paint has
    // finished; std::exchange empties the member, so later paints never run it again.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().topRight());
        g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        g.setColorAt(1, QColor(0x00, 0x6F, 0x8B));
        p.fillRect(rect(), g);
        // The rest is made once the splash is drawn, as the program does.
        if (m_afterShown)
            QTimer::singleShot(0, this, std::exchange(m_afterShown, {}));
    }

private:
    static void label(QWidget *parent, const QString &text, int points, bool bold, const QRect &rect,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool white = false)
    {
        auto *l = new QLabel(text, parent);
        // Plain text, so captions are never taken as rich text.
        l->setTextFormat(Qt::PlainText);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSize(points);
        font.setBold(bold);
        l->setFont(font);
        l->setGeometry(rect);
        l->setAlignment(align);
        if (white)
            l->setStyleSheet(QStringLiteral("color: white;"));
    }
    std::function<void()> m_afterShown;
};

void centre(QWidget *w)
{
    // Without a primary screen the window keeps its position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Closing windows never ends the event loop, so the application runs until it is ended from
    // outside.
    app.setQuitOnLastWindowClosed(false);
    // Only the first argument is looked at.
    const bool withSplash = argc > 1 && QByteArray(argv[1]) == "--splash";

    QMainWindow main;
    Welcome *welcome = nullptr;
    const auto start = [&] {
        auto *area = new QMdiArea(&main);
        area->setBackground(QColor(0x80, 0x80, 0x80));
        main.setCentralWidget(area);
        main.setWindowTitle(QStringLiteral("MARLVEN"));
        buildMenu(&main, QStringLiteral(":/content/menu/mnuMain.json"));
        // Width 9500/15 = 633 pixels; the menu bar's height is added to 6495/15 = 433, so those
        // 433 pixels go to the area below the bar.
        main.resize(9500 / kTwipsPerPixel, 6495 / kTwipsPerPixel + main.menuBar()->sizeHint().height());
        centre(&main);

        auto *hub = new QWidget;
        hub->setWindowTitle(QStringLiteral("Command Center"));
        hub->setAutoFillBackground(true);
        QMdiSubWindow *child = area->addSubWindow(hub);
        // The main window is hidden until Return, so the hub cannot be drawn before then.
        startupmarks::markFirstPaint(hub, "hub");

        // The welcome window is made and shown last, after the menu and child exist, so its mark
        // includes their cost.
        welcome = new Welcome(&main, child);
        startupmarks::markFirstPaint(welcome, "welcome");
        centre(welcome);
        welcome->show();
    };
    Splash *splash = nullptr;
    if (withSplash) {
        // The callback runs from the splash's first paint, after show, by which time splash
        // already holds the pointer it closes; the welcome window is shown before the splash
        // closes.
        splash = new Splash([&] {
            start();
            splash->close();
        });
        centre(splash);
        splash->show();
    } else {
        start();
    }
    const int result = app.exec();
    // Splash and welcome have no parent, so they are deleted here; main lives on the stack.
    delete splash;
    delete welcome;
    return result;
}
