/*
 * Builds short RTF documents from shared pieces: a prologue with a font table, a colour table, a
 * body, and the closing paragraph mark and brace that document() appends. Bullet paragraphs pair a
 * \pn list definition with a literal \pntext bullet. all() returns the four finished documents,
 * which the malformed-input tests use as seeds for random edits.
 */
#pragma once

// Small RTF documents in the dialect of the built-in texts, for the tests.

#include <QByteArray>
#include <QList>

namespace rtffixtures {

inline const QByteArray prologue = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                                   "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\froman\\fprq2 Times New Roman;}}";
// A single colour, black. blackRed adds a second colour, red, which \cf1 in mixed refers to.
inline const QByteArray black = "{\\colortbl\\red0\\green0\\blue0;}";
inline const QByteArray blackRed = "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}";

// A whole document around body (which starts with its opening paragraph).
inline QByteArray document(const QByteArray &body, const QByteArray &colors = black)
{
    // Closing with \par ends the last text as a paragraph, and the brace closes the group the
    // prologue opened.
    return prologue + colors + body + "\\par }";
}

// The bullet a reader that ignores list definitions still shows.
inline const QByteArray bulletFirst360 =
    "\\par \\pard\\li360\\fi-360\\tx360{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}"
    "\\plain\\f2\\fs24 {\\pntext\\f1\\'b7\\tab}";
// The same bullet with a 283-twip hanging indent and no explicit tab stop.
inline const QByteArray bulletFirst283 =
    "\\par \\pard\\li283\\fi-283{\\*\\pn\\pnlvlblt\\pnf1\\pnindent283{\\pntxtb\\'b7}}"
    "\\plain\\f2\\fs24 {\\pntext\\f1\\'b7\\tab}";
// Starts a new paragraph without \pard, so the previous bullet's indent and list settings carry
// over and only the literal bullet is repeated.
inline const QByteArray bulletNext = "\\par {\\pntext\\f1\\'b7\\tab}";

inline const QByteArray procedures = document("\\deflang1033\\pard\\plain\\f2\\fs28\\b Procedures\\par "
                                              + bulletFirst360 + "Management Procedure, C11:  Emergency Planning");

inline const QByteArray references = document(
    "\\deflang1033\\pard\\plain\\f2\\fs28\\b References\\par \\plain\\f2\\fs24 " + bulletFirst360
    + "ISO 14001 : 1996, requirement 4.4.7:  Emergency preparedness and response");

inline const QByteArray commitment = document(
    "\\deflang1033\\pard\\plain\\f2\\fs28\\b Commitment\\par \\plain\\f2\\fs24"
    "\\par \\plain\\f2\\fs24 This section aims to identify and respond to activities and events that "
    "may cause an accident or emergency, and to prevent and mitigate their environmental impacts."
    "\\par\\par \\plain\\f2\\fs24 Emergency plans are tested by simulated events when possible and "
    "reviewed after:"
    + bulletFirst283 + "each scheduled internal audit of these plans and procedures" + bulletNext
    + "any accident or emergency situation involving actual or potential environmental impact"
      "\\plain\\f2\\fs24\\b");

// A page with most of the constructs the built-in texts use.
inline const QByteArray mixed = document(
    "\\deflang1033\\pard\\plain\\f2\\fs32\\b Welcome to \\plain\\f2\\fs34\\b marlven\\plain\\f2\\fs32\\b"
    "\\par \\plain\\f2\\fs20 \\par \\pard\\qc\\plain\\f2\\fs28\\b\\ul PHASE II   Implementation "
    "\\par \\pard\\li2160\\plain\\f2\\fs28\\b\\ul PHASE I   Policy "
    "\\par \\pard\\li360\\fi-360\\tx360\\tx10024\\plain\\f2\\fs24\\b 1.\\tab Assign\\plain\\f2\\fs24  "
    "the roles \\endash  and more\\'85\\'85.. "
    "\\par \\pard\\plain\\f2\\fs26\\b marlven\\plain\\f2\\fs19\\b\\up14  \\plain\\f2\\fs24\\b Draftwell"
    "\\par \\plain\\f2\\fs18\\cf1\\b Click\\plain\\f2\\fs24\\i  italic \\{braces\\} and \\\\ "
    "\\par \\pard\\li720\\plain\\f2\\fs26\\b\\i Sub-heading\\'85 ",
    blackRed);

inline QList<QByteArray> all()
{
    return {procedures, references, commitment, mixed};
}

} // namespace rtffixtures
