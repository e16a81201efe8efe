#include "viewers/procedures/frmMPMain.h"

frmMPMain::frmMPMain() : DocumentWindow(QStringLiteral("frmMPMain"), DocumentSet::ManagementProcedures, QStringLiteral("MP")) {}
