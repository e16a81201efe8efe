/*
 * Lays out the action-tool window from a fixed design. actionToolsDesign supplies the design
 * places, and layoutActionToolsWindow derives each control's place from the client size that
 * layoutClientSize picks, using the own client height counted with the docked link strip. Only the
 * page strip, the text, the plain right margin, the logo, the heading and the gradient get places;
 * every other layout field stays nullopt.
 */
#include "core/ActionToolsLayout.h"

#include <algorithm>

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
    const QSize client = layoutClientSize(in.lastWidth, {in.publishedWidth, in.publishedHeight},
                                          {in.ownWidth, in.ownHeightWithStrip});
    out.width = client.width();
    out.height = client.height();
    const double W = out.width, H = out.height;
    auto size = [](double value) { return std::max(0.0, value); };

    out.menu = QRectF(d.menu.left(), d.menu.top(), size(W), d.menu.height());
    if (in.minimised)
        return out;

    // Left and top stay at their design places.
    out.text = QRectF(d.text.left(), d.text.top(), size(W - 220), size(H - d.text.top() - d.links.height()));
    // At the design width 8040 this margin is 7490, and the text set just above is 7820 wide and
    // 6675 - 780 - 375 = 5520 high, so it reaches down to the link strip.
    out.plainRightMargin = size(W - 550);
    const QRectF logo(W - d.logo.width(), d.logo.top(), d.logo.width(), d.logo.height());
    out.logo = logo;
    // At the design width the heading is 8040 - 1500 - 1455 = 5085 wide, and the gradient below
    // runs to the logo's left edge at 6540.
    out.heading = QRectF(d.heading.left(), d.heading.top(), size(W - d.logo.width() - d.number.width()),
                         d.heading.height());
    out.gradient = QRectF(d.gradient.left(), d.gradient.top(), size(logo.left()), d.gradient.height());
    return out;
}
