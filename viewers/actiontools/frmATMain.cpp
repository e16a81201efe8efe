#include "viewers/actiontools/frmATMain.h"

frmATMain::frmATMain() : DocumentWindow(QStringLiteral("frmATMain"), DocumentSet::ActionTools, QStringLiteral("AT")) {}
