/*
 * Maps RTF charset numbers to code pages and turns bytes into text for each page. Code page 10001
 * gets its own path on top of Qt's Shift JIS decoder, and Symbol-face bytes go through a fixed
 * table. A Decoder keeps its state from one decode call to the next, so a double-byte character
 * split across two calls is still joined; resetState drops that state.
 */
#include "platform/rtf/RtfCodePage.h"

namespace platform::rtfcp {

namespace {

// 0x20..0xFF of the Symbol font. 0x7F..0x9F, 0xF0 and 0xFF show nothing.
constexpr char16_t X = 0xFFFD;
// Indexed by byte minus 0x20, so its 224 entries cover 0x20 to 0xFF; X marks a byte that has no
// character.
constexpr char16_t kSymbol[224] = {
    // 0x20
    0x0020,
    0x0021,
    0x2200,
    0x0023,
    0x2203,
    0x0025,
    0x0026,
    0x220B,
    0x0028,
    0x0029,
    0x2217,
    0x002B,
    0x002C,
    0x2212,
    0x002E,
    0x002F,
    // 0x30
    0x0030,
    0x0031,
    0x0032,
    0x0033,
    0x0034,
    0x0035,
    0x0036,
    0x0037,
    0x0038,
    0x0039,
    0x003A,
    0x003B,
    0x003C,
    0x003D,
    0x003E,
    0x003F,
    // 0x40
    0x2245,
    0x0391,
    0x0392,
    0x03A7,
    0x0394,
    0x0395,
    0x03A6,
    0x0393,
    0x0397,
    0x0399,
    0x03D1,
    0x039A,
    0x039B,
    0x039C,
    0x039D,
    0x039F,
    // 0x50
    0x03A0,
    0x0398,
    0x03A1,
    0x03A3,
    0x03A4,
    0x03A5,
    0x03C2,
    0x03A9,
    0x039E,
    0x03A8,
    0x0396,
    0x005B,
    0x2234,
    0x005D,
    0x22A5,
    0x005F,
    // 0x60
    0x203E,
    0x03B1,
    0x03B2,
    0x03C7,
    0x03B4,
    0x03B5,
    0x03C6,
    0x03B3,
    0x03B7,
    0x03B9,
    0x03D5,
    0x03BA,
    0x03BB,
    0x03BC,
    0x03BD,
    0x03BF,
    // 0x70
    0x03C0,
    0x03B8,
    0x03C1,
    0x03C3,
    0x03C4,
    0x03C5,
    0x03D6,
    0x03C9,
    0x03BE,
    0x03C8,
    0x03B6,
    0x007B,
    0x007C,
    0x007D,
    0x223C,
    X,
    // 0x80
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    // 0x90
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    X,
    // 0xA0
    0x20AC,
    0x03D2,
    0x2032,
    0x2264,
    0x2044,
    0x221E,
    0x0192,
    0x2663,
    0x2666,
    0x2665,
    0x2660,
    0x2194,
    0x2190,
    0x2191,
    0x2192,
    0x2193,
    // 0xB0
    0x00B0,
    0x00B1,
    0x2033,
    0x2265,
    0x00D7,
    0x221D,
    0x2202,
    0x2022,
    0x00F7,
    0x2260,
    0x2261,
    0x2248,
    0x2026,
    0x23D0,
    0x23AF,
    0x21B5,
    // 0xC0
    0x2135,
    0x2111,
    0x211C,
    0x2118,
    0x2297,
    0x2295,
    0x2205,
    0x2229,
    0x222A,
    0x2283,
    0x2287,
    0x2284,
    0x2282,
    0x2286,
    0x2208,
    0x2209,
    // 0xD0
    0x2220,
    0x2207,
    0x00AE,
    0x00A9,
    0x2122,
    0x220F,
    0x221A,
    0x22C5,
    0x00AC,
    0x2227,
    0x2228,
    0x21D4,
    0x21D0,
    0x21D1,
    0x21D2,
    0x21D3,
    // 0xE0
    0x25CA,
    0x2329,
    0x00AE,
    0x00A9,
    0x2122,
    0x2211,
    0x239B,
    0x239C,
    0x239D,
    0x23A1,
    0x23A2,
    0x23A3,
    0x23A7,
    0x23A8,
    0x23A9,
    0x23AA,
    // 0xF0
    X,
    0x232A,
    0x222B,
    0x2320,
    0x23AE,
    0x2321,
    0x239E,
    0x239F,
    0x23A0,
    0x23A4,
    0x23A5,
    0x23A6,
    0x23AB,
    0x23AC,
    0x23AD,
    X,
};

} // namespace

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;   // ANSI
    case 77: return 10000; // Mac Roman
    case 128: return 932;  // Shift JIS
    case 129: return 949;  // Hangul
    case 130: return 1361; // Johab
    case 134: return 936;  // GB 2312
    case 136: return 950;  // Big5
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 186: return 1257; // Baltic
    case 204: return 1251; // Cyrillic
    case 222: return 874;  // Thai
    case 238: return 1250; // Central European
    case 254: return 437;  // PC 437
    case 255: return 850;  // OEM
    // A result of 0 means no code page is known, and the caller decides what to do.
    default: return 0;     // 1 default, 2 symbol, and any other
    }
}

