#pragma once
// Registers with the document core the windows it opens without seeing them:
// the five document windows and the preview that takes print requests. Run
// once at start-up, before the first window opens.
void registerProgramWindows();
