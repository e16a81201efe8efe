#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The Windows-1252 ("ANSI") code page as a bijection between the 256 byte
// values and 256 characters: the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 and so on, so that any byte
// read from a file is written back unchanged. The one mapping of the program,
// Qt's own converter for the code page.
QString decodeWindows1252(const QByteArray &bytes);

// The bytes for text; nothing when a character has no byte in the code page
// (the caller decides what to do, instead of a silent '?').
std::optional<QByteArray> encodeWindows1252(QStringView text);

} // namespace platform
