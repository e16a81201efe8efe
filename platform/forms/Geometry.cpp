/*
 * Converts twips, the program's layout unit, to widget pixels by rounding each value to the
 * nearest pixel, and places windows centred in a screen's available area.
 */
#include "platform/forms/Geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

int twipsToPixels(double twips)
{
    // At 15 twips a pixel, 22 twips is 1.47 and gives 1 pixel; 23 twips is 1.53 and gives 2.
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QRect twipsRect(const QRectF &twips)
{
    return twipsRect(twips.left(), twips.top(), std::max(0.0, twips.width()), std::max(0.0, twips.height()));
}

QPoint centredTopLeft(const QSize &frame, const QRect &area)
{
    // The spare room is split in two; an odd pixel goes to the right or below.
    return QPoint(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
}

void centreOnScreen(QWidget *window)
{
    // Without a primary screen the window stays where it is.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(centredTopLeft(window->frameGeometry().size(), screen->availableGeometry()));
}

} // namespace platform
