#pragma once
// The Management Procedures window: one procedure in five sections (Aim,
// Responsibility, Method, Records, References), as the read-only master
// version or an editable own version with its document-control row, links
// to the other sets and a print request. One instance per open document.

#include "viewers/common/VersionedWindow.h"

class frmMPMain : public VersionedDocumentWindow
{
    Q_OBJECT
public:
    frmMPMain();

public slots:
    // The Save steps, for a caller that wants the window's state saved
    // before it goes; nothing in the program calls it.
    void QuitSaveData();
};
