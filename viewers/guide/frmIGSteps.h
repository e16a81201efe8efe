#pragma once
// The Implementation Guide window: one instance per open document.

#include "viewers/common/DocumentWindow.h"

class frmIGSteps : public DocumentWindow
{
    Q_OBJECT
public:
    frmIGSteps();
};
