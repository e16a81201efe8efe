#include "viewers/manual/frmEMMain.h"

frmEMMain::frmEMMain() : DocumentWindow(DocumentSet::EnvironmentManual) {}
