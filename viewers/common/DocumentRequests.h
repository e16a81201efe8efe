#pragma once
// What the manual and procedure windows ask of other windows: a printout of
// their set from the preview window, and the Command Center back, maximised,
// when they close.

#include "frame/OpenDocuments.h"

#include <QString>

// PrintPreview on the preview window: the set, tag "1" and selection 1, the
// version (1 master, 2 own), the section number and heading.
void requestPrint(DocumentSet set, qint32 version, const QString &section, const QString &title);
// PrintRecord on the preview window: one or two record pages (a null
// second picture for one), landscape, with nothing around them.
namespace platform {
class Picture;
}
void requestRecordPrint(const platform::Picture &pic1, const platform::Picture &pic2);
// The Command Center, when loaded, maximised and laid out in full.
void showCommandCentreMaximised();
