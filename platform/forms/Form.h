#pragma once
// The window runtime: every window of the program derives from one of the
// Form types below and gets the lifecycle hooks the program is written
// against (Load, Activate, Deactivate, Resize, QueryUnload, Unload), a
// Caption and Tag of its own, and a place in the list of loaded windows.

#include "platform/forms/Runtime.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <concepts>

namespace platform {

// Why a window is asked to unload; the values are the ones handlers compare.
enum class UnloadMode {
    FormControlMenu = 0, // close box, system menu, Alt+F4
    FormCode = 1,        // the program's own Unload
    AppWindows = 2,      // the desktop session is ending
    AppTaskManager = 3,
    FormMdiForm = 4, // the MDI parent is closing
};

class FormBase
{
public:
    FormBase(QWidget *self, const QString &name);
    virtual ~FormBase();
    FormBase(const FormBase &) = delete;
    FormBase &operator=(const FormBase &) = delete;

    QWidget *widget() const { return m_self; }
    QString formName() const { return m_name; }

    // Caption is the window's own text; Qt may rewrite the window title (an
    // MDI main window shows its maximised child's title), Caption stays.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    bool isLoaded() const { return m_loaded && !m_unloaded; }
    // Runs Form_Load once and adds the window to the loaded windows. A
    // Form_Load that throws is the window's failure to load, whoever asked
    // for it: the window is discarded (it leaves the loaded windows, hides and
    // is deleted later, no other hook runs), then the reason shows in a
    // message box with the normal pointer. Returns true when the window is
    // loaded.
    bool Load();
    // Asks Form_QueryUnload then Form_Unload; when neither cancels, the window
    // leaves the loaded windows, hides and is deleted later. Returns false
    // when a handler cancelled, or when this window's unload is already
    // asking its handlers (the first unload decides).
    bool Unload(UnloadMode mode = UnloadMode::FormCode);
    // Loads the window if needed and shows it; a window that did not load
    // stays hidden.
    void Show();
    void Hide();

    bool isActive() const { return m_active; }
    // Raise Activate / Deactivate once per change. Top-level windows drive
    // these from the platform's activation events; MDI children are driven
    // by the main window's tracker.
    void notifyActivate();
    void notifyDeactivate();
    // True for a window shown inside the main window's MDI area.
    bool isMdiChild() const;

    // Every loaded window, in load order.
    static QList<FormBase *> loadedForms();
    // Unloads every window without asking (tests, program end).
    static void unloadAll();
    // Throws away a window whose Load failed: no hooks run, deleted later.
    static void discard(FormBase *form);

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(bool &cancel, UnloadMode mode) {}
    virtual void Form_Unload(bool &cancel) {}

    // Called by the widget wrappers below.
    void handleClose(QCloseEvent *event);
    void handleResize();
    void handleShow();
    void handleActivationChange();

private:
    void finishUnload();

    QWidget *m_self;
    QString m_name;
    QString m_caption;
    QString m_tag;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_active = false;
    bool m_inUnload = false;
    bool m_firstShowDone = false;
};

// Couples a Qt widget type with the lifecycle. Subclasses may add Q_OBJECT.
template <class W>
class FormWidgetBase : public W, public FormBase
{
public:
    explicit FormWidgetBase(const QString &name, QWidget *parent = nullptr) : W(parent), FormBase(this, name)
    {
        this->setObjectName(name);
    }

protected:
    void closeEvent(QCloseEvent *event) override { handleClose(event); }
    void resizeEvent(QResizeEvent *event) override
    {
        W::resizeEvent(event);
        handleResize();
    }
    void showEvent(QShowEvent *event) override
    {
        W::showEvent(event);
        handleShow();
    }
    void changeEvent(QEvent *event) override
    {
        W::changeEvent(event);
        if (event->type() == QEvent::ActivationChange)
            handleActivationChange();
        else if (event->type() == QEvent::WindowStateChange)
            handleResize(); // minimise and restore are resizes to the handlers
    }
};

template <class W>
class FormWidget : public FormWidgetBase<W>
{
public:
    using FormWidgetBase<W>::FormWidgetBase;
};

// A dialog ends through done(): accept, reject, Esc, the default and cancel
// buttons and the end of exec() all come here. It unloads like any window,
// so it leaves the loaded windows and the next default-instance reference
// gets a fresh one; a handler that cancels keeps it open.
template <class W>
requires std::derived_from<W, QDialog>
class FormWidget<W> : public FormWidgetBase<W>
{
public:
    using FormWidgetBase<W>::FormWidgetBase;

    void done(int result) override
    {
        if (this->isLoaded() && !this->Unload(UnloadMode::FormCode))
            return;
        W::done(result);
    }

    // Shown as the dialog of the window the user works in (see dialogOwner),
    // where it stays at the place its Load gave it.
    void setVisible(bool visible) override
    {
        if (visible && !this->isVisible() && !this->parentWidget()) {
            QWidget *owner = dialogOwner();
            if (owner && owner != this) {
                const QPoint at = this->pos();
                const bool moved = this->testAttribute(Qt::WA_Moved);
                this->setParent(owner, this->windowFlags());
                if (moved)
                    this->move(at);
            }
        }
        W::setVisible(visible);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        const bool wasLoaded = this->isLoaded();
        this->handleClose(event);
        // The close box ends a dialog as rejected, as Qt's own does.
        if (wasLoaded && event->isAccepted())
            W::done(QDialog::Rejected);
    }
};

using Form = FormWidget<QWidget>;
using MdiForm = FormWidget<QMainWindow>;
using DialogForm = FormWidget<QDialog>;

// The default instance of a window class: created and loaded (hidden) on
// first reference, and created again after it was unloaded. When its Load
// fails, the window returned is not loaded and never shows; the next
// reference tries afresh.
template <class T>
T *DefaultInstance()
{
    static QPointer<QWidget> instance;
    T *form = instance ? dynamic_cast<T *>(instance.data()) : nullptr;
    if (!form || !form->isLoaded()) {
        form = new T;
        instance = form;
        form->Load();
    }
    return form;
}

// The default instance if it is loaded, without creating one.
template <class T>
T *LoadedInstance()
{
    for (FormBase *f : FormBase::loadedForms())
        if (auto *t = dynamic_cast<T *>(f))
            return t;
    return nullptr;
}

} // namespace platform
