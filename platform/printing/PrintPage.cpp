/*
 * Lays out and paints printed pages in twips, 1440 to the inch as setSheetLayout reads page sizes.
 * A fixed twipDevice gives fonts, text layouts and metrics the same resolution whatever screen or
 * printer is used. layoutTable turns rows of strings into placed glyph runs, and BodyPaginator,
 * fed by documentLines or a list, cuts a document's lines into page slices. paint then maps a
 * PrintPage's bodies, tables and pictures onto a target rectangle, and setSheetLayout gives a
 * paged device the paper for that page.
 */
#include "platform/printing/PrintPage.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace platform {

int TwipDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
    // Width and height agree with the millimetre values below (2540 mm is a hundred inches), so
    // the device's resolution is read as kDpi both ways.
    case PdmHeight: return kDpi * 100; // a hundred inches: room for any paper
    case PdmWidthMM:
    case PdmHeightMM: return 2540;
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
}

const QPaintDevice *twipDevice()
{
    // One shared device for the process, used only for its metrics; nothing is painted on it.
    static const TwipDevice device;
    return &device;
}

QFont fontInTwips(const QString &family, double points)
{
    QFont font(family);
    // Pixels on the twip device are twentieths of a point: 12 pt becomes a pixel size of 240, and
    // a size that rounds to 0 is raised to 1.
    font.setPixelSize(std::max(1, qRound(points * 20)));
    // Hinting would fit glyphs to one device's pixels; the layout must hold
    // on all of them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRectF PageTable::rect() const
{
    // The union of the row rectangles; a table without rows gives a null rectangle.
    QRectF r;
    for (const TableRow &row : rows)
        r = r.united(row.rect);
    return r;
}

namespace {

// The block's origin in document coordinates, whatever frame it sits in.
QPointF blockOrigin(const QTextDocument &document, const QTextBlock &block)
{
    // The block's bounding rectangle is in document coordinates but its lines are placed relative
    // to the layout's own box, so the difference is the point to add to a line's position.
    return document.documentLayout()->blockBoundingRect(block).topLeft() - block.layout()->boundingRect().topLeft();
}

// Draws the lines that start inside the slice, line by line: a line cut by
// the page edge belongs to the neighbouring page and is left out, not merely
// clipped, so that no text stands twice in a printed file.
void paintBody(QPainter &painter, const PageBody &body)
{
    if (!body.document || body.source.isEmpty())
        return;
    constexpr double eps = 0.01;
    const QTextDocument &document = *body.document;
    painter.save();
    // Moves the slice's top-left in document coordinates onto dest on the page.
    painter.translate(body.dest - body.source.topLeft());
    painter.setPen(Qt::black);
    const QTextBlock first = document.findBlockByNumber(body.firstBlock);
    // Starts at the slice's first block, or at the document's first block when that number names
    // no block; the loop stops at the first block that begins at or below the slice's bottom.
    for (QTextBlock block = first.isValid() ? first : document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const QPointF origin = blockOrigin(document, block);
        if (origin.y() >= body.source.bottom() - eps)
            break;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = origin.y() + line.y();
            // A line counts for this slice only when its top lies in [top, bottom); eps keeps
            // rounding in the stored edges from moving a line onto two pages or onto none.
            if (top >= body.source.top() - eps && top < body.source.bottom() - eps)
                line.draw(&painter, origin);
        }
    }
    painter.restore();
}

void paintTable(QPainter &painter, const PageTable &table)
{
    painter.save();
    // Shading, then text, then borders, so lines and text stay on top of the fill.
    if (table.shade.isValid())
        for (const TableRow &row : table.rows)
            painter.fillRect(row.rect, table.shade);
    painter.setFont(table.font);
    painter.setPen(Qt::black);
    for (const TableRow &row : table.rows)
        for (const TableCell &cell : row.cells)
            for (const TextLine &line : cell.lines)
                for (const QGlyphRun &run : line.glyphs)
                    painter.drawGlyphRun(line.glyphOffset, run);
    if (table.border) {
        QPen pen(Qt::black, 15); // one pixel at 100 %
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Bit 1 draws the outer frame, bit 2 a line on the left edge of every cell but the first,
        // bit 4 a line on the top edge of every row but the first.
        if (table.border & 1)
            painter.drawRect(table.rect());
        for (int r = 0; r < table.rows.size(); ++r) {
            const TableRow &row = table.rows.at(r);
            if ((table.border & 2))
                for (int c = 1; c < row.cells.size(); ++c)
                    painter.drawLine(QLineF(row.cells.at(c).rect.topLeft(), row.cells.at(c).rect.bottomLeft()));
            if ((table.border & 4) && r > 0)
                painter.drawLine(QLineF(row.rect.topLeft(), row.rect.topRight()));
        }
    }
    painter.restore();
}

void paintPicture(QPainter &painter, const PagePicture &picture)
{
    // A vector drawing wins over an image and is clipped to its rectangle.
    if (!picture.drawing.isNull()) {
        painter.save();
        painter.setClipRect(picture.rect, Qt::IntersectClip);
        picture.drawing.draw(painter, picture.rect);
        painter.restore();
        return;
    }
    if (picture.image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(picture.rect, picture.image);
    painter.restore();
}

} // namespace

void setSheetLayout(QPagedPaintDevice &device, const PrintPage &page)
{
    // A page wider than tall is treated as landscape, and the paper is given upright: 15840 by
    // 12240 twips becomes 12240 by 15840, that is 8.5 by 11 inches in landscape, which FuzzyMatch
    // may take as a named paper size.
    const bool landscape = page.size.width() > page.size.height();
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    const QPageSize paper(portrait / 1440.0, QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    // On a QPrinter the full page makes the origin the paper's corner, matching the zero margins.
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    device.setPageLayout(
        QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

void paint(QPainter &painter, const PrintPage &page, const QRectF &target)
{
    // An empty page size would divide by zero in the scale below.
    if (page.size.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // Scales page twips to the target, so target can be a device page or any preview rectangle;
    // items are painted in list order, later ones over earlier ones.
    painter.scale(target.width() / page.size.width(), target.height() / page.size.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem &item : page.items) {
        if (auto *body = std::get_if<PageBody>(&item))
            paintBody(painter, *body);
        else if (auto *table = std::get_if<PageTable>(&item))
            paintTable(painter, *table);
        else if (auto *picture = std::get_if<PagePicture>(&item))
            paintPicture(painter, *picture);
    }
    painter.restore();
}

std::optional<QList<TableColumn>> parseTableFormat(const QString &format)
{
    QString text = format.trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    QList<TableColumn> columns;
    // One column per '|': leading '<', '^' or '>' set the alignment (the last one wins), '+' is
    // skipped, and the rest must be a non-negative integer width. "<1440|>2880;" gives a left
    // column of 1440 and a right one of 2880; an empty or malformed spec rejects the whole format.
    for (const QString &spec : text.split(QLatin1Char('|'))) {
        TableColumn column;
        int i = 0;
        for (; i < spec.size(); ++i) {
            const QChar c = spec.at(i);
            if (c == QLatin1Char('<'))
                column.align = Qt::AlignLeft;
            else if (c == QLatin1Char('^'))
                column.align = Qt::AlignHCenter;
            else if (c == QLatin1Char('>'))
                column.align = Qt::AlignRight;
            else if (c != QLatin1Char('+'))
                break;
        }
        bool ok = false;
        column.width = spec.mid(i).trimmed().toInt(&ok);
        if (!ok || column.width < 0)
            return std::nullopt;
        columns << column;
    }
    return columns;
}

PageTable layoutTable(const QList<TableColumn> &columns, const QList<QStringList> &rows, const QPointF &topLeft,
                      const QFont &font, int border, const QColor &shade)
{
    PageTable table;
    table.font = font;
    table.border = border;
    table.shade = shade;
    const QFontMetricsF metrics(font, twipDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double y = topLeft.y();
    for (const QStringList &cells : rows) {
        TableRow row;
        // A row is at least one line of the font plus top and bottom padding, even when every cell
        // is empty.
        double height = metrics.height() + 2 * kCellPadY;
        double x = topLeft.x();
        for (int c = 0; c < columns.size(); ++c) {
            const TableColumn &column = columns.at(c);
            // Missing cells are laid out as empty text; cells beyond the last column are dropped.
            const QString text = c < cells.size() ? cells.at(c) : QString();
            // Text wraps to the column width less the padding on both sides, never less than 1, at
            // word boundaries or anywhere when a word is wider.
            const double inner = std::max(1.0, column.width - 2 * kCellPadX);
            TableCell cell;
            QTextLayout layout(text, font, const_cast<QPaintDevice *>(twipDevice()));
            layout.setTextOption(option);
            layout.beginLayout();
            double lineY = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(inner);
                line.setPosition(QPointF(0, lineY));
                double dx = 0;
                // Alignment shifts each wrapped line on its own, by all or half of the space it
                // leaves in the cell.
                if (column.align & Qt::AlignHCenter)
                    dx = (inner - line.naturalTextWidth()) / 2;
                else if (column.align & Qt::AlignRight)
                    dx = inner - line.naturalTextWidth();
                const QPointF offset(x + kCellPadX + dx, y + kCellPadY);
                cell.lines << TextLine{text.mid(line.textStart(), line.textLength()),
                                       offset + QPointF(0, lineY + line.ascent()), line.glyphRuns(), offset};
                lineY += line.height();
            }
            layout.endLayout();
            height = std::max(height, lineY + 2 * kCellPadY);
            cell.rect = QRectF(x, y, column.width, 0);
            row.cells << cell;
            x += column.width;
        }
        // Row height is known only after all its cells are laid out, so the cell heights are set
        // afterwards.
        for (TableCell &cell : row.cells)
            cell.rect.setHeight(height);
        row.rect = QRectF(topLeft.x(), y, x - topLeft.x(), height);
        table.rows << row;
        y += height;
    }
    return table;
}

QList<BodySlice> paginateBody(const QList<BodyLine> &lines, double firstHeight, double pageHeight)
{
    qsizetype i = 0;
    // Feeds the list to a paginator one line at a time and keeps every slice it gives.
    BodyPaginator paginator(
        [&]() -> std::optional<BodyLine> {
            if (i < lines.size())
                return lines.at(i++);
            return std::nullopt;
        },
        firstHeight, pageHeight);
    QList<BodySlice> slices;
    while (const auto slice = paginator.next())
        slices << *slice;
    return slices;
}

BodyPaginator::BodyPaginator(LineSource lines, double firstHeight, double pageHeight)
    : m_lines(std::move(lines)), m_firstHeight(firstHeight), m_pageHeight(pageHeight), m_limit(firstHeight)
{}

const BodyLine *BodyPaginator::ahead(std::size_t n)
{
    // Pulls lines from the source into the look-ahead buffer until it holds index n; null when the
    // source runs out first.
    while (m_ahead.size() <= n) {
        std::optional<BodyLine> line = m_lines();
        if (!line)
            return nullptr;
        m_ahead.push_back(*line);
    }
    return &m_ahead[n];
}

bool BodyPaginator::onlyBlanksAhead()
{
    // Reads ahead up to the first line that is not blank, so it may buffer the rest of the
    // document.
    for (std::size_t n = 0; const BodyLine *line = ahead(n); ++n)
        if (!line->blank)
            return false;
    return true;
}

std::optional<BodySlice> BodyPaginator::next()
{
    constexpr double eps = 0.01;
    if (m_done)
        return std::nullopt;
    if (!m_started) {
        m_started = true;
        const BodyLine *first = ahead(0);
        // An empty source gives no slices at all.
        if (!first) {
            m_done = true;
            return std::nullopt;
        }
        m_block = first->block;
        // Not even the first line fits where the body starts: it starts on
        // the next page.
        if (first->bottom > m_firstHeight + eps && m_firstHeight < m_pageHeight) {
            m_limit = m_pageHeight;
            // The first slice is then empty and the body's start moves to a page of full height.
            return BodySlice{0, 0, m_block};
        }
    }
    while (const BodyLine *line = ahead(0)) {
        if (line->bottom > m_limit + eps && line->top > m_top + eps) {
            // Blank lines at the end start no page of their own.
            if (onlyBlanksAhead())
                break;
            const BodySlice slice{m_top, line->top, m_block};
            m_top = line->top;
            m_block = line->block;
            m_limit = m_top + m_pageHeight;
            return slice;
        }
        m_bottom = std::max(m_bottom, line->bottom);
        m_ahead.pop_front();
    }
    m_done = true;
    // The last slice ends at the bottom of the last line kept, but no lower than the page allows;
    // trailing blank lines left unread add nothing.
    return BodySlice{m_top, std::min(m_bottom, m_limit), m_block};
}

BodyPaginator::LineSource documentLines(const QTextDocument &document)
{
    // The returned source keeps a reference to the document, which must outlive it; its state is
    // the current block, the index of its next line, the block's top, whether it is blank and its
    // number.
    return [&document, block = document.begin(), index = 0, top = 0.0, blank = false,
            number = 0]() mutable -> std::optional<BodyLine> {
        for (; block.isValid(); block = block.next(), index = 0) {
            const QTextLayout *layout = block.layout();
            // Hidden blocks and blocks without a layout give no lines.
            if (!layout || !block.isVisible())
                continue;
            if (index == 0) {
                top = blockOrigin(document, block).y(); // lays the block out
                blank = block.text().trimmed().isEmpty();
                number = block.blockNumber();
            }
            if (index < layout->lineCount()) {
                const QTextLine line = layout->lineAt(index++);
                const double lineTop = top + line.y();
                return BodyLine{lineTop, lineTop + line.height(), blank, number};
            }
        }
        return std::nullopt;
    };
}

QList<BodyLine> bodyLines(const QTextDocument &document)
{
    QList<BodyLine> lines;
    const BodyPaginator::LineSource source = documentLines(document);
    // Drains the same source the paginator would read.
    while (const auto line = source())
        lines << *line;
    return lines;
}

} // namespace platform