namespace {
QStringDecoder qtDecoderFor(int codePage)
{
    if (codePage == 10000)
        return QStringDecoder("macintosh");
    // Read through Shift_JIS; Decoder then corrects the bytes where the two pages differ.
    if (codePage == 10001)
        return QStringDecoder("Shift_JIS");
    // Qt knows the Windows pages by either name ("windows-1250", "cp932").
    QStringDecoder decoder(QStringLiteral("windows-%1").arg(codePage).toLatin1().constData());
    if (decoder.isValid())
        return decoder;
    return QStringDecoder(QStringLiteral("cp%1").arg(codePage).toLatin1().constData());
}

// Mac Japanese's single bytes that Shift JIS leaves unassigned; 0 for others.
char16_t macJapaneseSingle(unsigned char byte)
{
    switch (byte) {
    case 0x80: return u'\\';
    case 0xA0: return 0x00A0;
    case 0xFD: return 0x00A9;
    case 0xFE: return 0x2122;
    case 0xFF: return 0x2026;
    default: return 0;
    }
}

// The lead bytes of Mac Japanese's extension rows, which Shift JIS
// converters read as other characters or none.
bool macJapaneseExtension(unsigned char byte)
{
    return (byte >= 0x85 && byte <= 0x88) || (byte >= 0xEB && byte <= 0xED);
}
} // namespace

// The Qt decoder is not stateless, so it holds a lead byte until the next byte arrives, even
// across calls.
Decoder::Decoder(int codePage) : m_qt(qtDecoderFor(codePage)), m_macJapanese(codePage == 10001) {}

QString Decoder::decode(QByteArrayView bytes)
{
    // Other pages rely on Qt alone to carry partial multibyte sequences between calls.
    if (!m_macJapanese)
        return m_qt.decode(bytes);
    QString out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Set when the previous byte began a pair, so this byte is its trail.
        if (m_lead) {
            m_lead = false;
            if (m_extension) {
                m_extension = false;
                // A pair from an extension row becomes a single U+FFFD. The trail never reaches
                // Qt, so Qt holds no stray lead byte afterward.
                out += QChar(0xFFFD);
            } else {
                // Qt still holds the lead byte and now completes the character.
                out += m_qt.decode(QByteArrayView(&c, 1));
            }
        } else if (const char16_t single = macJapaneseSingle(byte)) {
            out += QChar(single);
        } else if (macJapaneseExtension(byte)) {
            m_lead = m_extension = true;
        } else {
            const QString decoded = m_qt.decode(QByteArrayView(&c, 1));
            // Qt returns nothing when it keeps the byte as a lead, and that marks the next byte as
            // a trail.
            m_lead = decoded.isEmpty();
            out += decoded;
        }
    }
    return out;
}

void Decoder::resetState()
{
    // Both layers must be cleared; otherwise a lead byte left from the last call would pair with
    // the first byte of the next one.
    m_qt.resetState();
    m_lead = m_extension = false;
}

bool isSymbolFace(const QString &name)
{
    return name.compare(u"Symbol", Qt::CaseInsensitive) == 0 || name.compare(u"OpenSymbol", Qt::CaseInsensitive) == 0;
}

char16_t fromSymbol(unsigned char byte)
{
    // Control bytes below 0x20 stand for themselves.
    if (byte < 0x20)
        return byte;
    // The byte is unsigned, so the index stays within 0 to 223.
    return kSymbol[byte - 0x20];
}

} // namespace platform::rtfcp
