#pragma once
// The records window's layout, in twips, as pure functions of the client
// size: the scrolling picture container fills the client area, and the
// pictures of the two views stand centred in it as far as they fit.

#include "core/DocumentLayout.h"

#include <QPointF>
#include <QSizeF>

#include <optional>

DocumentLayout layoutRecordsWindow(const DocumentLayoutInput &in);

// Where the completed and the blank view's pictures go for a client area,
// by the completed picture's size: centred both ways in a client wider and
// higher than it; centred across and at the top in one wider but lower;
// at the top-left corner in one narrower and lower. In any other client
// (wider than the picture but not higher, or exactly as wide or as high)
// both stay where they are (nullopt).
struct RecordPicturePlaces
{
    std::optional<QPointF> completed, blank;
    bool operator==(const RecordPicturePlaces &) const = default;
};
RecordPicturePlaces placeRecordPictures(const QSizeF &client, const QSizeF &completed, const QSizeF &blank);
