#pragma once
// Registers with the document core the windows it opens without seeing them:
// the five document windows, the preview that takes print requests and the
// user details dialog the tour confirms. Run
// once at start-up, before the first window opens.
void registerProgramWindows();
