#include "tour/frmDemo.h"

#include "core/StepTargets.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/WidgetFonts.h"
#include "tour/StepAction.h"
#include "tour/TourRoutine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace platform;

namespace {
constexpr Qt::WindowFlags kTourWindowFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowCloseButtonHint;

ConfirmWindowProvider &userDetailsProvider()
{
    static ConfirmWindowProvider provider = nullptr;
    return provider;
}

void warn(const QString &tag, const QString &why)
{
    qWarning("tour step \"%s\" not performed: %s", qPrintable(tag), qPrintable(why));
}

FormBase *activeChild()
{
    mdiMain *main = LoadedInstance<mdiMain>();
    return main ? main->activeChild() : nullptr;
}

// The tool of a bar, for a step that names band and tool.
BarTool *barTool(BarControl *bar, const QString &band, const QString &tool)
{
    BarBand *b = bar ? bar->Bands(band) : nullptr;
    return b ? b->Tools(tool) : nullptr;
}

// Clicks the named tool of a bar through the window's handler, then lays the
// bar out again unless the handler closed its window and with it the bar.
// False when the bar has no such tool.
template <class Click>
bool clickBarTool(BarControl *bar, const QString &band, const QString &tool, Click click)
{
    BarTool *t = barTool(bar, band, tool);
    if (!t)
        return false;
    QPointer<BarControl> guard = bar;
    click(t);
    if (guard)
        guard->RecalcLayout();
    return true;
}

// The active child as a document window of one of the five sets.
DocumentSetWindow *activeDocument()
{
    return dynamic_cast<DocumentSetWindow *>(activeChild());
}

// Performs one step action; false (with a warning) when it cannot be.
bool performStep(const QString &tag, bool next)
{
    const QString problem = stepActionProblem(tag);
    if (!problem.isEmpty()) {
        warn(tag, problem);
        return false;
    }
    const StepAction step = StepAction::parse(tag);
    const QString word = step.word();
    FormBase *child = activeChild();
    auto needChild = [&](auto *capability, const char *what) {
        if (capability)
            return true;
        warn(tag, child ? QStringLiteral("the active window has no %1").arg(QLatin1String(what))
                        : QStringLiteral("no active window"));
        return false;
    };
    auto barStep = [&](BarControl *bar, auto click) {
        if (clickBarTool(bar, step.argument(1), step.argument(2), click))
            return true;
        warn(tag, QStringLiteral("no tool %1 in band %2").arg(step.argument(2), step.argument(1)));
        return false;
    };

    if (word == QLatin1String("cf")) {
        const DocumentSet set = documentSetOfAbbreviation(step.argument(1));
        // Back reopens only the guide, the manual and the records.
        if (!next && (set == DocumentSet::ManagementProcedures || set == DocumentSet::ActionTools))
            return true;
        OpenDocument(set, step.argument(2), step.argument(3));
    } else if (word == QLatin1String("cc")) {
        TabWindow *tabs = nullptr;
        for (FormBase *f : FormBase::loadedForms())
            if ((tabs = dynamic_cast<TabWindow *>(f)))
                break;
        if (!tabs) {
            warn(tag, QStringLiteral("no window with tabs"));
            return false;
        }
        tabs->pressTab(tag.back().unicode() - '0');
    } else if (word == QLatin1String("mm")) {
        if (!next)
            return true;
        mdiMain *main = LoadedInstance<mdiMain>();
        BarTool *tool = main ? barTool(main->mnuMain, step.argument(1), step.argument(2)) : nullptr;
        if (!tool) {
            warn(tag, QStringLiteral("no tool %1 in band %2").arg(step.argument(2), step.argument(1)));
            return false;
        }
        main->mnuMain_Click(tool);
    } else if (word == QLatin1String("mn") || word == QLatin1String("ml")) {
        if (!activeDocument()) {
            warn(tag, QStringLiteral("the active window is no document window"));
            return false;
        }
        if (word == QLatin1String("mn")) {
            auto *w = dynamic_cast<NavBarWindow *>(child);
            if (!needChild(w, "page bar"))
                return false;
            return barStep(w->navBar(), [w](BarTool *t) { w->mnuNav_Click(t); });
        }
        auto *w = dynamic_cast<LinkBarWindow *>(child);
        if (!needChild(w, "link bar"))
            return false;
        return barStep(w->linkBar(), [w](BarTool *t) { w->mnuLinks_Click(t); });
    } else if (word == QLatin1String("pp")) {
        auto *w = dynamic_cast<PreviewBarWindow *>(child);
        if (!needChild(w, "preview bar"))
            return false;
        return barStep(w->previewBar(), [w](BarTool *t) { w->mnuPrintPreview_Click(t); });
    } else if (word == QLatin1String("rc")) {
        auto *w = dynamic_cast<TextClickWindow *>(child);
        if (!needChild(w, "step text"))
            return false;
        w->rtfData_MouseUp(1, 0, 660, 135);
    } else if (word == QLatin1String("cb")) {
        auto *w = dynamic_cast<TipsWindow *>(child);
        if (!needChild(w, "advice pane"))
            return false;
        w->cmdTipsClose_Click();
    } else if (word == QLatin1String("po")) {
        if (!next)
            return true;
        ConfirmWindow *dialog = userDetailsProvider() ? userDetailsProvider()() : nullptr;
        if (!dialog) {
            warn(tag, QStringLiteral("no user details dialog"));
            return false;
        }
        dialog->cmdOK_Click();
    }
    return true;
}
} // namespace

