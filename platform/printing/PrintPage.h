#pragma once
// A printed page as a small display list of our own, measured in twips
// (1440 per inch), and the one function that draws it on any painter: the
// preview, a printer and a PDF file alike. What the user previews is what
// prints.
//
// Everything is laid out once against TwipDevice, a measuring device whose
// unit is one twip, so that line and page breaks never depend on the screen.

#include "platform/widgets/Pictures.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QPainter;
class QTextDocument;

class QPagedPaintDevice;

namespace platform {

// Measures only: one unit is one twip. Text laid out against it keeps its
// breaks on every device it is later drawn on.
class TwipDevice : public QPaintDevice
{
public:
    static constexpr int kDpi = 1440;
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;
};
const QPaintDevice *twipDevice();

// A font whose size is given in twips (pixel size), so that a painter scaled
// to twips draws it at its true size whatever the device's resolution.
QFont fontInTwips(const QString &family, double points);

// One line of plain text: its text, the start of its baseline, and its
// glyphs as shaped at layout time (positions relative to glyphOffset), so
// that every device draws the very glyphs that were measured.
struct TextLine
{
    QString text;
    QPointF origin;
    QList<QGlyphRun> glyphs;
    QPointF glyphOffset;
};

// A slice of a laid-out rich-text body: the part of the document between
// source.top() and source.bottom(), drawn with its top-left at dest.
struct PageBody
{
    std::shared_ptr<const QTextDocument> document;
    QRectF source;
    QPointF dest;
    // The block (its number) of the slice's first line: drawing starts
    // there instead of walking a long body from its start for every page.
    int firstBlock = 0;
};

struct TableCell
{
    QRectF rect;
    QList<TextLine> lines;
};
struct TableRow
{
    QRectF rect;
    QList<TableCell> cells;
};
// Border bits: 1 the outer box, 2 lines between columns, 4 lines between rows.
struct PageTable
{
    QFont font;
    int border = 0;
    QColor shade; // invalid: no fill
    QList<TableRow> rows;
    QRectF rect() const;
};

struct PagePicture
{
    QImage image; // held by value: the page outlives whoever supplied it
    QRectF rect;
    // A picture drawn at the resolution of whatever it is painted on (a
    // vector one); drawn instead of the image when set. Also a value.
    Picture drawing;
};

using PageItem = std::variant<PageBody, PageTable, PagePicture>;

struct PrintPage
{
    QSizeF size; // paper size in twips, as oriented
    QList<PageItem> items;
};

// Draws the page so that the whole paper fills target (painter coordinates).
// Draws no paper background: the preview paints its own sheet, a printer
// has paper.
void paint(QPainter &painter, const PrintPage &page, const QRectF &target);
// Gives the device this page's paper and orientation, without margins, so
// that paint() fills its whole sheet.
void setSheetLayout(QPagedPaintDevice &device, const PrintPage &page);

// ---- tables --------------------------------------------------------------
// A column of a table format: alignment mark, "+", width in twips.
struct TableColumn
{
    Qt::Alignment align = Qt::AlignLeft;
    int width = 0;
};
// Parses a format such as "^+2250|^+7236;" ("<" left, "^" centre, ">" right,
// then the width). nullopt when a column has no valid width.
std::optional<QList<TableColumn>> parseTableFormat(const QString &format);

// Cell padding inside each cell, in twips.
inline constexpr double kCellPadX = 80;
inline constexpr double kCellPadY = 60;

// Lays out rows of plain-text cells at topLeft. Cells beyond the format's
// columns are left out, missing cells are empty; text wraps within its
// column and each row is as tall as its tallest cell.
PageTable layoutTable(const QList<TableColumn> &columns, const QList<QStringList> &rows, const QPointF &topLeft,
                      const QFont &font, int border, const QColor &shade);

// ---- body pagination -----------------------------------------------------
// A line of the laid-out body: its top and bottom in document coordinates,
// and whether it shows anything.
struct BodyLine
{
    double top = 0;
    double bottom = 0;
    bool blank = false;
    int block = 0; // the number of the block it stands in
};
struct BodySlice
{
    double top = 0;
    double bottom = 0;
    int firstBlock = 0; // the block of its first line
};
// Breaks the lines (in document order) into slices: the first holds at most
// firstHeight, every other at most pageHeight. A break falls between two
// lines, so no line is cut, lost or repeated; a line taller than a page gets
// a slice of its own. Blank lines at the end start no page of their own.
QList<BodySlice> paginateBody(const QList<BodyLine> &lines, double firstHeight, double pageHeight);

// The lines of a document laid out on TwipDevice, in document order.
QList<BodyLine> bodyLines(const QTextDocument &document);

// The same breaks as paginateBody, one slice per call as the lines come:
// only as many lines are read as the slice needs (and past blank ones, to
// see whether anything follows them), so that a long body's first page is
// ready before the rest is laid out.
class BodyPaginator
{
public:
    // The next line in document order; nullopt after the last.
    using LineSource = std::function<std::optional<BodyLine>()>;
    BodyPaginator(LineSource lines, double firstHeight, double pageHeight);
    // The next slice; nullopt once the body is used up.
    std::optional<BodySlice> next();

private:
    const BodyLine *ahead(std::size_t n);
    bool onlyBlanksAhead();

    LineSource m_lines;
    std::deque<BodyLine> m_ahead; // read, not yet passed; pointers into it stay valid
    double m_firstHeight;
    double m_pageHeight;
    double m_top = 0;
    double m_limit = 0;
    double m_bottom = 0;
    int m_block = 0; // the block of the current slice's first line
    bool m_started = false;
    bool m_done = false;
};

// The lines of a document as the paginator reads them: each block is laid
// out when its first line is asked for. The document must outlive the source.
BodyPaginator::LineSource documentLines(const QTextDocument &document);

} // namespace platform
