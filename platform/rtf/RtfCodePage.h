#pragma once

#include <QChar>
#include <QStringDecoder>

// Code pages of RTF text.
namespace platform::rtfcp {

// The Windows code page of a font's character set ("\fcharset"); 0 for the
// sets that take the document's code page ("\ansicpg") and for the symbol
// set, whose bytes go through fromSymbol().
int codePageOfCharset(int charset);

// A stateful decoder for a Windows code page, single- or double-byte, by
// Qt's converters; an invalid one when this system has no converter for it.
QStringDecoder decoderFor(int codePage);

// A byte of a symbol-charset font (Symbol) to the Unicode character it shows.
// Bytes that show nothing map to U+FFFD.
char16_t fromSymbol(unsigned char byte);

} // namespace platform::rtfcp