void setUserDetailsProvider(ConfirmWindowProvider provider)
{
    userDetailsProvider() = provider;
}

frmDemo::frmDemo() : platform::Form(QStringLiteral("frmDemo"))
{
    // A tool window with a close box only; shown without taking the focus
    // from the user's document. It is kept above the main window (not above
    // every program) once that one exists: see showInFront().
    setWindowFlags(kTourWindowFlags);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Window managers offer minimise on a utility window (and take the main
    // window along with it) but none on a tool bar; X11 reads the type when
    // the native window is made, so it is made once with the type set. Other
    // platforms ignore the property. Made with create(), not winId(): winId()
    // would mark the window native for good, and once it is owned by the main
    // window, Qt would then give each of the main window's own children (menu
    // bar, document area) a native window of its own as well.
    create();
    windowHandle()->setProperty("_q_xcb_wm_window_type", 0x8); // tool bar
    windowHandle()->destroy();
    // No icon: an empty one, or the main window's would show.
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    setWindowIcon(QIcon(noIcon));
    setCaption(QStringLiteral("marlven Draftwell CD DEMO"));
    setTag(QStringLiteral("0"));
    setFixedSize(twipsToPixels(2955), twipsToPixels(4890));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    setPalette(pal);

    pic = new QWidget(this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setGeometry(twipsRect(0, 0, 2955, 4275));

    Header = new RichTextBox(pic);
    Header->setObjectName(QStringLiteral("Header"));
    Header->setGeometry(twipsRect(0, 0, 2895, 375));
    // The controls' face, as every other control's: the desktop's stand-in
    // for the designed face alone is a fifth wider, and would cut a title.
    Header->setFont(sansSerifFont(9.75, true));
    Header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    rtf = new RichTextBox(pic);
    rtf->setObjectName(QStringLiteral("rtf"));
    rtf->setGeometry(twipsRect(120, 420, 2655, 3735));
    QPalette bodyPal = rtf->palette();
    bodyPal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    rtf->setPalette(bodyPal);
    rtf->setFrameShape(QFrame::NoFrame);
    connect(rtf, &RichTextBox::Click, this, &frmDemo::rtf_Click);

    txtInfo = new QPlainTextEdit(pic);
    txtInfo->setObjectName(QStringLiteral("txtInfo"));
    txtInfo->setGeometry(twipsRect(120, 1380, 2655, 1695));
    txtInfo->setReadOnly(true);
    txtInfo->setPalette(bodyPal);
    txtInfo->hide();

    cmdClose = placedButton(this, "cmdClose", QStringLiteral("Close"), twipsRect(1080, 3480, 855, 255));
    cmdQuit = placedButton(this, "cmdQuit", QStringLiteral("Quit"), twipsRect(1920, 3960, 855, 255));
    cmdNext = placedButton(this, "cmdNext", QStringLiteral("Next"), twipsRect(1080, 3240, 855, 255));
    cmdGoBack = placedButton(this, "cmdGoBack", QStringLiteral("Back"), twipsRect(60, 4440, 855, 375));
    cmdGoNext = placedButton(this, "cmdGoNext", QStringLiteral("Next"), twipsRect(2040, 4440, 855, 375));
    cmdPrint = placedButton(this, "cmdPrint", QStringLiteral("Print"), twipsRect(1080, 4440, 855, 375));
    for (QPushButton *hidden : {cmdClose, cmdQuit, cmdNext, cmdPrint})
        hidden->hide();

    // The authoring panel lies below the visible area; it stays out of the
    // keyboard's reach so that nobody saves a page by accident.
    auto label = [this](const QString &text, const QRect &r) {
        auto *l = new QLabel(text, this);
        l->setGeometry(r);
    };
    auto field = [this](const char *name, const QRect &r) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(r);
        e->setEnabled(false);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    label(QStringLiteral("Previous"), twipsRect(120, 5040, 1095, 255));
    txtPrev = field("txtPrev", twipsRect(1440, 4920, 1455, 375));
    label(QStringLiteral("Current"), twipsRect(120, 5520, 975, 255));
    txtTag = field("txtTag", twipsRect(1440, 5400, 495, 375));
    label(QStringLiteral("Next"), twipsRect(120, 6000, 975, 255));
    txtNext = field("txtNext", twipsRect(1440, 5880, 1455, 375));
    cmdSave = placedButton(this, "cmdSave", QStringLiteral("Save"), twipsRect(2040, 6360, 855, 375));
    cmdSave->setFocusPolicy(Qt::NoFocus);

    // Tab moves on from the page texts instead of typing into them, in the
    // window's own order; hidden controls drop out of it by themselves.
    Header->setTabChangesFocus(true);
    rtf->setTabChangesFocus(true);
    const QList<QWidget *> order{Header, txtInfo, rtf, cmdClose, cmdQuit, cmdNext, cmdGoBack, cmdGoNext, cmdPrint};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdGoNext, &QPushButton::clicked, this, &frmDemo::cmdGoNext_Click);
    connect(cmdGoBack, &QPushButton::clicked, this, &frmDemo::cmdGoBack_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmDemo::cmdQuit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDemo::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDemo::cmdPrint_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmDemo::cmdNext_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDemo::cmdClose_Click);
}

void frmDemo::Form_Load()
{
    mFirstClick = true;
    // The dealer text is read once, at the start: a tour window the user
    // closed hands it on to this one.
    if (!gTourLastDealerText.isEmpty())
        txtInfo->setPlainText(gTourLastDealerText);
    hide();
}

namespace {
// Whether a window's own window has been asked of the window system: its
// map request is then on its way, ahead of any made after it.
bool ownWindowShown(const QWidget *window)
{
    return window->windowHandle() && window->windowHandle()->isVisible();
}
} // namespace

void frmDemo::showInFront()
{
    // A tool window owned by the main window stays above it, and goes and
    // comes back with it.
    mdiMain *main = LoadedInstance<mdiMain>();
    if (main && parentWidget() != main) {
        const QPoint at = pos();
        setParent(main, kTourWindowFlags);
        move(at);
        // Some window managers raise the owner over its tool window when the
        // user clicks into it; the tour window comes back on top each time.
        if (!mWatchingClicks) {
            qApp->installEventFilter(this);
            mWatchingClicks = true;
        }
    }
    // While the main window shows, it asks for its own window only after its
    // children have shown (the Command Center's activation shows this one):
    // this window then follows, so that the window manager knows its owner
    // when it maps it, and it need not be mapped a second time.
    if (!isVisible() && main && main->isVisible() && !ownWindowShown(main)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!isVisible())
                    showInFront();
            },
            Qt::QueuedConnection);
        return;
    }
    // A tour window the user closed comes back where it stood, on its page.
    const bool comingBack = !m_shownBefore && !gTourLastPage.isEmpty();
    if (!isVisible()) {
        if (comingBack)
            move(gTourLastPlace);
        show();
    }
    m_shownBefore = true;
    // A window manager learns whose tool window this is when it maps it, and
    // an owner it has not mapped yet counts for nothing: the tour window would
    // neither stay above the main window nor minimise with it. Shown before
    // its owner, it is mapped once more when the owner is.
    if (main && !ownWindowShown(main))
        m_remapWithOwner = true;
    raise();
    if (comingBack) {
        // An exit page comes back as the tour routine sets it up, with Quit
        // and the dealer text: asked for by its own key it would show as an
        // ordinary page without Quit, and then hold every later request.
        QString page = isExitPage(gTourLastPage) ? QStringLiteral("603") : gTourLastPage;
        gTourLastPage.clear();
        ShowDemoPage(page);
    }
}

