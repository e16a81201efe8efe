#include "viewers/procedures/frmMPMain.h"

frmMPMain::frmMPMain() : DocumentWindow(DocumentSet::ManagementProcedures, noParts()) {}
