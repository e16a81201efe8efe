/*
 * Shows the dialogs; the user details dialog is also raised and activated, coming to the front.
 */
#include "frame/FrameDialogs.h"

#include "frame/frmAbout.h"
#include "frame/frmProperties.h"

void ShowAboutBox()
{
    platform::DefaultInstance<frmAbout>()->Show();
}
void ShowUserDetails()
{
    frmProperties *dialog = platform::DefaultInstance<frmProperties>();
    dialog->Show();
    dialog->raise();
    dialog->activateWindow();
}
