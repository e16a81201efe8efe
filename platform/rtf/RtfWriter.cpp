/*
 * Serialises a QTextDocument to RTF in two passes over its blocks. The first pass fills the font
 * and colour tables from every fragment's and every paragraph mark's character format; the second
 * writes the body, where each paragraph starts with "\pard" and its block format, and character
 * formats are written only when they differ from the last one written. The header with both tables
 * is put in front of the body last, since the "\f" and "\cf" indices in the body refer to
 * positions in the lists that collect built, so collect must see every format before
 * appendCharFormat runs.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/forms/Geometry.h"
#include "platform/profile/Windows1252.h"

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace platform {

namespace {

int twips(qreal pixels)
{
    // Rounds half away from zero; at 15 twips per pixel, 20.5 px gives 308 (307.5 rounded).
    return int(std::lround(pixels * kTwipsPerPixel));
}

void appendNumber(QByteArray &out, const char *word, long long n)
{
    out += word;
    out += QByteArray::number(n);
}

// Text as 7-bit RTF. Control words that stand before text end with a blank.
void appendText(QByteArray &out, QStringView text)
{
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        if (ch == u'\\' || ch == u'{' || ch == u'}') {
            out += '\\';
            out += char(ch);
        } else if (ch >= 0x20 && ch < 0x7F) {
            out += char(ch);
        } else if (ch == u'\t') {
            out += "\\tab ";
        } else if (ch == QChar::LineSeparator) {
            out += "\\line ";
        } else if (ch < 0x20 || ch == QChar::ObjectReplacementCharacter) {
            // control characters and embedded objects have no text to write
        } else if (const auto b = encodeWindows1252(QStringView(&qc, 1))) {
            // Lowercase, always two digits per byte, so "\'hh" never takes a third character from
            // the text after it.
            static const char hex[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(b->at(0));
            out += "\\'";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            appendNumber(out, "\\u", qint16(ch));
            out += '?';
        }
    }
}

QString familyOf(const QTextCharFormat &f, const QTextDocument *doc)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    // An empty or missing first family falls back to the document's default font, so every format
    // maps to some font table entry.
    return doc->defaultFont().family();
}

QByteArray fontKind(const QTextCharFormat &f)
{
    if (f.hasProperty(QTextFormat::FontStyleHint)) {
        switch (f.fontStyleHint()) {
        case QFont::Serif: return "\\froman";
        case QFont::SansSerif: return "\\fswiss";
        case QFont::TypeWriter: return "\\fmodern";
        default: break;
        }
    }
    return "\\fnil";
}

class Writer
{
public:
    explicit Writer(const QTextDocument *doc) : m_doc(doc) {}

    QByteArray write()
    {
        // The tables come first, so gather every format the text uses.
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            // The paragraph mark's format is collected too, since the body writes it after each
            // paragraph's text.
            collect(b.charFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it)
                collect(it.fragment().charFormat());
        }
        QByteArray body;
        bool first = true;
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            // "\par" goes between paragraphs, not after the last, so N blocks give N-1 paragraph
            // marks.
            if (!first)
                body += "\\par";
            first = false;
            appendParagraph(body, b.blockFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (appendCharFormat(body, frag.charFormat()))
                    body += ' ';
                appendText(body, frag.text());
            }
            // The paragraph mark keeps its own format (an empty line's height).
            appendCharFormat(body, b.charFormat());
        }

        // "\deff0" makes the first collected font the default; "\ansicpg1252" matches the "\'hh"
        // bytes appendText produces.
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
        appendNumber(out, "\\deftab", twips(m_doc->defaultTextOption().tabStopDistance()));
        out += "{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            appendNumber(out, "{\\f", i);
            out += m_fontKinds[i];
            out += ' ';
            QString name = m_fonts[i];
            // A ';' ends a font name in the font table, so it cannot stay in the name.
            name.remove(u';');
            appendText(out, name);
            out += ";}";
        }
        // The leading ';' is an empty colour entry 0, which is why "\cf" indices are shifted by
        // one.
        out += "}{\\colortbl;";
        for (const QColor &c : m_colors) {
            appendNumber(out, "\\red", c.red());
            appendNumber(out, "\\green", c.green());
            appendNumber(out, "\\blue", c.blue());
            out += ';';
        }
        out += "}\\uc1";
        out += body;
        out += '}';
        return out;
    }

private:
    void collect(const QTextCharFormat &f)
    {
        const QString family = familyOf(f, m_doc);
        if (!m_fonts.contains(family)) {
            m_fonts.append(family);
            m_fontKinds.append(fontKind(f));
        }
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            const QColor c = f.foreground().color();
            if (!m_colors.contains(c))
                m_colors.append(c);
        }
    }

    void appendParagraph(QByteArray &out, const QTextBlockFormat &f)
    {
        out += "\\pard";
        const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
        // Centre wins over right and justify; left alignment writes no word, as it is what "\pard"
        // leaves.
        if (h & Qt::AlignHCenter)
            out += "\\qc";
        else if (h & Qt::AlignRight)
            out += "\\qr";
        else if (h & Qt::AlignJustify)
            out += "\\qj";
        if (const int li = twips(f.leftMargin()))
            appendNumber(out, "\\li", li);
        if (const int ri = twips(f.rightMargin()))
            appendNumber(out, "\\ri", ri);
        if (const int fi = twips(f.textIndent()))
            appendNumber(out, "\\fi", fi);
        for (const QTextOption::Tab &t : f.tabPositions())
            appendNumber(out, "\\tx", twips(t.position));
        m_lastChar.clear(); // each paragraph restates its character format
    }

    // Writes the control words of f unless they are in force already;
    // returns whether it wrote any.
    bool appendCharFormat(QByteArray &out, const QTextCharFormat &f)
    {
        QByteArray words = "\\plain";
        // Always found, as collect added this family in the first pass.
        appendNumber(words, "\\f", m_fonts.indexOf(familyOf(f, m_doc)));
        qreal points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                 : m_doc->defaultFont().pointSizeF();
        // A default font sized in pixels reports a negative point size; 12 pt is used instead.
        if (points <= 0)
            points = 12;
        const int halfPoints = std::max(1, int(std::lround(points * 2)));
        appendNumber(words, "\\fs", halfPoints);
        // Any weight above Medium, DemiBold included, is written as bold.
        if (f.fontWeight() > QFont::Medium)
            words += "\\b";
        if (f.fontItalic())
            words += "\\i";
        if (f.fontUnderline())
            words += "\\ul";
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            appendNumber(words, "\\cf", m_colors.indexOf(f.foreground().color()) + 1);
        if (f.hasProperty(QTextFormat::TextBaselineOffset)) {
            const int up = int(std::lround(f.baselineOffset() * halfPoints / 100.0));
            if (up > 0)
                appendNumber(words, "\\up", up);
            else if (up < 0)
                appendNumber(words, "\\dn", -up);
        }
        // Every word string starts with "\plain" and restates all properties, so equal strings
        // mean the format in force is already this one.
        if (words == m_lastChar)
            return false;
        m_lastChar = words;
        out += words;
        return true;
    }

    const QTextDocument *m_doc;
    QStringList m_fonts;
    QList<QByteArray> m_fontKinds;
    QList<QColor> m_colors;
    QByteArray m_lastChar;
};

} // namespace

QByteArray RtfWriter::write(const QTextDocument *doc)
{
    // A null document gives an empty array, not an empty RTF document.
    if (!doc)
        return QByteArray();
    return Writer(doc).write();
}

} // namespace platform
