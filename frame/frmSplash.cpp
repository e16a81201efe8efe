/*
 * Shows the start-up window with the version and the registered licensee, and starts the program's
 * start-up sequence. The sequence starts the first time the window is activated or, failing that,
 * when it is unloaded. The sequence is a fixed list of steps, run one per event-loop turn through
 * zero-delay timers; a step that returns false ends it, and the last step shows the welcome window
 * and unloads the splash. A key press, or a mouse release on the frame, unloads the splash early.
 * m_started and the file-level sequenceStarted flag keep the sequence from starting twice.
 */
#include "frame/frmSplash.h"

#include "frame/Globals.h"
#include "frame/Version.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/forms/Runtime.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/GradientWidget.h"
#include "platform/widgets/Pictures.h"
#include "tour/frmDemo.h"
#include "tour/frmInfo.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <vector>

using namespace platform;

namespace {
// The settings application the licensee is read from; it differs from the one the user details
// dialog writes to.
const QString kRegistrationApp = QStringLiteral("marlven Draftwell CD");

QLabel *makeLabel(QWidget *parent, const QString &name, int pointSize, bool bold, const QRect &rectPx,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(rectPx);
    label->setAlignment(align);
    // Clicks pass through to Frame1, so its event filter sees a release anywhere on the text too.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLabel *makePicture(QWidget *parent, const QString &resource, const QRect &rectPx)
{
    auto *picture = new QLabel(parent);
    // The bitmap made at build time where there is one for this screen.
    QPixmap pixmap = prerenderedPixmap(resource, rectPx.size(), qApp->devicePixelRatio());
    // Falls back to drawing the SVG at the target size when no prebuilt bitmap matches.
    picture->setPixmap(pixmap.isNull() ? QIcon(resource).pixmap(rectPx.size()) : pixmap);
    picture->setGeometry(rectPx);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}

// A function-local static, so the flag outlives any one splash window and is shared by all of
// them.
bool &sequenceStarted()
{
    static bool started = false;
    return started;
}
} // namespace

frmSplash::frmSplash() : Form(QStringLiteral("frmSplash"))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Client area 7335 x 4350 twips.
    setFixedSize(twipsToPixels(7335), twipsToPixels(4350));

    velGradient = new GradientWidget(this);
    velGradient->setColorBeg(0x00FFFFFF);
    velGradient->setColorEnd(0x008B6F00);
    velGradient->setGradient(1);
    velGradient->setGeometry(rect());

    Frame1 = new QFrame(velGradient);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    // The frame sits 8 pixels inside the gradient on every side.
    Frame1->setGeometry(rect().adjusted(8, 8, -8, -8));
    // The filter lets a click on the frame close the splash.
    Frame1->installEventFilter(this);

    // The right-hand labels sit at w - 172 with width 160, which leaves a 12-pixel right margin to
    // match the pictures' 12-pixel left one.
    const int w = Frame1->width();
    makePicture(Frame1, QStringLiteral(":/content/pictures/splash/logo.svg"), QRect(12, 12, 250, 69));
    makePicture(Frame1, QStringLiteral(":/content/pictures/splash/title.svg"), QRect(12, 92, 338, 36));
    lblCompanyProduct = makeLabel(Frame1, QStringLiteral("lblCompanyProduct"), 20, true, QRect(w - 172, 14, 160, 34),
                                  Qt::AlignRight | Qt::AlignVCenter);
    lblCompanyProduct->setText(QStringLiteral("marlven"));
    lblPlatform = makeLabel(Frame1, QStringLiteral("lblPlatform"), 12, true, QRect(w - 172, 50, 160, 22),
                            Qt::AlignRight | Qt::AlignVCenter);
    lblVersion = makeLabel(Frame1, QStringLiteral("lblVersion"), 12, true, QRect(w - 172, 72, 160, 22),
                           Qt::AlignRight | Qt::AlignVCenter);
    auto *licensed = makeLabel(Frame1, QStringLiteral("lblLicenseTo"), 10, false, QRect(12, 146, 300, 18));
    licensed->setText(QStringLiteral("Licensed to:"));
    lblLicenseToName = makeLabel(Frame1, QStringLiteral("lblLicenseToName"), 12, true, QRect(24, 166, w - 36, 22));
    lblLicenseToCompany = makeLabel(Frame1, QStringLiteral("lblLicenseToCompany"), 12, true,
                                    QRect(24, 188, w - 36, 22));
    auto *legal1 = makeLabel(Frame1, QStringLiteral("lblCopyright"), 8, false, QRect(12, 226, w - 24, 16));
    legal1->setText(QStringLiteral("Copyright \u00a9 Fenwold Inc. All rights reserved."));
    auto *legal2 = makeLabel(Frame1, QStringLiteral("lblWarning"), 8, false, QRect(12, 242, w - 24, 16));
    legal2->setText(QStringLiteral("This kit is licensed for use by the licensee's organisation only."));
    for (QLabel *l : {lblCompanyProduct, lblPlatform, lblVersion})
        l->setStyleSheet(QStringLiteral("color: white;"));
}

