#pragma once
// The Environment Manual window: one instance per open document.

#include "viewers/common/DocumentWindow.h"

class frmEMMain : public DocumentWindow
{
    Q_OBJECT
public:
    frmEMMain();
};
