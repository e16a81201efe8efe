#include "platform/forms/Form.h"

#include "platform/forms/Runtime.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <exception>
#include <vector>

namespace platform {

namespace {
QList<FormBase *> &registry()
{
    static QList<FormBase *> forms;
    return forms;
}

// Takes every override pointer (an hourglass of whoever loads the window)
// off while a message shows, and puts them back afterwards, so that the
// caller's guards still balance.
class NormalPointer
{
public:
    NormalPointer()
    {
        while (const QCursor *c = QGuiApplication::overrideCursor()) {
            m_saved.push_back(*c);
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~NormalPointer()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            QGuiApplication::setOverrideCursor(*it);
    }
    NormalPointer(const NormalPointer &) = delete;
    NormalPointer &operator=(const NormalPointer &) = delete;

private:
    std::vector<QCursor> m_saved;
};
// The area keeps a hidden child as its current one, and may take one (a
// preview hidden by its close tool) as the next when the current child goes:
// the child the user had before, among those shown, takes the front.
void handOnTheFront(QMdiArea *area)
{
    QMdiSubWindow *current = area->currentSubWindow();
    if (!current || current->isHidden())
        area->activatePreviousSubWindow();
}
} // namespace

FormBase::FormBase(QWidget *self, const QString &name) : m_self(self), m_name(name) {}

FormBase::~FormBase()
{
    registry().removeAll(this);
}

void FormBase::setCaption(const QString &caption)
{
    m_caption = caption;
    m_self->setWindowTitle(caption);
}

bool FormBase::Load()
{
    if (m_loaded)
        return isLoaded();
    m_loaded = true;
    registry().append(this);
    QString failure;
    try {
        Form_Load();
        return isLoaded();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    if (failure.isEmpty())
        failure = QStringLiteral("The window could not be loaded.");
    // Not shown half-built, and gone from the loaded windows before the
    // message's own event loop lets anyone look for it.
    if (!m_unloaded)
        finishUnload();
    NormalPointer pointer;
    MsgBox(failure);
    return false;
}

bool FormBase::Unload(UnloadMode mode)
{
    if (!isLoaded())
        return true;
    if (m_inUnload)
        return false;
    m_inUnload = true;
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (!cancel)
        Form_Unload(cancel);
    m_inUnload = false;
    if (cancel)
        return false;
    finishUnload();
    return true;
}

void FormBase::finishUnload()
{
    m_unloaded = true;
    // An unloaded window is no longer active, but it raises no Deactivate:
    // its Unload handler has said goodbye.
    m_active = false;
    registry().removeAll(this);
    // An MDI child lives in a sub-window that goes with it; it leaves the
    // area at once, so that no one finds it as the active child meanwhile.
    QWidget *victim = m_self;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_self->parentWidget())) {
        victim = sub;
        QMdiArea *area = sub->mdiArea();
        const bool wasCurrent = area && area->currentSubWindow() == sub;
        sub->hide();
        if (area) {
            area->removeSubWindow(sub);
            // Not while the whole area goes, as at the program's end.
            if (wasCurrent && area->isVisible())
                handOnTheFront(area);
        }
    }
    victim->hide();
    // Deleted later: the unload may run inside one of the window's own handlers.
    victim->deleteLater();
}

void FormBase::Show()
{
    if (!Load())
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_self->parentWidget()))
        sub->show();
    m_self->show();
}

void FormBase::Hide()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_self->parentWidget())) {
        QMdiArea *area = sub->mdiArea();
        const bool wasCurrent = area && area->currentSubWindow() == sub;
        sub->hide();
        if (wasCurrent)
            handOnTheFront(area);
    } else {
        m_self->hide();
    }
}

void FormBase::notifyActivate()
{
    if (m_active || !isLoaded())
        return;
    m_active = true;
    Form_Activate();
}

void FormBase::notifyDeactivate()
{
    if (!m_active)
        return;
    m_active = false;
    Form_Deactivate();
}

bool FormBase::isMdiChild() const
{
    return qobject_cast<QMdiSubWindow *>(m_self->parentWidget()) != nullptr;
}

QList<FormBase *> FormBase::loadedForms()
{
    return registry();
}

void FormBase::unloadAll()
{
    const auto forms = registry();
    for (FormBase *f : forms)
        f->finishUnload();
}

void FormBase::discard(FormBase *form)
{
    form->finishUnload();
}

void FormBase::handleClose(QCloseEvent *event)
{
    // A close arriving while a handler of this window's unload still asks
    // (a message box runs its own loop) would hide a window whose unload may
    // yet be cancelled.
    if (m_inUnload) {
        event->ignore();
        return;
    }
    const UnloadMode mode = qApp && qGuiApp->isSavingSession() ? UnloadMode::AppWindows : UnloadMode::FormControlMenu;
    // Accepted only when no handler refused; the unload hides the window and
    // deletes it later.
    event->setAccepted(Unload(mode));
}

void FormBase::handleResize()
{
    if (isLoaded())
        Form_Resize();
}

void FormBase::handleShow()
{
    // A top-level window is active once it is first shown, whatever the
    // platform's focus policy; later activations come from the platform.
    if (m_firstShowDone || isMdiChild())
        return;
    m_firstShowDone = true;
    QPointer<QWidget> self = m_self;
    QTimer::singleShot(0, m_self, [this, self] {
        if (self && self->isVisible())
            notifyActivate();
    });
}

void FormBase::handleActivationChange()
{
    if (isMdiChild() || !m_self->isWindow())
        return;
    if (m_self->isActiveWindow())
        notifyActivate();
    else if (m_firstShowDone)
        notifyDeactivate();
}

} // namespace platform
