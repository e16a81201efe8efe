#pragma once
// The layout of the action-tool window, in twips, as a pure function of the
// client size and of where the docked link strip stands when it runs.
//
// It works to the main window's client size at its first layout (LastWidth
// still 0) and to its own client, counted with the link strip, afterwards.
// It stops before it moves anything when the client, less the page strip's
// height and 10, ends above the link strip's current top: so the layout at
// Load, while the window still has its design size (strip top 6300), runs
// only for a client at least 6715 high, and once the strip stands at the
// bottom of the client every later layout keeps what the window has.
// A minimised window gets the page strip's width only. A step that would
// give a control a negative size is skipped: the control keeps its size in
// that direction, which is its design size (the layout gets past its stop
// only while the strip has not yet moved to the client's bottom).

#include "core/DocumentLayout.h"

// The design places: client 8040 x 6675, header 375 high with the logo at
// its right end, the empty page strip, the text and the link strip (375
// high, its design top 6300).
DocumentDesign actionToolsDesign();

DocumentLayout layoutActionToolsWindow(const DocumentLayoutInput &in);
