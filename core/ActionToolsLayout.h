#pragma once
// The layout of the action-tool window, in twips, as a pure function of the
// client size.
//
// It works to the main window's client size at its first layout (LastWidth
// still 0) and to its own client, counted with the docked link strip,
// afterwards, and follows that client on every resize: the text fills it
// down to the link strip, the header runs across it with the logo at its
// right end. A minimised window gets the page strip's width only. A client
// too small for a control gives it no width or height rather than a size
// that cannot be (or a design size that reaches out of the window).

#include "core/DocumentLayout.h"

// The design places: client 8040 x 6675, header 375 high with the logo at
// its right end, the empty page strip, the text and the link strip (375
// high, its design top 6300).
DocumentDesign actionToolsDesign();

DocumentLayout layoutActionToolsWindow(const DocumentLayoutInput &in);
