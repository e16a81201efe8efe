#pragma once
// The plain-Qt baseline of a decorated printout: a body read into a
// QTextDocument and paginated by Qt itself on A4 within inch margins, every
// page carrying the same header and footer as the preview window's (the
// same texts, cells boxed, the second header row shaded, the same fonts:
// Arial 11.25 pt and the small print in 8 pt), drawn with QPainter. Used by
// the PDF and the preview benchmarks alike.
//
// What it leaves out: our own page model (the display list kept for the
// preview, the printer and a PDF alike), table layout from format texts and
// wrapping inside the cells; texts that do not fit are clipped instead.

#include "platform/rtf/RtfReader.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>

namespace qtbaseline {

// A4 in twips, with the control's inch margins.
inline constexpr double kPageW = 11906;
inline constexpr double kPageH = 16838;
inline constexpr double kMargin = 1440;
inline constexpr double kTwipsPerPixel = 15; // a QTextDocument's unit is a 96-dpi pixel

struct Decoration
{
    QString company, title, section, heading;
};

// Fonts sized in twips, as the painter below draws in twips.
inline QFont twipsFont(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(int(points * 20));
    return font;
}

// The body laid out by Qt for the page body (inch margins inside A4).
inline std::unique_ptr<QTextDocument> paginatedBody(const QByteArray &rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    platform::RtfReader::read(rtf, doc.get());
    doc->setDocumentMargin(0);
    doc->setPageSize(QSizeF((kPageW - 2 * kMargin) / kTwipsPerPixel, (kPageH - 2 * kMargin) / kTwipsPerPixel));
    return doc;
}

inline void boxedRow(QPainter &p, double y, double height, const QList<double> &widths, const QStringList &texts,
                     int flags, const QColor &shade, bool border)
{
    double x = kMargin;
    for (int i = 0; i < widths.size(); ++i) {
        const QRectF cell(x, y, widths.at(i), height);
        if (shade.isValid())
            p.fillRect(cell, shade);
        if (border)
            p.drawRect(cell);
        p.drawText(cell.adjusted(80, 60, -80, -60), flags | Qt::TextWordWrap, texts.value(i));
        x += widths.at(i);
    }
}

// The header in the band above the body, the footer and the small print
// below it, for page `page` (1-based), the painter in twips.
inline void drawDecoration(QPainter &p, const Decoration &d, int page)
{
    const double text = kPageW - 2 * kMargin;
    p.save();
    p.setPen(QPen(Qt::black, 15));
    p.setFont(twipsFont(11.25));
    const double row = 225 * 1.15 + 120;
    const double top = kMargin - 800;
    boxedRow(p, top, row, {2250, text - 2250}, {d.company, d.title}, Qt::AlignHCenter, QColor(), true);
    boxedRow(p, top + row, row, {2250, text - 2250}, {d.section, d.heading}, Qt::AlignHCenter, QColor(0xE0, 0xE0, 0xE0),
             true);
    const double bottom = kPageH - kMargin;
    boxedRow(p, bottom, row, {3500, text - 5000, 1500},
             {QStringLiteral("Issue:   "), QStringLiteral("Authorized by:"), QStringLiteral("Page: %1").arg(page)},
             Qt::AlignLeft, QColor(), true);
    p.setFont(twipsFont(8));
    const double small = 160 * 1.15 + 120;
    boxedRow(p, bottom + row, small, {text - 1900, 1900}, {QStringLiteral(" "), QStringLiteral(" ")}, Qt::AlignLeft,
             QColor(), false);
    boxedRow(p, bottom + row + small, small, {text - 1900, 1900},
             {QStringLiteral("Model document for your own organisation's use. All rights reserved."),
              QStringLiteral("www.marlven.example")},
             Qt::AlignLeft, QColor(), false);
    p.restore();
}

// Every page of the document, decorated, onto a device already set up for
// full A4 pages (no margins of its own). False when nothing could be drawn.
inline bool printDecorated(QTextDocument &doc, const Decoration &d, QPagedPaintDevice &device)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    p.scale(device.width() / kPageW, device.height() / kPageH);
    const QSizeF body = doc.pageSize();
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        p.save();
        p.translate(kMargin, kMargin);
        p.scale(kTwipsPerPixel, kTwipsPerPixel);
        const QRectF view(0, i * body.height(), body.width(), body.height());
        p.setClipRect(QRectF(QPointF(0, 0), body));
        p.translate(0, -view.top());
        doc.drawContents(&p, view);
        p.restore();
        drawDecoration(p, d, i + 1);
    }
    return p.end();
}

inline void setFullA4(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

} // namespace qtbaseline
