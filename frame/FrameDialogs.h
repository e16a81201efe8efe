#pragma once
// The dialogs the main menu opens: the About box (modal) and the user
// details dialog (modeless).

void ShowAboutBox();
void ShowUserDetails();
