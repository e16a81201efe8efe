#pragma once
// Twips, the unit every position and size of the program is given in, and
// the few conversions to the pixels of the widgets. Layouts are computed in
// twips and converted here, once, at the widget.

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

class QWidget;

namespace platform {

// 1440 twips an inch at 96 logical pixels an inch.
inline constexpr int kTwipsPerPixel = 15;

inline constexpr int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}
int twipsToPixels(double twips); // nearest pixel, halves away from zero
// Unrounded, for text layout lengths (margins, indents, tab stops).
inline constexpr double twipsToPixelsF(double twips)
{
    return twips / kTwipsPerPixel;
}

// A control's place given in twips, each of the four numbers converted alone
// as the designer's values are.
QRect twipsRect(double left, double top, double width, double height);
// The same rule for a computed rectangle; a size below zero is none.
QRect twipsRect(const QRectF &twips);

// Where a frame of this size goes so that it stands centred in the area.
QPoint centredTopLeft(const QSize &frame, const QRect &area);
// Moves a top-level window so that its frame is centred on the primary
// screen's available area.
void centreOnScreen(QWidget *window);

} // namespace platform
