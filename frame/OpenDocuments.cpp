#include "frame/OpenDocuments.h"

#include "frame/Globals.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "viewers/actiontools/frmATMain.h"
#include "viewers/guide/frmIGSteps.h"
#include "viewers/manual/frmEMMain.h"
#include "viewers/procedures/frmMPMain.h"
#include "viewers/records/frmRCMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace platform;

DocumentSet documentSetOfCode(const QString &code)
{
    if (code.isEmpty())
        return DocumentSet::None;
    const QChar c = code.at(0);
    if (c >= QLatin1Char('1') && c <= QLatin1Char('5'))
        return DocumentSet(c.unicode() - '0');
    return DocumentSet::None;
}

QString documentKeyPrefix(DocumentSet set)
{
    switch (set) {
    case DocumentSet::ImplementationGuide: return QStringLiteral("[Implementation Guide] - ");
    case DocumentSet::EnvironmentManual: return QStringLiteral("[Environmental Manual] - ");
    case DocumentSet::ManagementProcedures: return QStringLiteral("[Management Procedures] - ");
    case DocumentSet::ActionTools: return QStringLiteral("[Action Tools] - ");
    case DocumentSet::Records: return QStringLiteral("[Records] - ");
    case DocumentSet::None: break;
    }
    return QString();
}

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
void bringForward(FormBase *found)
{
    mdiMain *main = DefaultInstance<mdiMain>();
    QMdiSubWindow *sub = subWindowOf(found);
    QMdiSubWindow *active = main->mdiArea()->currentSubWindow();
    if (sub) {
        if (active && active != sub && active->isMaximized() && !sub->isMinimized())
            sub->showMaximized();
        if (sub->isMinimized())
            sub->showMaximized();
        main->mdiArea()->setActiveSubWindow(sub);
    } else {
        found->widget()->raise();
        found->widget()->activateWindow();
    }
    // The window's own last control takes the keys again.
    QWidget *control = found->widget()->focusWidget();
    (control ? control : found->widget())->setFocus();
}

template <class Window>
void openWith(DocumentSet set, const QString &title, const QString &code)
{
    if (ActivateOpenDocument(DocumentKey(set, title)))
        return;
    auto *window = new Window;
    if (!LoadDocumentWindow(window, title, code))
        return;
    gDocWindowOpen = true;
    window->Show();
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
    switch (set) {
    case DocumentSet::ImplementationGuide: openWith<frmIGSteps>(set, title, code); break;
    case DocumentSet::EnvironmentManual: openWith<frmEMMain>(set, title, code); break;
    case DocumentSet::ManagementProcedures: openWith<frmMPMain>(set, title, code); break;
    case DocumentSet::ActionTools: openWith<frmATMain>(set, title, code); break;
    case DocumentSet::Records: openWith<frmRCMain>(set, title, code); break;
    case DocumentSet::None: break;
    }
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
    for (FormBase *form : FormBase::loadedForms()) {
        if (form->Caption() != tool->Name() && form->Caption() != tool->Caption()
            && form->Tag() != tool->Name())
            continue;
        bringForward(form);
        if (form->formName() != QLatin1String("frmCommandCentre"))
            if (auto *layout = dynamic_cast<LayoutWindow *>(form))
                layout->Form_Resize();
        return;
    }
}

void UnloadPrintPreviews()
{
    const auto forms = FormBase::loadedForms();
    for (FormBase *form : forms)
        if (form->formName() == QLatin1String("frmPrint"))
            form->Unload();
}
