#include "frame/FrameDialogs.h"

#include "frame/frmAbout.h"

void ShowAboutBox()
{
    platform::DefaultInstance<frmAbout>()->Show();
}
void ShowUserDetails() {}
