/*
 * Binds each document set to a factory for its window class, and gives the core a print-request
 * window and a user-details provider, so the core can open these windows through the registered
 * callbacks alone.
 */
#include "app/ProgramWindows.h"

#include "core/WindowRegistry.h"
#include "frame/frmProperties.h"
#include "print/frmPrint.h"
#include "viewers/actiontools/frmATMain.h"
#include "viewers/guide/frmIGSteps.h"
#include "viewers/manual/frmEMMain.h"
#include "viewers/procedures/frmMPMain.h"
#include "viewers/records/frmRCMain.h"

namespace {
// Each registered lambda builds a new window of the given class on every call.
template <class Window>
void documentWindow(DocumentSet set)
{
    registerDocumentWindow(set, [] { return new Window; });
}
} // namespace

void registerProgramWindows()
{
    documentWindow<frmIGSteps>(DocumentSet::ImplementationGuide);
    documentWindow<frmEMMain>(DocumentSet::EnvironmentManual);
    documentWindow<frmMPMain>(DocumentSet::ManagementProcedures);
    documentWindow<frmATMain>(DocumentSet::ActionTools);
    documentWindow<frmRCMain>(DocumentSet::Records);
    registerPrintRequestWindow([]() -> PrintRequestWindow * { return frmPrint::instance(); });
    setUserDetailsProvider([]() -> ConfirmWindow * { return platform::DefaultInstance<frmProperties>(); });
}
