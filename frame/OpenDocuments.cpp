#include "frame/OpenDocuments.h"

#include "core/StepTargets.h"
#include "core/WindowRegistry.h"
#include "frame/Globals.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace platform;

qint32 documentNumber(const QString &code)
{
    return leadingNumber(code);
}

namespace {
QMdiSubWindow *subWindowOf(FormBase *form)
{
    return qobject_cast<QMdiSubWindow *>(form->widget()->parentWidget());
}

// Brings a found window to the front: the active window's size when that one
// is maximised, maximised when it was minimised, and the focus.
// The window's own last control takes the keys (the window itself where it
// has none): the main window gives them back there when it is next active,
// and the document area then keeps this window in front.
void takeKeys(FormBase *form)
{
    QWidget *control = form->widget()->focusWidget();
    (control ? control : form->widget())->setFocus();
}

void bringForward(FormBase *found)
{
    mdiMain *main = LoadedInstance<mdiMain>();
    QMdiSubWindow *sub = subWindowOf(found);
    QMdiSubWindow *active = main ? main->mdiArea()->currentSubWindow() : nullptr;
    if (sub) {
        if (active && active != sub && active->isMaximized() && !sub->isMinimized())
            sub->showMaximized();
        if (sub->isMinimized())
            sub->showMaximized();
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        found->widget()->raise();
        found->widget()->activateWindow();
    }
    takeKeys(found);
}

} // namespace

bool ActivateOpenDocument(const QString &key)
{
    for (FormBase *form : FormBase::loadedForms()) {
        if (form->Tag() != key)
            continue;
        // Found: whatever goes wrong in bringing it forward, it is the
        // window of this key, and opening a second one would be worse.
        gDocWindowOpen = true;
        bringForward(form);
        return true;
    }
    return false;
}

bool LoadDocumentWindow(FormBase *window, const QString &title, const QString &code)
{
    mdiMain *main = DefaultInstance<mdiMain>();
    gDocNumber = documentNumber(code);
    gDocCode = code;
    gDocTitle = title;
    main->addChild(window);
    // A failure to load is shown and the window discarded by the runtime.
    HourglassCursor hourglass;
    return window->Load();
}

void OpenDocument(DocumentSet set, const QString &title, const QString &code)
{
    if (!documentSetInfo(set) || ActivateOpenDocument(DocumentKey(set, title)))
        return;
    FormBase *window = createDocumentWindow(set);
    if (!window || !LoadDocumentWindow(window, title, code))
        return;
    gDocWindowOpen = true;
    window->Show();
    takeKeys(window);
}

void OpenImplementationGuide(const QString &title, const QString &code)
{
    OpenDocument(DocumentSet::ImplementationGuide, title, code);
}
void OpenEnvironmentManual(const QString &title, const QString &code)
{
    OpenDocument(DocumentSet::EnvironmentManual, title, code);
}
void OpenManagementProcedures(const QString &title, const QString &code)
{
    OpenDocument(DocumentSet::ManagementProcedures, title, code);
}
void OpenActionTools(const QString &title, const QString &code)
{
    OpenDocument(DocumentSet::ActionTools, title, code);
}
void OpenRecords(const QString &title, const QString &code)
{
    OpenDocument(DocumentSet::Records, title, code);
}

void OpenToolDocument(BarTool *tool)
{
    if (!tool)
        return;
    const QString code = QString::number(tool->ToolCode());
    const DocumentSet set = documentSetOfCode(code);
    if (set != DocumentSet::None) {
        OpenDocument(set, tool->Caption(), code);
        return;
    }
    // Only the Window menu's entries name windows; any other tool whose
    // caption happens to match a window's must not bring it forward.
    mdiMain *main = LoadedInstance<mdiMain>();
    if (!main || !tool->band() || tool->band() != main->mnuMain->Bands(QStringLiteral("mnuWindow")))
        return;
    for (FormBase *form : FormBase::loadedForms()) {
        if (form->Caption() != tool->Name() && form->Caption() != tool->Caption() && form->Tag() != tool->Name())
            continue;
        bringForward(form);
        if (auto *layout = dynamic_cast<LayoutWindow *>(form))
            layout->Form_Resize();
        return;
    }
}

void UnloadPrintPreviews()
{
    const auto forms = FormBase::loadedForms();
    for (FormBase *form : forms)
        if (dynamic_cast<PreviewBarWindow *>(form))
            form->Unload();
}
