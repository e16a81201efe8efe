#include "core/RecordLayout.h"

#include <algorithm>

DocumentLayout layoutRecordsWindow(const DocumentLayoutInput &in)
{
    DocumentLayout out;
    const QSize client = layoutClientSize(in);
    out.width = client.width();
    out.height = client.height();
    if (in.minimised)
        return out;
    out.pictures = QRectF(0, 0, std::max(0, out.width), std::max(0, out.height));
    return out;
}

RecordPicturePlaces placeRecordPictures(const QSizeF &client, const QSizeF &completed, const QSizeF &blank)
{
    const double W = client.width(), H = client.height();
    const double w = completed.width(), h = completed.height();
    RecordPicturePlaces places;
    if (w < W && h < H) {
        places.completed = QPointF((W - w) / 2, (H - h) / 2);
        places.blank = QPointF((W - blank.width()) / 2, (H - blank.height()) / 2);
    } else if (w < W && h > H) {
        places.completed = QPointF((W - w) / 2, 0);
        places.blank = QPointF((W - blank.width()) / 2, 0);
    } else if (w > W && h > H) {
        places.completed = QPointF(0, 0);
        places.blank = QPointF(0, 0);
    }
    return places;
}
