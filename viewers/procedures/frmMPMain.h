#pragma once
// The Management Procedures window: one instance per open document.

#include "viewers/common/DocumentWindow.h"

class frmMPMain : public DocumentWindow
{
    Q_OBJECT
public:
    frmMPMain();
};
