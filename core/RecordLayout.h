#pragma once
// The records window's layout, in twips, as pure functions of the client
// size: the header strip across the top (the number and heading panels at
// their design places, the logo at the right end), the scrolling picture
// container below it down to the client's bottom, and the pictures of the
// two views centred in the container as far as they fit.

#include "core/DocumentLayout.h"

#include <QPointF>
#include <QSizeF>

DocumentLayout layoutRecordsWindow(const DocumentLayoutInput &in);

// The design places: client 7080 x 6345, the header panels and the logo
// (no gradient behind them), the container from the logo's bottom.
DocumentDesign recordsDesign();

// Where the completed and the blank view's pictures go for a client area,
// by the completed picture's size: centred both ways in a client wider and
// higher than it; centred across and at the top in one wider but not
// higher; at the top-left corner in one no wider. The scrollable area
// reaches the far edges of both pictures where they stand, so the whole
// form can be scrolled into sight whatever the client's size (also where a
// scroll bar takes part of the client).
struct RecordPicturePlaces
{
    QPointF completed, blank;
    QSizeF scrollable;
    bool operator==(const RecordPicturePlaces &) const = default;
};
RecordPicturePlaces placeRecordPictures(const QSizeF &client, const QSizeF &completed, const QSizeF &blank);
