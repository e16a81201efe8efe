#include "frame/mdiMain.h"

#include "frame/FrameDialogs.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/CoveredChildren.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Runtime.h"
#include "platform/help/Help.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/VelRich.h"
#include "platform/widgets/Pictures.h"
#include "tour/TourRoutine.h"
#include "tour/frmDemo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <stdexcept>

using namespace platform;

namespace {
// Outer size limits of the normal state, in twips.
constexpr int kMinOuterWidth = 9500;
constexpr int kMinOuterHeight = 5600;
// Designed client area, in twips.
constexpr int kDesignClientWidth = 8880;
constexpr int kDesignClientHeight = 6495;
} // namespace

mdiMain::mdiMain() : MdiForm(QStringLiteral("mdiMain"))
{
    m_area = new QMdiArea(this);
    m_area->setBackground(QColor(0x80, 0x80, 0x80));
    // A child that goes hands the front to the one the user had before it.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, &mdiMain::trackActivation);
    m_covered = new CoveredChildren(m_area);
    mnuMain = new BarControl(this);
    setCaption(QStringLiteral("MARLVEN"));
    // Bitmaps made at build time, at the sizes an icon drawn from SVG is
    // handed to the window manager in: drawing them held up the first show.
    setWindowIcon(pictureIcon(QStringLiteral(":/content/pictures/marlven.svg"), {16, 32, 64, 128}));
}

void mdiMain::Form_Load()
{
    QString error;
    if (!mnuMain->loadDefinition(BarDefinition, &error))
        throw std::runtime_error(
            QStringLiteral("The main menu %1 could not be read: %2").arg(BarDefinition, error).toStdString());
    mnuMain->attachTo(this);
    connect(mnuMain, &BarControl::Click, this, &mdiMain::mnuMain_Click);
    gNextWindowToolID = 35000;

    // The designed client area below the menu bar, centred on the screen at
    // the size it shows with: the normal state's minimum applies from the
    // start, or the window would grow past the screen's edge after placing
    // (at a large scale the minimum nearly fills the screen).
    const int menuHeight = menuBar() ? menuBar()->sizeHint().height() : 0;
    const QSize design(twipsToPixels(kDesignClientWidth), twipsToPixels(kDesignClientHeight) + menuHeight);
    resize(design.expandedTo(QSize(twipsToPixels(kMinOuterWidth), twipsToPixels(kMinOuterHeight))));
    centreOnScreen(this);
    // A screen smaller still keeps the caption bar in reach.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(std::max(x(), area.left()), std::max(y(), area.top()));
    }
}

QRect childNormalRect(int clientWidth, int clientHeight, int index)
{
    // Three quarters of the client area, never under 6000 x 4000 twips,
    // cascaded down and right by one caption bar for each window before it.
    constexpr int kStep = 330;
    constexpr int kCascade = 6;
    const int width = std::max(clientWidth * 3 / 4, 6000);
    const int height = std::max(clientHeight * 3 / 4, 4000);
    const int offset = kStep * (index % kCascade);
    return QRect(offset, offset, width, height);
}

QMdiSubWindow *mdiMain::addChild(FormBase *child)
{
    const int index = m_area->subWindowList().size();
    QMdiSubWindow *sub = m_area->addSubWindow(child->widget());
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // A child shown maximised still needs a normal size to be restored to.
    const QSize client = m_area->viewport()->size();
    const QRect normal = childNormalRect(pixelsToTwips(client.width()), pixelsToTwips(client.height()), index);
    sub->setGeometry(twipsRect(normal.x(), normal.y(), normal.width(), normal.height()));
    // The user's own maximise or restore of the active child decides how
    // the next active child is shown. Read once the change is complete: on
    // the way the area passes through states nobody chose (the child before
    // restored as the next one comes, a child shown maximised is briefly
    // neither), and any of them, taken as the user's, would leave the next
    // child in the normal state.
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMdiSubWindow *active = m_activeSub;
                if (active && active->isVisible() && !active->isMinimized())
                    m_childrenMaximised = active->isMaximized();
            },
            Qt::QueuedConnection);
    });
    m_covered->watch(sub);
    return sub;
}

FormBase *mdiMain::activeChild() const
{
    QMdiSubWindow *sub = m_area->currentSubWindow();
    FormBase *form = sub ? dynamic_cast<FormBase *>(sub->widget()) : nullptr;
    return form && form->isLoaded() ? form : nullptr;
}