void frmDemo::Form_Unload(bool &)
{
    gTourLastDealerText = txtInfo->toPlainText();
    if (isVisible() && Tag() != QLatin1String("0")) {
        gTourLastPlace = pos();
        gTourLastPage = Tag();
    }
}

bool frmDemo::eventFilter(QObject *watched, QEvent *event)
{
    if (m_remapWithOwner && event->type() == QEvent::Paint && watched == parentWidget()
        && parentWidget()->testAttribute(Qt::WA_Mapped)) {
        m_remapWithOwner = false;
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                return;
            const QPoint at = pos();
            hide();
            show();
            move(at);
            raise();
        });
    }
    if (event->type() == QEvent::MouseButtonPress && isVisible() && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == parentWidget())
        raise();
    return Form::eventFilter(watched, event);
}

void frmDemo::goStep(bool next)
{
    const bool wasOff = gTourOff;
    FormBase *child = activeChild();
    if (wasOff && dynamic_cast<PreviewBarWindow *>(child))
        child->Unload();
    gTourOff = false;
    const QString tag = next ? m_nextTag : m_backTag;
    if (tag == QLatin1String("(none)"))
        return;
    performStep(tag, next);
    const QString page = StepAction::parse(tag).pageKey();
    if (!page.isEmpty())
        ShowDemoPage(page);
}

