#include "viewers/records/frmRCMain.h"

frmRCMain::frmRCMain() : DocumentWindow(QStringLiteral("frmRCMain"), DocumentSet::Records, QStringLiteral("RC")) {}
