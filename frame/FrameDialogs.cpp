#include "frame/FrameDialogs.h"

void ShowAboutBox() {}
void ShowUserDetails() {}
