#include "viewers/records/frmRCMain.h"

frmRCMain::frmRCMain() : DocumentWindow(DocumentSet::Records, noParts()) {}
