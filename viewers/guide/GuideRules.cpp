/*
 * Holds the guide window's layout rules as pure functions over plain data. guideDesign gives the
 * design rectangles in twips, layoutGuideWindow turns a DocumentLayoutInput into a DocumentLayout,
 * and the other functions map a caret, a pointer position or a document code to the values the
 * window uses. No function here reads or changes widget state, so each result depends only on its
 * arguments.
 */
#include "viewers/guide/GuideRules.h"

#include <algorithm>

namespace {
// A size that cannot be is none at all.
double size(double value)
{
    // Negative results become 0: at a width of 200, W - 220 gives -20 and the text gets width 0.
    return std::max(0.0, value);
}
} // namespace

DocumentDesign guideDesign()
{
    DocumentDesign d;
    d.client = QRectF(0, 0, 8250, 6090);
    d.gradient = QRectF(0, 0, 6720, 375);
    d.number = QRectF(0, 0, 1455, 375);
    d.heading = QRectF(1680, 0, 4935, 375);
    d.logo = QRectF(6720, 0, 1500, 420);
    d.menu = QRectF(0, 375, 8250, 420);
    d.text = QRectF(240, 1080, 7455, 1335);
    d.links = QRectF(0, 5715, 8250, 375);
    d.adviceTitle = QRectF(0, 2330, 7815, 330);
    d.adviceClose = QRectF(7080, 0, 255, 255);
    d.adviceText = QRectF(0, 2640, 7815, 1935);
    return d;
}

DocumentLayout layoutGuideWindow(const DocumentLayoutInput &in)
{
    const DocumentDesign &d = in.design;
    DocumentLayout out;
    // The window's height counts the docked link strip below the client.
    const QSize client = layoutClientSize(in.lastWidth, {in.publishedWidth, in.publishedHeight},
                                          {in.ownWidth, in.ownHeight + in.dockedLinksHeight});
    out.width = client.width();
    out.height = client.height();
    const double W = out.width, H = out.height;
    const double links = in.dockedLinksHeight;
    // Down to the link strip, or to the pane's title bar less the strip's
    // height (a gap as high as the strip) while the pane is shown.
    auto textHeight = [&](double top, double titleTop) { return size((in.adviceShown ? titleTop : H) - top - links); };

    QRectF text = in.textNow;
    text.setHeight(textHeight(text.top(), in.adviceTitleNow.top()));
    out.text = text;
    out.menu = in.menuNow;
    out.rightMargin = in.rightMarginNow;
    out.plainRightMargin = out.rightMargin;
    // A change of height alone, with the pane hidden, moves nothing else.
    if (W == in.menuNow.width() && !in.adviceShown)
        return out;
    out.menu.setWidth(size(W));
    // A minimised window gets the menu's new width and no other placement.
    if (in.minimised)
        return out;

    // The text starts under the menu and runs 220 short of the client width; from its left edge of
    // 240 at W 8250 it is 8030 wide and ends at 8270.
    text = QRectF(text.left(), out.menu.top() + out.menu.height(), size(W - 220), text.height());
    // The advice text sits on the link strip and its title bar on top of it: with H 6090 and links
    // 375 the text top is 6090 - 1935 - 375 = 3780 and the title top 3780 - 330 = 3450.
    const QRectF adviceText(d.adviceText.left(), H - d.adviceText.height() - links, size(W), d.adviceText.height());
    const QRectF adviceTitle(d.adviceTitle.left(), adviceText.top() - d.adviceTitle.height(), size(W),
                             d.adviceTitle.height());
    out.adviceText = adviceText;
    out.adviceTitle = adviceTitle;
    // The close button is placed within the title bar: at width 8250 its left edge is 8250 - 255 -
    // 38 = 7957.
    out.adviceClose = QRectF(adviceTitle.width() - d.adviceClose.width() - 38, 45, d.adviceClose.width(),
                             d.adviceClose.height());

    const QRectF logo(W - d.logo.width(), d.logo.top(), d.logo.width(), d.logo.height());
    out.logo = logo;
    out.number = d.number;
    // The heading fills what the logo and number leave: 8250 - 1500 - 1455 = 5295 at the design
    // width.
    out.heading = QRectF(d.heading.left(), d.heading.top(), size(W - d.logo.width() - d.number.width()),
                         d.heading.height());

    // Recomputed for the moved text and title: with the menu at top 375, height 420 and the pane
    // shown, 3450 - 795 - 375 = 2280.
    text.setHeight(textHeight(text.top(), adviceTitle.top()));
    out.text = text;
    // The margin follows the outer width, not the client width.
    out.rightMargin = in.outerWidth - 430;
    out.plainRightMargin = out.rightMargin;
    // The gradient ends where the logo begins: 8250 - 1500 = 6750 at the design width.
    out.gradient = QRectF(d.gradient.left(), d.gradient.top(), size(logo.left()), d.gradient.height());
    return out;
}

ActionPointChoice actionPointAtCaret(const QString &plainText, int selStart)
{
    ActionPointChoice choice;
    const int length = int(plainText.size());
    // Carets at 0 or 1, or below 0, become 2 and are then clamped to the length: in a
    // one-character text the caret is 1.
    choice.caret = std::clamp(selStart < 2 ? 2 : selStart, 0, length);
    int verbStart = -1;
    // Only markers whose full stop lies before the caret count, and counting stops at seven; i + 1
    // < length keeps the TAB lookup inside the text.
    for (int i = 0; i < choice.caret && i + 1 < length && choice.point < kActionPoints; ++i) {
        if (plainText[i] == QLatin1Char('.') && plainText[i + 1] == QLatin1Char('\t')) {
            ++choice.point;
            verbStart = i + 2;
        }
    }
    if (choice.point > 0) {
        // Example: for "1.\tPlan, then" with caret 5 the marker at 1 counts, verbStart is 3, the
        // blank is at 8 and the verb is "Plan".
        const qsizetype blank = plainText.indexOf(QLatin1Char(' '), verbStart);
        choice.verb = plainText.mid(verbStart, blank < 0 ? -1 : blank - verbStart);
        choice.verb.remove(QLatin1Char(','));
    }
    return choice;
}

int guideTextPointer(const QString &checkedView, double x)
{
    return checkedView == QLatin1String("Implementation") && x < 2000 ? 14 : 1;
}

int documentCodeValue(const QString &code)
{
    const QString trimmed = code.trimmed();
    qsizetype digits = 0;
    // At most nine digits are read, so the value fits an int: " 127ab" gives 127 and "abc" gives
    // 0.
    while (digits < trimmed.size() && digits < 9 && trimmed[digits] >= QLatin1Char('0')
           && trimmed[digits] <= QLatin1Char('9'))
        ++digits;
    return digits ? trimmed.left(digits).toInt() : 0;
}
