#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace platform {

// Reads RTF into a QTextDocument. Qt has no RTF import of its own.
//
// Units: every length put into the document (left/right margins, first-line
// indent, tab positions, the default tab distance) is in logical pixels at
// 96 dpi, 1 px = 15 twips, the same conversion as the rest of the program.
// QTextDocument scales these to the paint device itself (screen or printer).
// Font sizes are points ("\fs" half-points / 2).
//
// Fonts keep the family name from the font table as their first family, with
// a metric-compatible installed face as fallback (Liberation Sans for the
// sans-serif faces, Liberation Serif for the serif ones). Text in a
// symbol-charset font ("\fcharset2", e.g. Symbol) is mapped to Unicode, so
// the Symbol bullet "\'b7" reads as U+2022. Other 8-bit text is read in its
// font's code page ("\cpg", else "\fcharset", where 0 is code page 1252),
// else in the document's ("\ansicpg", 1252 when none is given); double-byte
// code pages too. A code page this system cannot decode is read as 1252.
//
// "\*" marks a destination only where it opens a group; after other words of
// the group it marks nothing.
//
// A paragraph with a negative first-line indent gets a tab stop at its left
// indent (unless it has one there), so text after a hanging bullet's tab
// starts exactly where its wrapped lines start. Every paragraph mark keeps
// the character format in force at its "\par" as the block's char format,
// so an empty paragraph is as tall as its font.
//
// The input may come from outside the program (the tour page file): the
// reader never recurses, caps group nesting (deeper groups are left out),
// clamps numbers, skips pictures, objects, binary data and unknown "\*"
// destinations within the input's bounds, shows field results, and shows
// truncated input as far as it goes. It touches no file.
class RtfReader
{
public:
    // Groups nested deeper than this are left out.
    static constexpr int MaxDepth = 256;

    // Replaces the whole content of doc with the document in rtf. Returns
    // true when rtf was a complete RTF document read without loss; false
    // (with the reason in *error) when it was no RTF at all (then it is shown
    // as plain text), ended early, had parts that had to be left out, or had
    // text in a code page that could not be decoded.
    // doc always holds what could be read.
    static bool read(const QByteArray &rtf, QTextDocument *doc, QString *error = nullptr);

    // The text the reader would show, paragraphs separated by '\n'.
    static QString plainText(const QByteArray &rtf);
};

} // namespace platform
