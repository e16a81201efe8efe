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
    case PdmHeight:
        return kDpi * 100; // a hundred inches: room for any paper
    case PdmWidthMM:
    case PdmHeightMM:
        return 2540;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

const QPaintDevice *twipDevice()
{
    static const TwipDevice device;
    return &device;
}

QFont fontInTwips(const QString &family, double points)
{
    QFont font(family);
    font.setPixelSize(std::max(1, qRound(points * 20)));
    // Hinting would fit glyphs to one device's pixels; the layout must hold
    // on all of them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRectF PageTable::rect() const
{
    QRectF r;
    for (const TableRow &row : rows)
        r = r.united(row.rect);
    return r;
}

namespace {

// The block's origin in document coordinates, whatever frame it sits in.
QPointF blockOrigin(const QTextDocument &document, const QTextBlock &block)
{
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
    painter.translate(body.dest - body.source.topLeft());
    painter.setPen(Qt::black);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const QPointF origin = blockOrigin(document, block);
        if (origin.y() >= body.source.bottom() - eps)
            break;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = origin.y() + line.y();
            if (top >= body.source.top() - eps && top < body.source.bottom() - eps)
                line.draw(&painter, origin);
        }
    }
    painter.restore();
}

void paintTable(QPainter &painter, const PageTable &table)
{
    painter.save();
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
    const bool landscape = page.size.width() > page.size.height();
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    const QPageSize paper(portrait / 1440.0, QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    device.setPageLayout(QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
}

void paint(QPainter &painter, const PrintPage &page, const QRectF &target)
{
    if (page.size.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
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

PageTable layoutTable(const QList<TableColumn> &columns, const QList<QStringList> &rows,
                      const QPointF &topLeft, const QFont &font, int border, const QColor &shade)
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
        double height = metrics.height() + 2 * kCellPadY;
        double x = topLeft.x();
        for (int c = 0; c < columns.size(); ++c) {
            const TableColumn &column = columns.at(c);
            const QString text = c < cells.size() ? cells.at(c) : QString();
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
    QList<BodySlice> slices;
    if (lines.isEmpty())
        return slices;
    constexpr double eps = 0.01;
    double top = 0;
    double limit = firstHeight;
    // Not even the first line fits where the body starts: it starts on the next page.
    if (lines.first().bottom > firstHeight + eps && firstHeight < pageHeight) {
        slices << BodySlice{0, 0};
        limit = pageHeight;
    }
    double bottom = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const BodyLine &line = lines.at(i);
        if (line.bottom > limit + eps && line.top > top + eps) {
            const bool onlyBlanksLeft = std::all_of(lines.begin() + i, lines.end(),
                                                    [](const BodyLine &l) { return l.blank; });
            if (onlyBlanksLeft)
                break;
            slices << BodySlice{top, line.top};
            top = line.top;
            limit = top + pageHeight;
        }
        bottom = std::max(bottom, line.bottom);
    }
    slices << BodySlice{top, std::min(bottom, limit)};
    return slices;
}

QList<BodyLine> bodyLines(const QTextDocument &document)
{
    QList<BodyLine> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const double blockTop = blockOrigin(document, block).y();
        const bool blank = block.text().trimmed().isEmpty();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = blockTop + line.y();
            lines << BodyLine{top, top + line.height(), blank};
        }
    }
    return lines;
}

} // namespace platform
