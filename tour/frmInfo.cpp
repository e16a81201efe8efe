#include "tour/frmInfo.h"

#include "core/StepTargets.h"
#include "frame/Globals.h"
#include "frame/StartupMarks.h"
#include "frame/mdiMain.h"
#include "platform/forms/Runtime.h"
#include "platform/widgets/Pictures.h"
#include "tour/DealerData.h"
#include "tour/TourRoutine.h"
#include "tour/frmDemo.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>

using namespace platform;

namespace {
constexpr int kDefaultTimeoutMs = 45000;
// Time the window manager is given to frame a window it has just been shown.
constexpr int kFrameSettleMs = 250;
int &timeoutMs()
{
    static int ms = kDefaultTimeoutMs;
    return ms;
}

QRect toTwips(const QRect &px)
{
    return QRect(pixelsToTwips(px.left()), pixelsToTwips(px.top()), pixelsToTwips(px.width()),
                 pixelsToTwips(px.height()));
}

// The welcome picture drawn once at the label's size, sharp on any screen;
// the bitmap made at build time where there is one for this screen.
QPixmap welcomePicture(const QSize &size, qreal ratio)
{
    const QString source = QStringLiteral(":/content/pictures/welcome/welcome.svg");
    if (QPixmap made = prerenderedPixmap(source, size, ratio); !made.isNull())
        return made;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor(0xF4, 0xF7, 0xF2));
    QSvgRenderer renderer(source);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

// The loaded window that shows the Command Center's diagram, without creating one.
FormBase *loadedDiagramWindow()
{
    for (FormBase *f : FormBase::loadedForms())
        if (dynamic_cast<DiagramWindow *>(f))
            return f;
    return nullptr;
}

void showMaximised(FormBase *form)
{
    form->Show();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->widget()->parentWidget()))
        sub->showMaximized();
    else
        form->widget()->showMaximized();
}

// The diagram panel on the screen; without a Command Center, the main
// window's client area stands in for it.
QRect diagramPanelOnScreen(FormBase *centre, mdiMain *main)
{
    if (auto *diagram = centre ? dynamic_cast<DiagramWindow *>(centre) : nullptr)
        return diagram->diagramPanelScreenRect();
    QWidget *area = main->mdiArea();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

void placeTourWindow(frmDemo *tour, const QRect &panel)
{
    QScreen *screen = QGuiApplication::screenAt(panel.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : panel;
    const QSize outer = tour->frameGeometry().size();
    const QPoint at = tourWindowPosition(
        toTwips(panel), QSize(pixelsToTwips(outer.width()), pixelsToTwips(outer.height())), toTwips(available));
    tour->move(twipsToPixels(at.x()), twipsToPixels(at.y()));
}
} // namespace

QPoint tourWindowPosition(const QRect &panel, const QSize &tourWindow, const QRect &screen)
{
    int top = panel.top() + 900;
    int left = panel.width() - 300 - tourWindow.width() + panel.left();
    // Keep the whole window on the screen; where it cannot fit, its top-left shows.
    left = std::max(screen.left(), std::min(left, screen.left() + screen.width() - tourWindow.width()));
    top = std::max(screen.top(), std::min(top, screen.top() + screen.height() - tourWindow.height()));
    return QPoint(left, top);
}

QString dealerDataFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("DealerData.dat"));
}

void LoadDealerData()
{
    const QString text = ReadDealerFile(dealerDataFile());
    if (text.isEmpty()) {
        gDealerDataLoaded = false;
        return;
    }
    QPlainTextEdit *box = DefaultInstance<frmDemo>()->txtInfo;
    box->setPlainText(box->toPlainText() + text + QStringLiteral("\r\n"));
    gDealerDataLoaded = true;
}

void frmInfo::setTimeoutInterval(int milliseconds)
{
    timeoutMs() = milliseconds > 0 ? milliseconds : kDefaultTimeoutMs;
}

frmInfo::frmInfo() : Form(QStringLiteral("frmInfo"))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(twipsToPixels(9315), twipsToPixels(6990));
    // The window is a pixel wider and taller than its picture: that strip
    // continues the picture's border.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x7A, 0x9A, 0x80));
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(0, 0, 9300, 6975));
    Image1->setPixmap(welcomePicture(Image1->size(), devicePixelRatioF()));
    Image1->installEventFilter(this);

    // The hotspot over the start button drawn in the picture.
    lblBtn = new QLabel(this);
    lblBtn->setObjectName(QStringLiteral("lblBtn"));
    lblBtn->setGeometry(twipsRect(3600, 5760, 1815, 495));
    lblBtn->setAttribute(Qt::WA_TranslucentBackground);
    lblBtn->setCursor(Qt::PointingHandCursor);
    lblBtn->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmInfo::Timer1_Timer);
    startupmarks::markFirstPaint(this, "welcome");
}

void frmInfo::Form_Load()
{
    DefaultInstance<frmDemo>()->hide();
    centreOnScreen(this);
    Timer1->start(timeoutMs());
}

void frmInfo::Form_QueryUnload(bool &, UnloadMode mode)
{
    // Closed by the window manager (Alt+F4) before a start: the program would
    // run on with no window to see, so the work starts as on the timeout.
    if (mode == UnloadMode::FormControlMenu)
        startWork(false);
}

void frmInfo::Form_Unload(bool &)
{
    Timer1->stop();
}

void frmInfo::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // Without a caption bar nothing else gives the window the keyboard.
    activateWindow();
    setFocus();
}

void frmInfo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        startWork(true);
}

bool frmInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *control = qobject_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && control && control->rect().contains(mouse->position().toPoint())) {
            if (watched == lblBtn)
                lblBtn_Click();
            else if (watched == Image1)
                Image1_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmInfo::Image1_Click()
{
    startWork(true);
}

void frmInfo::lblBtn_Click()
{
    startWork(true);
}

void frmInfo::Timer1_Timer()
{
    if (isLoaded())
        startWork(false);
}

void frmInfo::startWork(bool byUser)
{
    if (m_started || !isLoaded())
        return;
    m_started = true;
    Timer1->stop();

    mdiMain *main = DefaultInstance<mdiMain>();
    main->Show();
    FormBase *centre = loadedDiagramWindow();
    if (centre)
        showMaximised(centre);
    if (byUser)
        LoadDealerData();
    // Shown now, also on the timeout, so that the window manager frames it
    // early; the tour routine shows pages only while it is visible. It waits
    // for the main window's own window (showInFront), so it first shows here:
    // placed before, it is mapped where it belongs rather than in the
    // screen's corner and then moved, which has the screen repaint all it
    // uncovers.
    frmDemo *tour = DefaultInstance<frmDemo>();
    if (!tour->isVisible())
        placeTourWindow(tour, diagramPanelOnScreen(centre, main));
    tour->showInFront();
    if (byUser)
        ShowDemoPage(QStringLiteral("101"));
    placeTourWindow(tour, diagramPanelOnScreen(centre, main));
    // A maximised child lays itself out, and the window manager frames a
    // newly shown window, only after this handler: place the tour window
    // again once they have, where it then belongs.
    QPointer<frmDemo> placed = tour;
    QPointer<QWidget> centreWidget = centre ? centre->widget() : nullptr;
    auto again = [placed, centreWidget] {
        mdiMain *main = LoadedInstance<mdiMain>();
        if (!placed || !placed->isVisible() || !main)
            return;
        placeTourWindow(placed, diagramPanelOnScreen(dynamic_cast<FormBase *>(centreWidget.data()), main));
    };
    QTimer::singleShot(0, tour, again);
    QTimer::singleShot(kFrameSettleMs, tour, again);
    Unload();
}
