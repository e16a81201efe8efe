#pragma once
// The dialogs the main menu opens: the About box (modal) and the user
// details dialog (modeless). Both come with their own windows; until then
// these open nothing.

void ShowAboutBox();
void ShowUserDetails();
