#include "core/ActionToolsLayout.h"

DocumentDesign actionToolsDesign()
{
    DocumentDesign d;
    d.client = QRectF(0, 0, 8040, 6675);
    d.gradient = QRectF(0, 0, 6600, 375);
    d.number = QRectF(0, 0, 1455, 375);
    d.heading = QRectF(1560, 0, 4935, 375);
    d.logo = QRectF(6600, 0, 1500, 420);
    d.menu = QRectF(-15, 360, 7935, 405);
    d.text = QRectF(240, 780, 7905, 4095);
    d.links = QRectF(0, 6300, 8040, 375);
    return d;
}

DocumentLayout layoutActionToolsWindow(const DocumentLayoutInput &in)
{
    const DocumentDesign &d = in.design;
    DocumentLayout out;
    const QSize client =
        layoutClientSize(in.lastWidth, {in.publishedWidth, in.publishedHeight}, {in.ownWidth, in.ownHeightWithStrip});
    out.width = client.width();
    out.height = client.height();
    const double W = out.width, H = out.height;

    out.menuKept = true;
    if (H - d.menu.height() - 10 < in.dockedStripTop.value_or(d.links.top()))
        return out;
    out.menuKept = false;
    out.menu = QRectF(d.menu.left(), d.menu.top(), W, d.menu.height());
    if (in.minimised)
        return out;

    // Left and top stay at their design places.
    const double textWidth = W - 220;
    const double textHeight = H - d.text.top() - d.links.height();
    out.text = QRectF(d.text.left(), d.text.top(), textWidth >= 0 ? textWidth : d.text.width(),
                      textHeight >= 0 ? textHeight : d.text.height());
    if (W - 550 >= 0)
        out.plainRightMargin = W - 550;
    const QRectF logo(W - d.logo.width(), d.logo.top(), d.logo.width(), d.logo.height());
    out.logo = logo;
    const double headingWidth = W - d.logo.width() - d.number.width();
    if (headingWidth >= 0)
        out.heading = QRectF(d.heading.left(), d.heading.top(), headingWidth, d.heading.height());
    if (logo.left() >= 0)
        out.gradient = QRectF(d.gradient.left(), d.gradient.top(), logo.left(), d.gradient.height());
    return out;
}
