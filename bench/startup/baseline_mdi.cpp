// The smallest plain-Qt program that starts as marlven does: a main window
// with a multi-document area and the same menu bar (the same definition file,
// read with QJsonDocument, the same captions and icons), one child in the
// area, all made before a frameless welcome window shows the same welcome
// picture (a PNG made from the same drawing at build time, for the screen's
// pixel ratio, decoded at start-up). Return on the welcome window shows the main window
// with the child maximised. Timing marks as in the program
// (frame/StartupMarks.h): "welcome" and "hub".

#include "frame/StartupMarks.h"

#include <QApplication>
#include <QFile>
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
#include <QScreen>

namespace {
constexpr int kTwipsPerPixel = 15;

using Bands = QHash<QString, QJsonObject>;

void fillMenu(QWidget *menu, const QJsonObject &band, const Bands &bands, int depth)
{
    for (const QJsonValue &v : band.value(QLatin1String("tools")).toArray()) {
        const QJsonObject tool = v.toObject();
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
        action->setEnabled(tool.value(QLatin1String("enabled")).toBool(true));
        menu->addAction(action);
    }
}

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

class Welcome : public QWidget
{
public:
    explicit Welcome(QMainWindow *main, QMdiSubWindow *child) : m_main(main), m_child(child)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setFixedSize(9315 / kTwipsPerPixel, 6990 / kTwipsPerPixel);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x7A, 0x9A, 0x80));
        setPalette(pal);
        auto *picture = new QLabel(this);
        picture->setGeometry(0, 0, 9300 / kTwipsPerPixel, 6975 / kTwipsPerPixel);
        const bool twice = devicePixelRatioF() > 1.5;
        QPixmap pixmap(twice ? QStringLiteral(":/baseline/welcome-1240x930.png")
                             : QStringLiteral(":/baseline/welcome-620x465.png"));
        pixmap.setDevicePixelRatio(twice ? 2.0 : 1.0);
        picture->setPixmap(pixmap);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return;
        m_main->show();
        m_child->showMaximized();
        close();
    }
    void showEvent(QShowEvent *) override
    {
        activateWindow();
        setFocus();
    }

private:
    QMainWindow *m_main;
    QMdiSubWindow *m_child;
};

void centre(QWidget *w)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    QMainWindow main;
    auto *area = new QMdiArea(&main);
    area->setBackground(QColor(0x80, 0x80, 0x80));
    main.setCentralWidget(area);
    main.setWindowTitle(QStringLiteral("MARLVEN"));
    buildMenu(&main, QStringLiteral(":/content/menu/mnuMain.json"));
    main.resize(9500 / kTwipsPerPixel, 6495 / kTwipsPerPixel + main.menuBar()->sizeHint().height());
    centre(&main);

    auto *hub = new QWidget;
    hub->setWindowTitle(QStringLiteral("Command Center"));
    hub->setAutoFillBackground(true);
    QMdiSubWindow *child = area->addSubWindow(hub);
    startupmarks::markFirstPaint(hub, "hub");

    Welcome welcome(&main, child);
    startupmarks::markFirstPaint(&welcome, "welcome");
    centre(&welcome);
    welcome.show();
    return app.exec();
}
