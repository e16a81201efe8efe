#include "core/RecordLayout.h"

#include <algorithm>

DocumentLayout layoutRecordsWindow(const DocumentLayoutInput &in)
{
    const DocumentDesign &d = in.design;
    DocumentLayout out;
    const QSize client = layoutClientSize(in);
    out.width = client.width();
    out.height = client.height();
    if (in.minimised)
        return out;
    const double W = out.width, H = out.height;
    auto size = [](double value) { return std::max(0.0, value); };
    const QRectF logo(W - d.logo.width(), d.logo.top(), d.logo.width(), d.logo.height());
    out.logo = logo;
    out.number = d.number;
    // The heading ends where the logo begins.
    out.heading = QRectF(d.heading.left(), d.heading.top(), size(logo.left() - d.heading.left()), d.heading.height());
    // The container keeps its design left and top and reaches the client's
    // right and bottom edges: a header strip above it covers no part of a
    // record.
    out.pictures = QRectF(d.pictures.left(), d.pictures.top(), size(W - d.pictures.left()), size(H - d.pictures.top()));
    return out;
}

DocumentDesign recordsDesign()
{
    DocumentDesign d;
    d.client = QRectF(0, 0, 7080, 6345);
    d.gradient = QRectF();
    d.number = QRectF(0, 0, 1455, 375);
    d.heading = QRectF(1440, 0, 4935, 375);
    d.logo = QRectF(7080 - 1500, 0, 1500, 420);
    d.pictures = QRectF(0, 420, 7080, 6345 - 420);
    return d;
}

RecordPicturePlaces placeRecordPictures(const QSizeF &client, const QSizeF &completed, const QSizeF &blank)
{
    const double W = client.width(), H = client.height();
    // Centred across in a client wider than the form, and down as well in
    // one higher too; a form as wide as the client or wider starts at its
    // left edge, so none of it lies left of the scrollable area.
    const bool across = completed.width() < W;
    const bool down = across && completed.height() < H;
    auto place = [&](const QSizeF &picture) {
        return QPointF(across ? std::max(0.0, (W - picture.width()) / 2) : 0,
                       down ? std::max(0.0, (H - picture.height()) / 2) : 0);
    };
    RecordPicturePlaces places;
    places.completed = place(completed);
    places.blank = place(blank);
    places.scrollable = QSizeF(std::max(places.completed.x() + completed.width(), places.blank.x() + blank.width()),
                               std::max(places.completed.y() + completed.height(), places.blank.y() + blank.height()));
    return places;
}
