/*
 * Restores each program-wide global to the start value it is declared with, so every test begins
 * from a fresh program's state.
 */
#include "frame/Globals.h"

void resetGlobals()
{
    gTourOff = false;
    gDealerDataLoaded = false;
    gUserDetailsSaved = false;
    gNextWindowToolID = 35000;
    gClientWidth = 0;
    gClientHeight = 0;
    gDocTitle.clear();
    gDocCode.clear();
    gDocNumber = 0;
    gDocWindowOpen = false;
    gHelpFile.clear();
    gTourLastPlace = QPoint();
    gTourLastPage.clear();
    gTourLastDealerText.clear();
}
