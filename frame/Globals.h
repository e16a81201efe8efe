#pragma once
// The program-wide flags, counters and hand-over values, kept in one place.
// resetGlobals() restores the start values (tests).

#include <QPoint>
#include <QString>
#include <QtGlobal>

// Tour switched off (set only by the tour's hidden button).
inline bool gTourOff = false;
// The tour's dealer text was read at start.
inline bool gDealerDataLoaded = false;
// The user details were just saved; the manual and procedure windows read and clear it.
inline bool gUserDetailsSaved = false;
// Next Window-menu entry id; the main window's Load sets 35000.
inline qint32 gNextWindowToolID = 35000;
// The main window's client area in twips, published on every resize.
inline qint32 gClientWidth = 0;
inline qint32 gClientHeight = 0;
// Open-document hand-over, written right before a document window loads.
inline QString gDocTitle;
inline QString gDocCode;
inline qint32 gDocNumber = 0;
// A document window was opened or brought forward; the Command Center's next
// layout is skipped once.
inline bool gDocWindowOpen = false;
// The help file: the program folder + "/Marlven.hlp", set at start-up.
inline QString gHelpFile;

// Where the tour window stood and the page it showed when the user closed it;
// the next tour window comes back there. An empty page: nothing to bring back.
inline QPoint gTourLastPlace;
inline QString gTourLastPage;
// What the tour window's dealer text box held when the user closed it; the
// next tour window shows it again.
inline QString gTourLastDealerText;

void resetGlobals();
