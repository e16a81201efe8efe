/*
 * Computes the manual and procedure window layout from the design places and the client size
 * picked by layoutClientSize. Controls are placed relative to one another: the logo from the right
 * edge, the heading up to the logo, the link bar from the bottom, the field row above it, and the
 * text between the page bar and that row. designLayout instead copies the design places unchanged,
 * for use before the first layout.
 */
#include "core/DocumentLayout.h"

#include <algorithm>

namespace {
// A size that cannot be is none at all.
double size(double value)
{
    return std::max(0.0, value);
}
} // namespace

DocumentLayout layoutDocumentWindow(const DocumentLayoutInput &in)
{
    const DocumentDesign &d = in.design;
    DocumentLayout out;
    const QSize client = layoutClientSize(in);
    out.width = client.width();
    out.height = client.height();
    const double W = out.width, H = out.height;

    out.menu = QRectF(d.menu.left(), d.menu.top(), size(W), d.menu.height());
    // A minimised window keeps only the page bar; every optional control stays nullopt.
    if (in.minimised)
        return out;

    // At the design width 9180 the logo starts at 7680, so the heading runs 7680 - 1800 = 5880
    // twips.
    const QRectF logo(W - d.logo.width(), d.logo.top(), d.logo.width(), d.logo.height());
    out.logo = logo;
    out.number = d.number;
    // The heading ends where the logo begins: the logo is drawn over it, and
    // a heading reaching under it lost its last words there.
    out.heading = QRectF(d.heading.left(), d.heading.top(), size(logo.left() - d.heading.left()), d.heading.height());

    // At the design height 6960 the link bar's top is 6585 and the field row's is 6165. The text
    // starts below the page bar at 765 and is 5400 high.
    const QRectF links(d.links.left(), H - d.links.height(), size(W), d.links.height());
    out.links = links;
    const QRectF bottom(d.bottom.left(), links.top() - d.bottom.height(), size(W), d.bottom.height());
    out.bottom = bottom;

    const double textTop = out.menu.top() + out.menu.height();
    out.text = QRectF(d.text.left(), textTop, size(W), size(bottom.top() - textTop));
    out.rightMargin = W - 430;

    // The row: Issue and Date a fifth of the width each, Authorized by two
    // fifths, each field 10 twips after its label.
    const QRectF lblIssue = d.lblIssue;
    // At width 9180, W/5 is 1836. The Issue field starts at 595 and is 1361 wide, the Date field
    // starts at 2471 and is 1816 wide, and the Authorized field starts at 5312, is 2657 wide and
    // ends at 7969.
    const QRectF txtIssue(lblIssue.left() + lblIssue.width() + 10, d.txtIssue.top(),
                          size(W / 5 - lblIssue.width() - 10), d.txtIssue.height());
    const QRectF lblDate(txtIssue.left() + txtIssue.width() + 10, d.lblDate.top(), d.lblDate.width(),
                         d.lblDate.height());
    const QRectF txtDate(lblDate.left() + lblDate.width() + 10, d.txtDate.top(), size(W / 5 - 20), d.txtDate.height());
    const QRectF lblAuthorized(txtDate.left() + txtDate.width() + 10, d.lblAuthorized.top(), d.lblAuthorized.width(),
                               d.lblAuthorized.height());
    const QRectF txtAuthorized(lblAuthorized.left() + lblAuthorized.width() + 10, d.txtAuthorized.top(),
                               size(2 * W / 5 - lblAuthorized.width() - 10), d.txtAuthorized.height());
    out.lblIssue = lblIssue;
    out.txtIssue = txtIssue;
    out.lblDate = lblDate;
    out.txtDate = txtDate;
    out.lblAuthorized = lblAuthorized;
    out.txtAuthorized = txtAuthorized;

    out.gradient = QRectF(d.gradient.left(), d.gradient.top(), size(logo.left()), d.gradient.height());
    return out;
}

QSize layoutClientSize(int lastWidth, QSize published, QSize own)
{
    // LastWidth 0 marks the first layout; only then is the published size used.
    return lastWidth == 0 ? published : own;
}

DocumentLayout designLayout(const DocumentDesign &d)
{
    // width, height and rightMargin stay 0 and plainRightMargin stays empty, since the design has
    // no values for them.
    DocumentLayout l;
    l.menu = d.menu;
    l.gradient = d.gradient;
    l.number = d.number;
    l.heading = d.heading;
    l.logo = d.logo;
    l.text = d.text;
    l.bottom = d.bottom;
    l.links = d.links;
    l.lblIssue = d.lblIssue;
    l.txtIssue = d.txtIssue;
    l.lblDate = d.lblDate;
    l.txtDate = d.txtDate;
    l.lblAuthorized = d.lblAuthorized;
    l.txtAuthorized = d.txtAuthorized;
    l.adviceTitle = d.adviceTitle;
    l.adviceClose = d.adviceClose;
    l.adviceText = d.adviceText;
    l.pictures = d.pictures;
    return l;
}
