#pragma once
// The lettering of our own SVG pictures (the record forms), taken out of the
// drawing and drawn as text. Qt's SVG renderer draws every text element as
// glyph outlines: a form printed to PDF held no words and no fonts and
// weighed megabytes. Drawn with the painter's own text, a PDF keeps its words
// (found, selected, read aloud) in embedded fonts, and the screen shows the
// same letters in the same places.
//
// Only what the pictures use is taken over, exactly: <text> elements at the
// top level of the picture, holding plain text, with x and y (numbers),
// font-family (one family), font-size (a number), and optionally font-weight
// (normal, bold), font-style (normal, italic), text-anchor (start, middle,
// end) and fill (a #hex colour). Anything else that could change how the
// lettering looks (a tspan, a group, a transform, a style sheet, another
// attribute, a length with units) is reported, and such a picture is left
// to the renderer whole.

#include <QByteArray>
#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;

namespace platform {

// One text element of a picture, in the picture's user units.
struct PictureTextRun
{
    QString text;   // white space collapsed, as the picture shows it
    QPointF origin; // where the anchor meets the baseline
    QString family;
    double size = 0;
    bool bold = false;
    bool italic = false;
    Qt::Alignment anchor = Qt::AlignLeft; // AlignLeft, AlignHCenter or AlignRight
    QColor colour = Qt::black;
};

struct PictureLettering
{
    // The picture without its text elements; the whole picture when
    // `unsupported` is set.
    QByteArray drawing;
    QList<PictureTextRun> runs; // in the picture's order
    // What the picture uses that is not taken over; empty when all is.
    QString unsupported;
};

// Splits an SVG picture into its drawing and its lettering.
PictureLettering takeLettering(const QByteArray &svg);

// Runs shaped once, ready to draw on any painter.
struct ShapedText
{
    QList<QGlyphRun> glyphs;
    QPointF offset;   // where the glyphs' positions start, in shaping units
    double scale = 1; // shaping units to user units
    QColor colour;
};
QList<ShapedText> shapeLettering(const QList<PictureTextRun> &runs);

// Draws the lettering in the painter's coordinates, taken as the picture's
// user units.
void drawLettering(QPainter &painter, const QList<ShapedText> &lettering);

} // namespace platform
