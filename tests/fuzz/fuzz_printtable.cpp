// libFuzzer harness: the print control's table format text and its page
// breaks. A format is refused or gives columns whose table has one row per
// row of cells, each cell in its column; a body's lines are broken into
// pages so that none is lost or repeated. Run with QT_QPA_PLATFORM=offscreen.
//
// Input: the format text, a line feed, the cells (rows end with ";", cells
// are separated by "|"), a line feed, then the body: the first page's room
// and a page's room (2 bytes each, twips), then one line a byte pair (its
// height in steps of 20 twips, and a blank line when the second byte is odd).
// The first page's room is stored plus 32768 and a page's room minus 1.

#include "platform/printing/PrintPage.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_printtable: %s\n", what);
    std::abort();
}

void checkTable(const QString &format, const QString &cells)
{
    const auto columns = parseTableFormat(format);
    if (!columns)
        return;
    QString written;
    for (const TableColumn &c : *columns) {
        written += c.align == Qt::AlignHCenter ? u'^' : c.align == Qt::AlignRight ? u'>' : u'<';
        written += QStringLiteral("+%1|").arg(c.width);
    }
    written.chop(1);
    const auto again = parseTableFormat(written + u';');
    if (!again || again->size() != columns->size())
        fail("a format written back reads otherwise");
    for (qsizetype i = 0; i < columns->size(); ++i)
        if (again->at(i).width != columns->at(i).width || again->at(i).align != columns->at(i).align)
            fail("a column written back reads otherwise");

    // Wide columns of long text cost time, not coverage.
    if (columns->size() > 64 || cells.size() > 2000)
        return;
    for (const TableColumn &c : *columns)
        if (c.width > 100000)
            return;
    QList<QStringList> rows;
    for (const QString &row : cells.split(u';', Qt::SkipEmptyParts))
        rows << row.split(u'|');
    const PageTable table = layoutTable(*columns, rows, QPointF(1440, 1440),
                                        fontInTwips(QStringLiteral("Arial"), 11.25), 7, QColor());
    if (table.rows.size() != rows.size())
        fail("a table row lost");
    double y = 1440;
    for (const TableRow &row : table.rows) {
        if (row.cells.size() != columns->size())
            fail("a row without a cell for each column");
        if (!(row.rect.top() == y && row.rect.height() > 0))
            fail("a row not below the one before");
        y = row.rect.bottom();
        double x = 1440;
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            const QRectF &r = row.cells.at(c).rect;
            if (r.left() != x || r.width() != columns->at(c).width || r.height() != row.rect.height())
                fail("a cell off its column");
            x = r.right();
        }
    }
}

void checkPages(const QByteArray &body)
{
    if (body.size() < 4)
        return;
    const auto at = [&](qsizetype i) { return int(static_cast<unsigned char>(body.at(i))); };
    // The first page's room runs out where the body starts below the bottom
    // margin; a page's room is never empty.
    const double firstHeight = (at(0) | at(1) << 8) - 32768;
    const double pageHeight = 1 + (at(2) | at(3) << 8);
    QList<BodyLine> lines;
    double top = 0;
    for (qsizetype i = 4; i + 1 < body.size(); i += 2) {
        const double height = 1 + at(i) * 20;
        lines << BodyLine{top, top + height, (at(i + 1) & 1) != 0};
        top += height;
    }
    const QList<BodySlice> slices = paginateBody(lines, firstHeight, pageHeight);
    if (lines.isEmpty()) {
        if (!slices.isEmpty())
            fail("pages for no lines");
        return;
    }
    if (slices.isEmpty())
        fail("no page for the lines");
    for (qsizetype s = 0; s < slices.size(); ++s) {
        if (slices.at(s).bottom < slices.at(s).top)
            fail("a page slice upside down");
        if (s > 0 && slices.at(s).top != slices.at(s - 1).bottom)
            fail("a gap or an overlap between two pages");
        if (s > 0 && slices.at(s).top == slices.at(s).bottom)
            fail("an empty page after the first");
    }
    // Each line starts on exactly one page, up to the blank lines at the end.
    qsizetype last = lines.size();
    while (last > 0 && lines.at(last - 1).blank)
        --last;
    for (qsizetype i = 0; i < last; ++i) {
        int pages = 0;
        for (const BodySlice &s : slices)
            pages += lines.at(i).top >= s.top && lines.at(i).top < s.bottom ? 1 : 0;
        if (pages != 1)
            fail("a line lost or repeated by the page breaks");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Cells are laid out in a font.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype formatEnd = input.indexOf('\n');
    const qsizetype cellsEnd = formatEnd < 0 ? -1 : input.indexOf('\n', formatEnd + 1);
    const QString format = QString::fromUtf8(input.left(formatEnd < 0 ? input.size() : formatEnd));
    const QString cells = formatEnd < 0 ? QString()
                                        : QString::fromUtf8(
                                            input.mid(formatEnd + 1, cellsEnd < 0 ? -1 : cellsEnd - formatEnd - 1));
    checkTable(format, cells);
    if (cellsEnd >= 0)
        checkPages(input.mid(cellsEnd + 1));
    return 0;
}
