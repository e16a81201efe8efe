#pragma once
// The Action Tools window: one instance per open document.

#include "viewers/common/DocumentWindow.h"

class frmATMain : public DocumentWindow
{
    Q_OBJECT
public:
    frmATMain();
};
