#pragma once
// The guide window's own rules, as pure functions: its layout in twips, the
// action point a caret stands in, and the pointer over its text.

#include "core/DocumentLayout.h"

#include <QString>

// The window's design places: client 8250 x 6090, the header strip, the
// page bar's panel, the text, the advice pane and the link strip.
DocumentDesign guideDesign();

// The layout for a client size. Its first layout (LastWidth 0) takes the
// main window's published size, later ones the own client plus the docked
// link strip. The text's height is always recomputed: down to the link strip
// while the advice pane is hidden, down to the pane's title bar less the
// strip's height while it is shown. When only the height changed and the
// pane is hidden, nothing else moves; a minimised window moves nothing more
// than the page strip. Otherwise the text spans the width from its left edge
// to 20 beyond the client, the advice text sits on the link strip with its
// title bar on it, the close button stands in the bar 45 from its top and 38
// from its right end, and the header strip ends where the logo begins.
DocumentLayout layoutGuideWindow(const DocumentLayoutInput &in);

// The action point a click in the Implementation view chooses, from the
// caret the click left and the view's plain text. A caret before the first
// full stop (at 0 or 1) is moved behind it (to 2, or the text's end when it
// is shorter). Every marker ("." then TAB) whose full stop lies before the
// caret counts, to at most the seven points there are; the point is the
// count, its verb the text after the counted marker's TAB up to the next
// blank, without commas. No marker before the caret chooses no point.
struct ActionPointChoice
{
    int caret = 0; // where the caret is to stand
    int point = 0; // 1 to 7; 0 for none
    QString verb;  // the title for the point; empty for none
};
inline constexpr int kActionPoints = 7;
ActionPointChoice actionPointAtCaret(const QString &plainText, int selStart);

// The pointer over the text at x twips from its left edge while the named
// view is checked: the arrow with a question mark (14) over the left 2000
// twips of the Implementation view, the arrow (1) anywhere else.
int guideTextPointer(const QString &checkedView, double x);

// A document code's numeric value, as the windows compare it: its leading
// digits, 0 when it has none.
int documentCodeValue(const QString &code);
