#include "viewers/actiontools/frmATMain.h"

frmATMain::frmATMain() : DocumentWindow(DocumentSet::ActionTools, noParts()) {}