void frmSplash::Form_Load()
{
    gTourOff = false;
    lblPlatform->setText(QStringLiteral("95/98/NT4"));
    lblVersion->setText(versionLine());
    // "None" shows when no licensee was ever stored.
    QString name = GetSetting(kRegistrationApp, QStringLiteral("Registration"), QStringLiteral("UserName"),
                              QStringLiteral("None"));
    // Only the %20 sequence is decoded, so "Ann%20Lee" shows as "Ann Lee"; the company is shown as
    // stored.
    name.replace(QStringLiteral("%20"), QStringLiteral(" "));
    lblLicenseToName->setText(name);
    lblLicenseToCompany->setText(GetSetting(kRegistrationApp, QStringLiteral("Registration"), QStringLiteral("Company"),
                                            QStringLiteral("None")));
    gHelpFile = programFolder() + QStringLiteral("/Marlven.hlp");

    centreOnScreen(this);
}

void frmSplash::Form_Activate()
{
    // Activation can come many times; only the first starts the program.
    if (m_started)
        return;
    m_started = true;
    runStartupSequence();
}

void frmSplash::Form_Unload(bool &)
{
    // Closed before it was ever active: the program must still start.
    if (!m_started) {
        m_started = true;
        runStartupSequence();
    }
}

// Any key closes the splash; the close handler then makes sure start-up still runs.
void frmSplash::keyPressEvent(QKeyEvent *)
{
    Unload();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release on the frame itself closes the splash, and returning true consumes it.
    if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease) {
        Unload();
        return true;
    }
    return Form::eventFilter(watched, event);
}

namespace {
// The start-up steps after the splash shows. The steps belong to the
// application, so closing the splash early does not stop them.
// A step that returns false ends the start-up: without a main window there
// is nothing to work in, so the program ends once its failure was shown.
const std::vector<std::function<bool()>> &startupSteps()
{
    // Built once on first use and kept for the life of the program.
    static const std::vector<std::function<bool()>> steps = {
        [] {
            DefaultInstance<frmDemo>()->setVisible(false);
            return true;
        },
        [] {
            // Creating the default instance loads the main window; if it did not load, the program
            // exits with status 1 and no further step runs.
            if (DefaultInstance<mdiMain>()->isLoaded())
                return true;
            QCoreApplication::exit(1);
            return false;
        },
        // The Command Center, the main window's first child, shown maximised.
        [] {
            // Only the creation matters here; the instance is not used further.
            DefaultInstance<frmCommandCentre>();
            return true;
        },
        [] {
            // The welcome screen starts the user's work from here; the splash
            // closes without a yield in between.
            DefaultInstance<frmInfo>()->Show();
            // The splash may already be gone when a key or click closed it, hence the lookup
            // instead of the default instance.
            if (frmSplash *splash = LoadedInstance<frmSplash>())
                splash->Unload();
            return true;
        },
    };
    return steps;
}

// Runs step i, then yields to the event loop before the next.
void runStartupStep(std::size_t i)
{
    // Stops past the last step or on a step that returns false. With four steps, calls with i from
    // 0 to 3 run them and i = 4 returns.
    if (i >= startupSteps().size() || !startupSteps()[i]())
        return;
    // i is captured by value, so each queued call knows its own step.
    QTimer::singleShot(0, qApp, [i] { runStartupStep(i + 1); });
}
} // namespace

void runStartupSequence()
{
    // A second call, from activation and then from unload, does nothing.
    if (sequenceStarted())
        return;
    sequenceStarted() = true;
    // Even the first step is deferred, so the splash's own Activate or Unload handler returns
    // before any step runs, including the one that unloads the splash.
    QTimer::singleShot(0, qApp, [] { runStartupStep(0); });
}

void resetStartupSequence()
{
    // Clears only the global flag; a splash window's own m_started is untouched.
    sequenceStarted() = false;
}
