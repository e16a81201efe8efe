#include "platform/widgets/PictureText.h"

#include <QFont>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QXmlStreamReader>

namespace platform {

namespace {

// Elements that draw shapes only: they hold no text and pass no style on.
bool isShape(QStringView name)
{
    static const QStringList shapes = {QStringLiteral("rect"),    QStringLiteral("line"),    QStringLiteral("path"),
                                       QStringLiteral("circle"),  QStringLiteral("ellipse"), QStringLiteral("polygon"),
                                       QStringLiteral("polyline")};
    return shapes.contains(name);
}

bool plainNumber(QStringView value, double *out)
{
    bool ok = false;
    *out = value.toDouble(&ok);
    return ok;
}

// The picture's root: its size and view box only, no style for its text
// to inherit.
QString rootProblem(const QXmlStreamReader &xml)
{
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        const QStringView name = a.qualifiedName();
        if (name.startsWith(u"xmlns"))
            continue;
        if (name != u"width" && name != u"height" && name != u"viewBox" && name != u"version")
            return QStringLiteral("the attribute %1 of <svg>").arg(name);
    }
    return QString();
}

// The attributes of a text element, into run; what is not taken over, if any.
QString readTextAttributes(const QXmlStreamReader &xml, PictureTextRun &run)
{
    static const QRegularExpression hexColour(QStringLiteral("^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$"));
    bool hasX = false, hasY = false;
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        const QStringView name = a.qualifiedName();
        const QStringView value = a.value();
        double number = 0;
        bool ok = true;
        if (name == u"x") {
            ok = hasX = plainNumber(value, &number);
            run.origin.setX(number);
        } else if (name == u"y") {
            ok = hasY = plainNumber(value, &number);
            run.origin.setY(number);
        } else if (name == u"font-family") {
            ok = !value.trimmed().isEmpty() && !value.contains(u',') && !value.contains(u'\'') && !value.contains(u'"');
            run.family = value.trimmed().toString();
        } else if (name == u"font-size") {
            ok = plainNumber(value, &run.size) && run.size > 0;
        } else if (name == u"font-weight") {
            ok = value == u"bold" || value == u"normal";
            run.bold = value == u"bold";
        } else if (name == u"font-style") {
            ok = value == u"italic" || value == u"normal";
            run.italic = value == u"italic";
        } else if (name == u"text-anchor") {
            ok = value == u"start" || value == u"middle" || value == u"end";
            run.anchor = value == u"middle" ? Qt::AlignHCenter : value == u"end" ? Qt::AlignRight : Qt::AlignLeft;
        } else if (name == u"fill") {
            ok = hexColour.match(value).hasMatch();
            run.colour = QColor(value.toString());
        } else {
            return QStringLiteral("the attribute %1 of <text>").arg(name);
        }
        if (!ok)
            return QStringLiteral("%1=\"%2\" on <text>").arg(name, value);
    }
    if (!hasX || !hasY || run.family.isEmpty() || run.size <= 0)
        return QStringLiteral("a <text> without x, y, font-family or font-size");
    return QString();
}

// The text element's content, up to its end tag: plain text only.
QString readTextContent(QXmlStreamReader &xml, PictureTextRun &run)
{
    QString text;
    for (;;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters: text += xml.text(); break;
        case QXmlStreamReader::Comment: break;
        case QXmlStreamReader::EndElement:
            // White space collapses, as the picture shows it by default.
            run.text = text.simplified();
            return QString();
        case QXmlStreamReader::StartElement: return QStringLiteral("<%1> inside <text>").arg(xml.name());
        default: return xml.hasError() ? xml.errorString() : QStringLiteral("%1 inside <text>").arg(xml.tokenString());
        }
    }
}

} // namespace

PictureLettering takeLettering(const QByteArray &svg)
{
    const auto whole = [&svg](const QString &why) { return PictureLettering{svg, {}, why}; };
    // Read as characters, so that a text element's place in the reader's
    // offsets is its place in the string it is cut from.
    const QString source = QString::fromUtf8(svg);
    QXmlStreamReader xml(source);
    PictureLettering result;
    QString drawing;
    qint64 copied = 0; // up to where the source is in `drawing`
    qint64 tokenStart = 0;
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = xml.name();
            if (!xml.namespaceUri().isEmpty() && xml.namespaceUri() != u"http://www.w3.org/2000/svg")
                return whole(QStringLiteral("<%1> of another namespace").arg(xml.qualifiedName()));
            if (depth == 1) {
                if (name != u"svg")
                    return whole(QStringLiteral("<%1> as the root").arg(name));
                if (const QString problem = rootProblem(xml); !problem.isEmpty())
                    return whole(problem);
            } else if (name == u"text" && depth == 2) {
                PictureTextRun run;
                if (QString problem = readTextAttributes(xml, run); !problem.isEmpty())
                    return whole(problem);
                if (QString problem = readTextContent(xml, run); !problem.isEmpty())
                    return whole(problem);
                --depth;
                // The reader may have looked one character ahead, past the
                // start tag's "<", in the token before.
                const qint64 start = source.lastIndexOf(u'<', tokenStart);
                drawing += QStringView(source).mid(copied, start - copied);
                copied = xml.characterOffset();
                if (!run.text.isEmpty())
                    result.runs << run;
            } else if (!isShape(name)) {
                return whole(QStringLiteral("<%1>").arg(name));
            }
            break;
        }
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::DTD: return whole(QStringLiteral("a document type declaration"));
        case QXmlStreamReader::EntityReference: return whole(QStringLiteral("an entity reference"));
        default: break;
        }
        tokenStart = xml.characterOffset();
    }
    if (xml.hasError())
        return whole(xml.errorString());
    drawing += QStringView(source).mid(copied);
    result.drawing = drawing.toUtf8();
    return result;
}

QList<ShapedText> shapeLettering(const QList<PictureTextRun> &runs)
{
    // Shaped at a hundred pixels and scaled down when drawn: a size such as
    // 7.6 is not rounded to whole pixels, and the letters stand where the
    // SVG renderer put them.
    constexpr double kShapingSize = 100;
    QList<ShapedText> shaped;
    shaped.reserve(runs.size());
    for (const PictureTextRun &run : runs) {
        QFont font(run.family);
        font.setPixelSize(int(kShapingSize));
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setWeight(run.bold ? QFont::Bold : QFont::Normal);
        font.setItalic(run.italic);
        QTextLayout layout(run.text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine(); // no width: the run is one line
        layout.endLayout();
        double x = 0;
        if (run.anchor == Qt::AlignHCenter)
            x = -line.naturalTextWidth() / 2;
        else if (run.anchor == Qt::AlignRight)
            x = -line.naturalTextWidth();
        line.setPosition(QPointF(x, -line.ascent()));
        const double scale = run.size / kShapingSize;
        shaped << ShapedText{layout.glyphRuns(), run.origin / scale, scale, run.colour};
    }
    return shaped;
}

void drawLettering(QPainter &painter, const QList<ShapedText> &lettering)
{
    for (const ShapedText &text : lettering) {
        painter.save();
        painter.scale(text.scale, text.scale);
        painter.setPen(text.colour);
        for (const QGlyphRun &run : text.glyphs)
            painter.drawGlyphRun(text.offset, run);
        painter.restore();
    }
}

} // namespace platform
