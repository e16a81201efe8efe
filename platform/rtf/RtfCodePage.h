#pragma once

#include <QChar>

// Code page tables shared by the RTF reader and writer.
namespace platform::rtfcp {

// Code page 1252 byte to Unicode. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have
// no character and map to the C1 control of the same value.
char16_t fromCp1252(unsigned char byte);

// Unicode to code page 1252; returns -1 where the character has no byte.
int toCp1252(char16_t ch);

// A byte of a symbol-charset font (Symbol) to the Unicode character it shows.
// Bytes that show nothing map to U+FFFD.
char16_t fromSymbol(unsigned char byte);

} // namespace platform::rtfcp
