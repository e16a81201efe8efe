#pragma once
// The Environment Manual window: one manual section on three pages
// (Commitment, Procedures, References), as the read-only master version or
// an editable own version with its document-control row, links to the other
// sets and a print request. One instance per open document.

#include "viewers/common/VersionedWindow.h"

class frmEMMain : public VersionedDocumentWindow
{
    Q_OBJECT
public:
    frmEMMain();
};
