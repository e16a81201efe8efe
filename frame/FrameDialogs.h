#pragma once
// The dialogs the main menu opens: the About box (modal) and the user
// details dialog (modeless; until its window comes, it opens nothing).

void ShowAboutBox();
void ShowUserDetails();
