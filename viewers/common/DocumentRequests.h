#pragma once
// What the manual and procedure windows ask of other windows: a printout of
// their set from the preview window, and the Command Center back, maximised,
// when they close.

#include "frame/OpenDocuments.h"

#include <QString>

// PrintPreview on the preview window: the set, tag "1" and selection 1, the
// version (1 master, 2 own), the section number and heading.
void requestPrint(DocumentSet set, qint32 version, const QString &section, const QString &title);
// The Command Center, when loaded, maximised and laid out in full.
void showCommandCentreMaximised();
