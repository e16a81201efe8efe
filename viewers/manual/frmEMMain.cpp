#include "viewers/manual/frmEMMain.h"

frmEMMain::frmEMMain() : DocumentWindow(QStringLiteral("frmEMMain"), DocumentSet::EnvironmentManual, QStringLiteral("EM")) {}
