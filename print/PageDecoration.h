#pragma once
// The page header and footer of a printed document, as pure functions of
// the page and the request: the table formats, the rows, where the header
// stands, and which organisation heads the page.

#include <QList>
#include <QString>
#include <QStringList>

// The header's two columns: the organisation / number column 2250 wide,
// the rest of the text width for the title / heading.
QString headerFormat(double pageWidth, double marginLeft, double marginRight);
// The footer's three columns (3500, the rest, 1500) and the small print's two
// (the rest, 1900 right-aligned).
QString footerFormat(double pageWidth, double marginLeft, double marginRight);
QString smallPrintFormat(double pageWidth, double marginLeft, double marginRight);

// The band above the top margin where the header stands.
inline constexpr double kHeaderBand = 800;
// The gap between a header that needs more room than its band and the body.
inline constexpr double kHeaderGap = 120;
// Where the header of this height stands and where the body starts below it,
// the same on every page. The header starts at the top of its band (never
// above the paper's edge) and grows down; a header taller than the room
// down to the top margin pushes the body down below it, a small gap
// between, so that it never covers the body and never grows towards the
// paper's edge, where a printer cannot print.
struct HeaderPlace
{
    double top = 0;
    double bodyTop = 0;
};
HeaderPlace headerPlace(double marginTop, double headerHeight);

// The footer row: style 2 or 3 shows the document-control labels, any other
// only the page number.
QStringList footerRow(int footerStyle, int page);
// The small print under the footer: rights notice and web address.
QStringList smallPrintRow();

// The organisation in the header's first row: the settings' for an own
// version (2); the sample organisation for a master version (1) of the
// manual or the procedures; else the brand word.
QString headerOrganisation(int set, int version, const QString &storedCompany);

// Where a record page's picture stands in the printable area: as large as
// the area allows in the picture's own proportions, centred, so that a form
// is not drawn wider or narrower than it is. A picture of no size fills the
// area.
#include <QRectF>
#include <QSize>
QRectF recordPageRect(const QRectF &area, const QSize &picture);
