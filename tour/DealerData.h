#pragma once
// The dealer text: a small file beside the program, "DealerData.dat", whose
// bytes are the dealer's Windows-1252 text, each raised by a running key of
// its position. The tour shows the text on its exit page. Only Qt Core is
// used here, so that the scrambler tool and the fuzz harness can build it.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

// The running key: start value and modulus of the key, and the modulus of the
// character codes. Changing any of them makes every shipped dealer file
// unreadable.
inline constexpr qint32 kDealerKeyStart = 0x3C17;
inline constexpr qint32 kDealerKeyModulus = 241;
inline constexpr qint32 kDealerCharModulus = 256;

// A dealer file larger than this is not read.
inline constexpr qint64 kDealerFileLimit = 1024 * 1024;

// The text of the file's bytes: each byte lowered by its position's key,
// wrapping within the byte range. The result has as many bytes as the input.
QByteArray DescrambleDealerText(const QByteArray &text);
// The reverse, for the tool that writes dealer files.
QByteArray ScrambleDealerText(const QByteArray &text);

// The unscrambled dealer text of an open device, decoded from Windows-1252;
// empty (with one warning line) when it holds more than kDealerFileLimit bytes.
QString ReadDealerText(QIODevice &device);
// The dealer text of a file; empty when the file is empty, missing,
// unreadable (one warning line) or too large.
QString ReadDealerFile(const QString &path);
