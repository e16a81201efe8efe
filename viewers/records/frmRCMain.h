#pragma once
// The Records window: one instance per open document.

#include "viewers/common/DocumentWindow.h"

class frmRCMain : public DocumentWindow
{
    Q_OBJECT
public:
    frmRCMain();
};
