#pragma once

#include <QChar>
#include <QString>
#include <QStringDecoder>

// Code pages of RTF text.
namespace platform::rtfcp {

// The Windows code page of a font's character set ("\fcharset"); 0 for the
// sets that take the document's code page ("\ansicpg") and for the symbol
// set, whose bytes go through fromSymbol().
int codePageOfCharset(int charset);

// A stateful decoder for a Windows code page, single- or double-byte, by
// Qt's converters; an invalid one when this system has no converter for it.
// Mac Japanese (10001), which Qt has no converter for, goes through Shift
// JIS but for the bytes it assigns otherwise: five single bytes of its own,
// and its extension rows, which come out as U+FFFD.
class Decoder
{
public:
    Decoder() = default; // none yet
    explicit Decoder(int codePage);
    bool isValid() const { return m_qt.isValid(); }
    QString decode(QByteArrayView bytes);
    void resetState();

private:
    QStringDecoder m_qt;
    bool m_macJapanese = false;
    bool m_lead = false;      // a Mac Japanese lead byte waits for its trail byte
    bool m_extension = false; // ... and it opens an extension row
};

// Whether a font of this name is a symbol face (Symbol, OpenSymbol), whose
// 8-bit text goes through fromSymbol() whatever character set it declares.
bool isSymbolFace(const QString &name);

// A byte of a symbol-charset font (Symbol) to the Unicode character it shows.
// Bytes that show nothing map to U+FFFD.
char16_t fromSymbol(unsigned char byte);

} // namespace platform::rtfcp
