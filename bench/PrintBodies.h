#pragma once
// Bodies for the printing benchmarks, in the built-in texts' RTF dialect.

#include <QByteArray>

namespace benchbodies {

// Numbered paragraphs of two or three lines each: in the preview window's
// document (A4, inch margins, header and footer) 235 make 10 pages and
// 2,350 make 122.
inline QByteArray numberedBody(int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                     "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\froman\\fprq2 Times New Roman;}}"
                     "{\\colortbl\\red0\\green0\\blue0;}\\deflang1033\\pard\\plain\\f2\\fs28\\b Long document";
    for (int p = 1; p <= paragraphs; ++p)
        rtf += "\\par \\plain\\f2\\fs24 " + QByteArray::number(p)
               + ". Emergency planning defines the response to accidents and emergency situations and the "
                 "measures that prevent or mitigate their environmental impact; the plan covers all operations.";
    return rtf + "\\par }";
}

} // namespace benchbodies
