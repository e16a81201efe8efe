#pragma once
// The layout of the manual and procedure windows, in twips, as a pure
// function of the client size. From top to bottom: the header strip (the
// gradient, the section number and heading, the logo at the right end), the
// page bar, the text, the document-control row and the link bar.

#include <QRectF>
#include <QSize>

#include <optional>

// The design places the layout starts from and keeps where it does not
// move a control (its left edges and tops, and the fixed sizes).
struct DocumentDesign
{
    QRectF client{0, 0, 9180, 6960}; // the design client area
    QRectF gradient{0, 0, 7560, 375};
    QRectF number{0, 0, 1455, 375};
    QRectF heading{1800, 0, 4935, 375};
    QRectF logo{7560, -30, 1500, 420};
    QRectF menu{0, 360, 7935, 405};
    QRectF text{0, 720, 8895, 4455};
    QRectF bottom{-15, 5985, 9300, 420};
    QRectF lblIssue{120, 90, 465, 195};
    QRectF txtIssue{495, 45, 1770, 285};
    QRectF lblDate{2400, 90, 495, 255};
    QRectF txtDate{2880, 45, 1680, 285};
    QRectF lblAuthorized{4680, 90, 1005, 195};
    QRectF txtAuthorized{5760, 45, 2715, 285};
    QRectF links{0, 6480, 9180, 375};
    // The advice pane: its title bar, the close button in the bar, its text.
    QRectF adviceTitle{0, 2330, 7815, 330};
    QRectF adviceClose{7080, 0, 255, 255};
    QRectF adviceText{0, 2640, 7815, 1935};
    QRectF pictures{0, 0, 7080, 6345}; // the scrolling picture container
};

struct DocumentLayoutInput
{
    int lastWidth = 0;                           // LastWidth before this layout
    int publishedWidth = 0, publishedHeight = 0; // gClientWidth, gClientHeight
    int ownWidth = 0, ownHeight = 0;             // the window's client size, twips
    bool minimised = false;
    DocumentDesign design;
    // For the layouts that keep places from one layout to the next (in
    // twips): where the page strip, the text and the advice pane's title
    // bar stand now and the text's right margin, whether the advice pane is
    // shown, the height of a link strip docked below the client (the own
    // size leaves it out) and the window's outer width.
    QRectF menuNow, textNow, adviceTitleNow;
    double rightMarginNow = 0;
    bool adviceShown = false;
    int dockedLinksHeight = 0;
    int outerWidth = 0;
    // A window whose link strip is docked at its bottom edge: the client's
    // height counted with the strip, in twips (0 for the other windows).
    int ownHeightWithStrip = 0;
};

// The places of every control after the layout, each in its container's
// coordinates (the field row's controls in the row). A minimised window
// moves nothing but the page bar's panel (the others are nullopt).
// No size is negative: a client area too small for the layout gives
// controls of no width or height rather than sizes that cannot be.
struct DocumentLayout
{
    int width = 0, height = 0; // what LastWidth and LastHeight become
    double rightMargin = 0;    // the text's right margin
    QRectF menu;
    std::optional<QRectF> gradient, number, heading, logo, text, bottom, links;
    std::optional<QRectF> lblIssue, txtIssue, lblDate, txtDate, lblAuthorized, txtAuthorized;
    std::optional<QRectF> adviceTitle, adviceClose, adviceText; // the close button in the title bar
    // The scrolling picture container.
    std::optional<QRectF> pictures;
    // The plain text view's right margin is set only where this has a value.
    std::optional<double> plainRightMargin;
    bool operator==(const DocumentLayout &) const = default;
};

DocumentLayout layoutDocumentWindow(const DocumentLayoutInput &in);

// The size a window's layout works to: the main window's published client
// size at its first layout (LastWidth still 0), which it has before its own
// size is settled, and its own client size afterwards.
QSize layoutClientSize(int lastWidth, QSize published, QSize own);
inline QSize layoutClientSize(const DocumentLayoutInput &in)
{
    return layoutClientSize(in.lastWidth, {in.publishedWidth, in.publishedHeight}, {in.ownWidth, in.ownHeight});
}

// Every control at its design place: where the widgets stand until the
// window's first layout.
DocumentLayout designLayout(const DocumentDesign &d = {});