void mdiMain::trackActivation(QMdiSubWindow *window)
{
    // The area reports no active child when another window (the tour
    // window, or another program) takes the focus; the child is still the
    // current one and stays active.
    if (!window && QApplication::activeWindow() != this)
        return;
    if (window == m_activeSub)
        return;
    // A hidden child (the preview after its close tool) is never the active
    // one: when the area hands it the front, as a child closes, the child
    // the user had before takes it.
    if (window && window->isHidden()) {
        m_area->activatePreviousSubWindow();
        return;
    }
    QPointer<QMdiSubWindow> old = m_activeSub;
    m_activeSub = window;
    if (old)
        if (auto *form = dynamic_cast<FormBase *>(old->widget()))
            form->notifyDeactivate();
    // While the children are shown maximised, the one that becomes active is
    // too, also when the maximised one before it has just closed.
    if (window && !window->isMinimized()) {
        if (m_childrenMaximised && !window->isMaximized())
            window->showMaximized();
        m_childrenMaximised = window->isMaximized();
    }
    if (window)
        if (auto *form = dynamic_cast<FormBase *>(window->widget()))
            form->notifyActivate();
}

void mdiMain::Form_Resize()
{
    frmDemo *tour = LoadedInstance<frmDemo>();
    if (tour) {
        // Change the tour window's state without showing a hidden one.
        if (isMinimized())
            tour->setWindowState(tour->windowState() | Qt::WindowMinimized);
        else
            tour->setWindowState(tour->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
    // The outer size has a minimum in the normal state only; as a size hint
    // the window manager keeps the user's dragging above it.
    if (!isMinimized() && !isMaximized() && !isFullScreen()) {
        const QSize frameExtra = frameGeometry().size() - size();
        const QSize minimum(twipsToPixels(kMinOuterWidth) - frameExtra.width(),
                            twipsToPixels(kMinOuterHeight) - frameExtra.height());
        if (minimumSize() != minimum)
            setMinimumSize(minimum);
    } else if (minimumSize() != QSize(0, 0)) {
        setMinimumSize(0, 0);
    }
    gClientWidth = roundHalfEven(double(m_area->width()) * kTwipsPerPixel);
    gClientHeight = roundHalfEven(double(m_area->height()) * kTwipsPerPixel);
}

void mdiMain::Form_QueryUnload(bool &cancel, UnloadMode mode)
{
    // The desktop session is ending: never stand in its way.
    if (mode == UnloadMode::AppWindows)
        return;
    // Every other close goes to the tour's exit page, whose Quit ends the program.
    DefaultInstance<frmDemo>()->showInFront();
    ShowDemoPage(QStringLiteral("603"));
    cancel = true;
}

void mdiMain::Form_Unload(bool &)
{
    hide();
    const auto forms = FormBase::loadedForms();
    for (FormBase *f : forms)
        if (f != this)
            f->Unload(UnloadMode::FormMdiForm);
    QCoreApplication::exit(0);
}

void mdiMain::sendEditKeys(const QString &keys)
{
    FormBase *child = activeChild();
    if (!child)
        return;
    QWidget *control = child->widget()->focusWidget();
    if (qobject_cast<RichTextBox *>(control) || qobject_cast<VelRich *>(control))
        SendKeys(keys, control);
}

void mdiMain::showHelp(bool contents)
{
    if (gHelpFile.isEmpty()) {
        MsgBox(QStringLiteral("Unable to display Help Contents. There is no Help associated with this program."),
               vbInformation, Caption());
        return;
    }
    if (contents)
        ShowDemoPage(QStringLiteral("601"));
    const HelpResult result = ShowHelp(gHelpFile, contents ? HelpCommand::Contents : HelpCommand::Search);
    if (!result.ok)
        MsgBox(result.error, vbOKOnly);
}

void mdiMain::mnuMain_Click(BarTool *Tool)
{
    if (!Tool)
        return;
    const QString name = Tool->Name();
    ShowDemoPage(QString::number(Tool->ToolCode()));

    if (name == QLatin1String("miUndo")) {
        sendEditKeys(QStringLiteral("^{z}"));
    } else if (name == QLatin1String("miHAbout")) {
        ShowAboutBox();
        return;
    } else if (name == QLatin1String("exit")) {
        ShowDemoPage(QStringLiteral("603"));
    } else if (name == QLatin1String("properties")) {
        ShowUserDetails();
        return;
    } else if (name == QLatin1String("miCut")) {
        sendEditKeys(QStringLiteral("^x"));
    } else if (name == QLatin1String("miCopy")) {
        sendEditKeys(QStringLiteral("^c"));
    } else if (name == QLatin1String("miPaste")) {
        sendEditKeys(QStringLiteral("^v"));
    } else if (name == QLatin1String("miAll")) {
        sendEditKeys(QStringLiteral("^a"));
    } else if (name == QLatin1String("clear")) {
        sendEditKeys(QStringLiteral("{DEL}"));
    } else if (name == QLatin1String("miHContents")) {
        showHelp(true);
    } else if (name == QLatin1String("miHSearch")) {
        showHelp(false);
    }
    OpenToolDocument(Tool);
}
