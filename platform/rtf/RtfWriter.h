#pragma once

#include <QByteArray>

class QTextDocument;

namespace platform {

// Writes a QTextDocument as RTF that RtfReader reads back to the same text
// and formats: 7-bit ASCII on one line, characters outside ASCII as "\'hh"
// (code page 1252) or "\uN?", and a blank after every control word that text
// follows, so that removing line breaks can never join a control word with
// its text. Lengths convert at 15 twips per pixel, as in RtfReader.
class RtfWriter
{
public:
    static QByteArray write(const QTextDocument *doc);
};

} // namespace platform
