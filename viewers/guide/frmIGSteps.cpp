#include "viewers/guide/frmIGSteps.h"

frmIGSteps::frmIGSteps() : DocumentWindow(DocumentSet::ImplementationGuide, noParts()) {}