void frmDemo::cmdGoNext_Click()
{
    goStep(true);
}

void frmDemo::cmdGoBack_Click()
{
    goStep(false);
}

void frmDemo::NextClick(const QString &cmd)
{
    if (cmd.isEmpty())
        return;
    const QStringList fields = cmd.split(QLatin1Char('/'));
    DocumentSetWindow *document = activeDocument();
    if (fields.value(0) != QLatin1String("ml") || !document
        || (document->documentSet() != DocumentSet::ImplementationGuide
            && document->documentSet() != DocumentSet::EnvironmentManual))
        return;
    auto *w = dynamic_cast<LinkBarWindow *>(document);
    if (!w)
        return;
    clickBarTool(w->linkBar(), fields.value(1), fields.value(2), [w](BarTool *t) { w->mnuLinks_Click(t); });
}

void frmDemo::cmdQuit_Click()
{
    Unload();
    // Ends at once: no window is asked whether it may close.
    QCoreApplication::exit(0);
}

void frmDemo::cmdSave_Click()
{
    SaveDemoPage(Tag());
}

void frmDemo::rtf_Click()
{
    if (mFirstClick)
        ShowDemoPage(QStringLiteral("102"));
    mFirstClick = false;
}

void frmDemo::cmdPrint_Click()
{
    DocumentSetWindow *document = activeDocument();
    gTourOff = true;
    auto *w = dynamic_cast<LinkBarWindow *>(document);
    if (!w)
        return;
    const QString tool = document->documentSet() == DocumentSet::Records ? QStringLiteral("prtRecordFilled")
                                                                         : QStringLiteral("prtPartial");
    if (BarTool *t = barTool(w->linkBar(), QStringLiteral("subPrint"), tool))
        w->mnuLinks_Click(t);
}

void frmDemo::cmdNext_Click()
{
    ShowDemoPage(QStringLiteral("603"));
}

void frmDemo::cmdClose_Click()
{
    ShowDemoPage(QStringLiteral("602"));
}
