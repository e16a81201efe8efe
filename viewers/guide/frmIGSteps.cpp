#include "viewers/guide/frmIGSteps.h"

frmIGSteps::frmIGSteps() : DocumentWindow(QStringLiteral("frmIGSteps"), DocumentSet::ImplementationGuide, QStringLiteral("IGSteps")) {}
