#include "platform/rtf/RtfReader.h"

#include "platform/forms/Geometry.h"
#include "platform/profile/Windows1252.h"
#include "platform/rtf/RtfCodePage.h"

#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// 31680 twips is 22 × 1440; the upper bound for indents, tab stops and the default tab.
constexpr int kMaxTwips = 31680; // 22 inches: wider than any page
// Further \tx words in the same paragraph are ignored.
constexpr int kMaxTabs = 64;
constexpr int kMaxHalfPoints = 3276;   // 1638 pt
// Used by \plain, and by \fs0 or a negative \fs.
constexpr int kDefaultHalfPoints = 24; // 12 pt after \plain
// Font name bytes past this many are dropped.
constexpr int kMaxNameLength = 256;

// What a group's content becomes: Text is shown, Skip is dropped, and the two table kinds are
// parsed into fonts and colors.
enum class Dest : std::uint8_t { Text, Skip, FontTable, ColorTable };

// Character formats of a group; a new run starts wherever they compare unequal to the current
// run's.
struct CharProps
{
    int font = -1; // font table number; -1 is the default font (\deff)
    int size = kDefaultHalfPoints;
    int color = -1; // colour table index; -1 is automatic
    int up = 0;     // half-points raised, negative lowered
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const CharProps &) const = default;

    // Packs the formats into 64 bits for DocumentSink's format cache: font, size and colour 16
    // bits each, 'up' 13 bits, then the three flags at bits 61 to 63. Colour -1 becomes 0xFFFF,
    // which no clamped index (0..32767) reaches; up -6 becomes 0xFFFA & 0x1FFF = 0x1FFA, distinct
    // from +6.
    quint64 key() const
    {
        return quint64(quint16(font)) | quint64(quint16(size)) << 16 | quint64(quint16(color)) << 32
               | quint64(quint16(up) & 0x1FFF) << 48 | quint64(bold) << 61 | quint64(italic) << 62
               | quint64(underline) << 63;
    }
};

// Paragraph formats of a group; \pard sets them back to these defaults.
struct ParaProps
{
    int left = 0; // twips
    int right = 0;
    int first = 0;
    Qt::Alignment align = Qt::AlignLeft;
    // In the order written, with possible duplicates; blockFormat() sorts and dedups them.
    std::vector<int> tabs; // twips
};

// State of one brace level; openGroup() pushes a copy of the parent's, so nested groups inherit
// and closing one restores the parent's.
struct Group
{
    Dest dest = Dest::Text;
    int uc = 1;
    CharProps chr;
    ParaProps para;
};

// Font family from \fnil, \froman and the rest; picks the substitute face and the style hint.
enum FontKind : std::uint8_t { KindNil, KindRoman, KindSwiss, KindModern, KindOther };

// One entry of the font table, filled word by word while the entry is read.
struct Font
{
    QString name;
    FontKind kind = KindNil;
    bool symbol = false;
    int charsetPage = 0; // from "\fcharset"; 0: the document's code page
    int cpg = 0;         // "\cpg", which goes before the character set
    // \cpg wins over the character set's page; 0 means the document's \ansicpg page.
    int codePage() const { return cpg ? cpg : charsetPage; }
};

// What a keyword does; several RTF words share one value, such as every underline style for Ul and
// \sect and \page for Par.
enum class Kw {
    // destinations
    FontTbl,
    ColorTbl,
    SkipDest,
    TextDest,
    // character formats
    Plain,
    F,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Cf,
    Up,
    Dn,
    // paragraph formats
    Pard,
    Li,
    Ri,
    Fi,
    Tx,
    Qc,
    Ql,
    Qr,
    Qj,
    // document
    Deff,
    Deftab,
    Uc,
    U,
    Bin,
    AnsiCpg,
    // special characters
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Emdash,
    Endash,
    Bullet,
    Lquote,
    Rquote,
    Ldblquote,
    Rdblquote,
    Emspace,
    Enspace,
    Qmspace,
    // font and colour table entries
    FNil,
    FRoman,
    FSwiss,
    FModern,
    FOther,
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
};

// Built on first call and kept; the keys view string literals, so they stay valid. Words missing
// from the table are ignored by keyword().
const std::unordered_map<std::string_view, Kw> &keywords()
{
    static const std::unordered_map<std::string_view, Kw> table = [] {
        std::unordered_map<std::string_view, Kw> t = {
            {"fonttbl", Kw::FontTbl},
            {"colortbl", Kw::ColorTbl},
            {"field", Kw::TextDest},
            {"fldrslt", Kw::TextDest},
            {"pntext", Kw::TextDest},
            {"listtext", Kw::TextDest},
            {"plain", Kw::Plain},
            {"f", Kw::F},
            {"fs", Kw::Fs},
            {"b", Kw::B},
            {"i", Kw::I},
            {"ul", Kw::Ul},
            {"uld", Kw::Ul},
            {"uldb", Kw::Ul},
            {"ulw", Kw::Ul},
            {"ulth", Kw::Ul},
            {"uldash", Kw::Ul},
            {"ulwave", Kw::Ul},
            {"ulnone", Kw::UlNone},
            {"cf", Kw::Cf},
            {"up", Kw::Up},
            {"dn", Kw::Dn},
            {"pard", Kw::Pard},
            {"li", Kw::Li},
            {"ri", Kw::Ri},
            {"fi", Kw::Fi},
            {"tx", Kw::Tx},
            {"tb", Kw::Tx},
            {"qc", Kw::Qc},
            {"ql", Kw::Ql},
            {"qr", Kw::Qr},
            {"qj", Kw::Qj},
            {"deff", Kw::Deff},
            {"deftab", Kw::Deftab},
            {"uc", Kw::Uc},
            {"u", Kw::U},
            {"bin", Kw::Bin},
            {"ansicpg", Kw::AnsiCpg},
            {"par", Kw::Par},
            {"sect", Kw::Par},
            {"page", Kw::Par},
            {"line", Kw::Line},
            {"tab", Kw::Tab},
            {"cell", Kw::Cell},
            {"row", Kw::Row},
            {"emdash", Kw::Emdash},
            {"endash", Kw::Endash},
            {"bullet", Kw::Bullet},
            {"lquote", Kw::Lquote},
            {"rquote", Kw::Rquote},
            {"ldblquote", Kw::Ldblquote},
            {"rdblquote", Kw::Rdblquote},
            {"emspace", Kw::Emspace},
            {"enspace", Kw::Enspace},
            {"qmspace", Kw::Qmspace},
            {"fnil", Kw::FNil},
            {"froman", Kw::FRoman},
            {"fswiss", Kw::FSwiss},
            {"fmodern", Kw::FModern},
            {"fscript", Kw::FOther},
            {"fdecor", Kw::FOther},
            {"ftech", Kw::FOther},
            {"fbidi", Kw::FOther},
            {"fcharset", Kw::FCharset},
            {"cpg", Kw::Cpg},
            {"red", Kw::Red},
            {"green", Kw::Green},
            {"blue", Kw::Blue},
        };
        // Destinations whose content is never shown.
        for (std::string_view d : {"stylesheet",   "info",
                                   "pict",         "object",
                                   "header",       "headerl",
                                   "headerr",      "headerf",
                                   "footer",       "footerl",
                                   "footerr",      "footerf",
                                   "footnote",     "annotation",
                                   "fldinst",      "pn",
                                   "pntxtb",       "pntxta",
                                   "listtable",    "listoverridetable",
                                   "revtbl",       "rsidtbl",
                                   "generator",    "xmlnstbl",
                                   "themedata",    "colorschememapping",
                                   "latentstyles", "datastore",
                                   "shp",          "shpinst",
                                   "shppict",      "nonshppict",
                                   "template",     "userprops",
                                   "docvar",       "xe",
                                   "tc",           "txe",
                                   "bkmkstart",    "bkmkend",
                                   "atnid",        "atnauthor",
                                   "atrfstart",    "atrfend",
                                   "objdata",      "result",
                                   "falt",         "panose",
                                   "leveltext",    "levelnumbers",
                                   "listname",     "pgdsctbl",
                                   "author",       "operator",
                                   "title",        "subject",
                                   "keywords",     "comment",
                                   "doccomm",      "company",
                                   "mmathPr",      "sp",
                                   "sn",           "sv",
                                   "ftnsep",       "ftnsepc",
                                   "ftncn",        "aftnsep",
                                   "aftnsepc",     "aftncn",
                                   "filetbl"})
            t.emplace(d, Kw::SkipDest);
        return t;
    }();
    return table;
}

// Where the parsed content goes.
class Sink
{
public:
    virtual ~Sink() = default;
    // Receives text in one character format; consecutive calls may carry different formats.
    virtual void text(const QString &s, const CharProps &chr) = 0;
    // Ends a paragraph; 'last' for the document's final paragraph, which
    // has no mark after it.
    virtual void paragraph(const ParaProps &para, const CharProps &mark, bool last) = 0;
};

// Reads one document in a single pass through run(); its public members are the results, and the
// tables among them fill as parsing goes.
class Parser
{
public:
    // Holds its own reference to the bytes, so a temporary cannot dangle.
    Parser(const QByteArray &rtf, Sink &sink)
        : m_data(rtf), m_p(m_data.constData()), m_end(m_data.constData() + m_data.size()), m_sink(sink)
    {
        // Room for 64 levels before the vector reallocates.
        m_stack.reserve(64);
        // A root state below the document's own group: the document's first '{' makes the stack
        // two deep, and closeGroup() ends the document when that group closes.
        m_stack.push_back(Group());
    }

    void run();

    // Also set when \bin or \' asks for more bytes than remain.
    bool truncated = false;   // input ended inside a group
    bool deepSkipped = false; // groups beyond MaxDepth left out
    // Only the first such code page is kept.
    int unknownCodePage = 0;  // a code page this system cannot decode, read as 1252
    // From \deff; the font used where CharProps::font is -1.
    int defaultFont = 0;
    // 720 twips, half an inch, unless \deftab gives one (1..kMaxTwips).
    int defaultTab = 720;
    // Keyed by font number; a later entry with the same number replaces the earlier one.
    std::unordered_map<int, Font> fonts;
    // In table order, indexed by \cf; an entry with no colour words is an invalid QColor, meaning
    // automatic.
    std::vector<QColor> colors;

private:
    Group &top() { return m_stack.back(); }
    void openGroup();
    bool closeGroup(); // false once the outermost group has closed
    void controlWord();
    void controlSymbol();
    void keyword(std::string_view word, bool hasParam, int param);
    void textByte(unsigned char byte);
    void decodeByte(unsigned char byte, int codePage);
    void endLeadByte();
    QString decodeBytes(const QByteArray &bytes, int codePage);
    rtfcp::Decoder makeDecoder(int codePage);
    void appendChar(char16_t ch);
    void putChar(char16_t ch);
    void appendUnicode(int value);
    void flushRun();
    void endParagraph(bool last);
    void lookUpFont(int font);
    bool symbolFont(int font);
    int codePage(int font);
    void commitFont();
    void commitColor();

    // m_p and m_end point into this array's bytes.
    const QByteArray m_data;
    const char *m_p;
    const char *m_end;
    Sink &m_sink;
    std::vector<Group> m_stack;
    // Until it is set, blanks directly inside the document group are not text.
    bool m_body = false;       // past the header (font table, colour table, ...)
    // Counts braces inside a group opened past MaxDepth; reading resumes once it falls back to 0
    // at that group's closing brace.
    int m_skipDepth = 0;       // inside groups nested too deep
    int m_ucSkip = 0;          // fallback characters still to skip after \u
    // Set by '{' and cleared by anything read after it, so \* counts only right after a brace.
    bool m_groupStart = false; // nothing read yet in the group just opened
    // A high surrogate waiting for its low surrogate.
    char16_t m_highSurrogate = 0;

    // Text not yet given to the sink, all in m_runProps.
    QString m_run;
    CharProps m_runProps;

    // What lookUpFont() found for the last font asked for.
    int m_fontCached = -2;
    // -2 means nothing cached; a font asked for as -1 is replaced by defaultFont before the
    // comparison, so it never matches -2.
    bool m_symbolCached = false;
    int m_pageCached = 0;

    // 8-bit text: the document's code page and a decoder for the one in use,
    // which may hold the lead byte of a double-byte character.
    int m_ansiCodePage = 1252;
    // 0 means no decoder yet; codePage() never returns 0 because m_ansiCodePage is at least 1, so
    // the first 8-bit byte always builds one.
    int m_decoderPage = 0;
    rtfcp::Decoder m_decoder;
    // The decoder has taken a lead byte and waits for its trail byte.
    bool m_leadPending = false;

    // font table entry being read
    int m_fontNumber = -1;
    Font m_font;
    QByteArray m_fontName; // as written, decoded once the entry is complete
    // colour table entry being read
    int m_red = 0, m_green = 0, m_blue = 0;
    // Whether any of \red, \green or \blue appeared, so a bare ';' makes an automatic entry.
    bool m_colorSet = false;
};

int clampInt(int v, int lo, int hi)
{
    return std::clamp(v, lo, hi);
}

void Parser::run()
{
    while (m_p < m_end) {
        const char c = *m_p;
        // Inside a group that is too deep only braces count; a backslash also consumes the next
        // byte, so \{ and \} do not change the count.
        if (m_skipDepth > 0) {
            ++m_p;
            if (c == '\\') {
                if (m_p < m_end)
                    ++m_p;
            } else if (c == '{') {
                ++m_skipDepth;
            } else if (c == '}') {
                --m_skipDepth;
            }
            continue;
        }
        switch (c) {
        case '{':
            ++m_p;
            openGroup();
            break;
        case '}':
            ++m_p;
            m_groupStart = false;
            if (!closeGroup())
                return; // text after the outermost group is not part of the document
            break;
        case '\\':
            ++m_p;
            // A backslash as the last byte: the loop ends and the document is shown as truncated.
            if (m_p >= m_end) {
                truncated = true;
                break;
            }
            // A letter starts a control word; anything else, including \' hex bytes, is a control
            // symbol.
            if ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z'))
                controlWord();
            else
                controlSymbol();
            m_groupStart = false;
            break;
        // Bare line breaks are not text in RTF; paragraphs end with \par or a backslash before the
        // line break.
        case '\r':
        case '\n': ++m_p; break;
        default: {
            m_groupStart = false;
            // A stack of two means directly inside the document group.
            if (!m_body && c == ' ' && m_stack.size() == 2) {
                // Blanks between the header's groups are not text.
                ++m_p;
                break;
            }
            // A double-byte character's second byte may be a letter.
            if (top().dest != Dest::Text || m_ucSkip > 0 || m_leadPending) {
                textByte(static_cast<unsigned char>(c));
                ++m_p;
                break;
            }
            // A run of plain ASCII text in one format: append it at once.
            const char *s = m_p;
            while (m_p < m_end) {
                const unsigned char b = static_cast<unsigned char>(*m_p);
                if (b < 0x20 || b >= 0x7F || b == '\\' || b == '{' || b == '}')
                    break;
                ++m_p;
            }
            // The first byte itself stopped the scan (control byte or 0x80 and up), so it goes
            // through textByte().
            if (m_p == s) {
                textByte(static_cast<unsigned char>(c));
                ++m_p;
            } else if (symbolFont(top().chr.font)) {
                for (const char *q = s; q < m_p; ++q)
                    appendChar(rtfcp::fromSymbol(static_cast<unsigned char>(*q)));
            } else {
                // The NUL makes appendChar() emit U+FFFD for the lone surrogate, and the NUL
                // itself is then dropped as a control character.
                if (m_highSurrogate)
                    appendChar(u'\0'); // resolves the lone surrogate
                // The same run check as putChar(), which this path bypasses.
                if (!(top().chr == m_runProps)) {
                    flushRun();
                    m_runProps = top().chr;
                }
                m_body = true;
                m_run.append(QLatin1String(s, m_p - s));
            }
            break;
        }
        }
    }
    // The input ended inside the document: show what was read.
    truncated = true;
    endParagraph(true);
}

void Parser::openGroup()
{
    m_ucSkip = 0;
    endLeadByte();
    // The stack includes the root state, so this compares the depth before the new group; the new
    // group and all inside it are skipped, with m_skipDepth counting the brace just read.
    if (int(m_stack.size()) > RtfReader::MaxDepth) {
        m_skipDepth = 1;
        deepSkipped = true;
        m_groupStart = false;
        return;
    }
    // The new group starts as a copy of its parent.
    m_stack.push_back(m_stack.back());
    m_groupStart = true;
}

bool Parser::closeGroup()
{
    m_ucSkip = 0;
    endLeadByte();
    Group &g = top();
    // An entry whose group closes without ';' is committed here; commitFont() does nothing when
    // ';' already committed it.
    if (g.dest == Dest::FontTable)
        commitFont();
    // Two levels: the group closing is the document's own.
    if (m_stack.size() <= 2) {
        // The outermost group ends the document.
        endParagraph(true);
        return false;
    }
    // The parent's formats apply again; the run is not flushed here, and the next character starts
    // a new run if the formats differ.
    m_stack.pop_back();
    return true;
}

void Parser::controlWord()
{
    const char *start = m_p;
    while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z')))
        ++m_p;
    // At most 32 letters are looked up; every word in the table is shorter, so a longer word
    // matches nothing.
    std::string_view word(start, std::min<std::size_t>(m_p - start, 32));
    bool hasParam = false;
    bool negative = false;
    std::int64_t value = 0;
    // A minus sign counts only before a digit; otherwise it stays for the next pass as text.
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && m_p[1] >= '0' && m_p[1] <= '9') {
        negative = true;
        ++m_p;
    }
    while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
        hasParam = true;
        // Digits past 1e9 are still consumed but no longer added, and the value is clamped, so the
        // int cannot overflow: "\fs99999999999" gives 1e9, which Fs then lowers to 3276.
        if (value < 1'000'000'000)
            value = value * 10 + (*m_p - '0');
        ++m_p;
    }
    value = std::min<std::int64_t>(value, 1'000'000'000);
    // One space after a control word belongs to it and is not text.
    if (m_p < m_end && *m_p == ' ')
        ++m_p;
    keyword(word, hasParam, int(negative ? -value : value));
}

void Parser::controlSymbol()
{
    const char c = *m_p++;
    // \'hh: one byte by its two hex digits.
    if (c == '\'') {
        auto hex = [](char h) {
            if (h >= '0' && h <= '9')
                return h - '0';
            if (h >= 'a' && h <= 'f')
                return h - 'a' + 10;
            if (h >= 'A' && h <= 'F')
                return h - 'A' + 10;
            return -1;
        };
        // Fewer than two bytes left: the rest of the input is dropped as truncated.
        if (m_end - m_p < 2) {
            truncated = true;
            m_p = m_end;
            return;
        }
        const int hi = hex(m_p[0]);
        const int lo = hex(m_p[1]);
        // With a bad digit only "\'" is consumed, and the two characters after it are read as
        // ordinary input.
        if (hi < 0 || lo < 0)
            return; // not a character: the bytes that follow are read as they are
        m_p += 2;
        textByte(static_cast<unsigned char>(hi * 16 + lo));
        return;
    }
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    endLeadByte();
    switch (c) {
    case '\\':
    case '{':
    case '}':
        // An escaped brace or backslash is a literal character, in the text or in a font name.
        if (top().dest == Dest::Text)
            appendChar(char16_t(c));
        else if (top().dest == Dest::FontTable && m_fontName.size() < kMaxNameLength)
            m_fontName.append(c);
        break;
    case '*':
        // Marks a destination only where it opens a group; some writers put
        // it after formatting words, where it marks nothing.
        if (m_groupStart)
            top().dest = Dest::Skip;
        break;
    case '~':
        if (top().dest == Dest::Text)
            appendChar(u'\u00A0');
        break;
    case '-':
        if (top().dest == Dest::Text)
            appendChar(u'\u00AD');
        break;
    case '_':
        if (top().dest == Dest::Text)
            appendChar(u'\u2011');
        break;
    // A backslash before a line break ends the paragraph like \par.
    case '\r':
    case '\n':
        if (top().dest == Dest::Text)
            endParagraph(false);
        break;
    default: break;
    }
}

void Parser::keyword(std::string_view word, bool hasParam, int param)
{
    if (word == "bin") {
        // Binary data is skipped wherever it stands, as far as the input goes.
        const std::int64_t n = hasParam && param > 0 ? param : 0;
        // More data asked for than the input holds: the rest is dropped as truncated.
        if (n > m_end - m_p) {
            truncated = true;
            m_p = m_end;
        } else {
            m_p += n;
        }
        if (m_ucSkip > 0)
            --m_ucSkip;
        return;
    }
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    endLeadByte();
    const auto &table = keywords();
    const auto it = table.find(word);
    if (it == table.end())
        return;
    const Kw kw = it->second;
    Group &g = top();

    // In a table only its own entry words count; in a skipped group nothing does.
    switch (g.dest) {
    case Dest::Skip: return;
    case Dest::FontTable:
        switch (kw) {
        // A new \f commits the entry still open, when the previous one had no ';'.
        case Kw::F:
            commitFont();
            m_fontNumber = clampInt(param, 0, 32767);
            m_font = Font();
            m_fontName.clear();
            return;
        case Kw::FNil: m_font.kind = KindNil; return;
        case Kw::FRoman: m_font.kind = KindRoman; return;
        case Kw::FSwiss: m_font.kind = KindSwiss; return;
        case Kw::FModern: m_font.kind = KindModern; return;
        case Kw::FOther: m_font.kind = KindOther; return;
        case Kw::FCharset:
            // Character set 2 marks a symbol entry; its page comes from codePageOfCharset().
            m_font.symbol = (param == 2);
            m_font.charsetPage = rtfcp::codePageOfCharset(param);
            return;
        case Kw::Cpg: m_font.cpg = clampInt(param, 0, 65535); return;
        // A skipped destination inside a font entry, such as a \panose group, contributes nothing
        // to the name.
        case Kw::SkipDest: g.dest = Dest::Skip; return;
        default: return;
        }
    case Dest::ColorTable:
        switch (kw) {
        // Components are clamped to 0..255.
        case Kw::Red:
            m_red = clampInt(param, 0, 255);
            m_colorSet = true;
            return;
        case Kw::Green:
            m_green = clampInt(param, 0, 255);
            m_colorSet = true;
            return;
        case Kw::Blue:
            m_blue = clampInt(param, 0, 255);
            m_colorSet = true;
            return;
        default: return;
        }
    case Dest::Text: break;
    }

    CharProps &ch = g.chr;
    ParaProps &pa = g.para;
    // Words that only set up the document do not end the header; every other known word does, even
    // one that shows nothing.
    switch (kw) {
    case Kw::FontTbl:
    case Kw::ColorTbl:
    case Kw::SkipDest:
    case Kw::TextDest:
    case Kw::Deff:
    case Kw::Deftab:
    case Kw::Uc:
    case Kw::AnsiCpg: break;
    default:
        m_body = true; // the header ends where text or its formats begin
        break;
    }
    switch (kw) {
    case Kw::FontTbl:
        // Starts the table with no open entry.
        g.dest = Dest::FontTable;
        m_fontNumber = -1;
        m_font = Font();
        m_fontName.clear();
        break;
    case Kw::ColorTbl:
        g.dest = Dest::ColorTable;
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        break;
    case Kw::SkipDest: g.dest = Dest::Skip; break;
    case Kw::TextDest: break;
    // Back to the default font (-1) at 12 pt with no styling.
    case Kw::Plain: ch = CharProps(); break;
    case Kw::F: ch.font = clampInt(param, 0, 32767); break;
    // \fs5000 gives 3276 half-points; \fs0 gives the default 24.
    case Kw::Fs: ch.size = param > 0 ? std::min(param, kMaxHalfPoints) : kDefaultHalfPoints; break;
    case Kw::B: ch.bold = !hasParam || param != 0; break;
    case Kw::I: ch.italic = !hasParam || param != 0; break;
    case Kw::Ul: ch.underline = !hasParam || param != 0; break;
    case Kw::UlNone: ch.underline = false; break;
    case Kw::Cf: ch.color = clampInt(param, 0, 32767); break;
    case Kw::Up: ch.up = clampInt(hasParam ? param : 6, -kMaxHalfPoints, kMaxHalfPoints); break;
    case Kw::Dn: ch.up = -clampInt(hasParam ? param : 6, -kMaxHalfPoints, kMaxHalfPoints); break;
    case Kw::Pard: pa = ParaProps(); break;
    case Kw::Li: pa.left = clampInt(param, 0, kMaxTwips); break;
    case Kw::Ri: pa.right = clampInt(param, 0, kMaxTwips); break;
    // Negative for a hanging first line.
    case Kw::Fi: pa.first = clampInt(param, -kMaxTwips, kMaxTwips); break;
    case Kw::Tx:
        if (int(pa.tabs.size()) < kMaxTabs)
            pa.tabs.push_back(clampInt(param, 0, kMaxTwips));
        break;
    case Kw::Qc: pa.align = Qt::AlignHCenter; break;
    case Kw::Ql: pa.align = Qt::AlignLeft; break;
    case Kw::Qr: pa.align = Qt::AlignRight; break;
    case Kw::Qj: pa.align = Qt::AlignJustify; break;
    case Kw::Deff: defaultFont = clampInt(param, 0, 32767); break;
    case Kw::Deftab: defaultTab = clampInt(param, 1, kMaxTwips); break;
    // \ansicpg0 or a negative value means 1252.
    case Kw::AnsiCpg: m_ansiCodePage = param > 0 ? clampInt(param, 1, 65535) : 1252; break;
    case Kw::Uc: g.uc = clampInt(param, 0, 16); break;
    case Kw::U:
        appendUnicode(param);
        m_ucSkip = g.uc;
        break;
    case Kw::Par:
    // A table row ends a paragraph, and each cell below ends in a tab.
    case Kw::Row: endParagraph(false); break;
    case Kw::Line: appendChar(QChar::LineSeparator); break;
    case Kw::Tab:
    case Kw::Cell: appendChar(u'\t'); break;
    case Kw::Emdash: appendChar(u'\u2014'); break;
    case Kw::Endash: appendChar(u'\u2013'); break;
    case Kw::Bullet: appendChar(u'\u2022'); break;
    case Kw::Lquote: appendChar(u'\u2018'); break;
    case Kw::Rquote: appendChar(u'\u2019'); break;
    case Kw::Ldblquote: appendChar(u'\u201C'); break;
    case Kw::Rdblquote: appendChar(u'\u201D'); break;
    case Kw::Emspace: appendChar(u'\u2003'); break;
    case Kw::Enspace: appendChar(u'\u2002'); break;
    case Kw::Qmspace: appendChar(u'\u2005'); break;
    default: break;
    }
}

void Parser::textByte(unsigned char byte)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    Group &g = top();
    switch (g.dest) {
    case Dest::Text:
        // Control bytes end a pending lead byte; only tab is kept, and bytes such as \'0d show
        // nothing.
        if (byte < 0x20) {
            endLeadByte();
            if (byte == '\t')
                appendChar(u'\t');
        } else if (symbolFont(g.chr.font)) {
            endLeadByte();
            appendChar(rtfcp::fromSymbol(byte));
        } else {
            decodeByte(byte, codePage(g.chr.font));
        }
        break;
    case Dest::FontTable:
        // ';' ends the entry; printable name bytes are kept raw and decoded when the entry is
        // committed.
        if (byte == ';')
            commitFont();
        else if (m_fontNumber >= 0 && byte >= 0x20 && m_fontName.size() < kMaxNameLength)
            m_fontName.append(char(byte));
        break;
    case Dest::ColorTable:
        // Every ';' adds an entry, an empty one included, so \cf indices match table positions.
        if (byte == ';')
            commitColor();
        break;
    case Dest::Skip: break;
    }
}

// A page with no converter falls back to 1252, and the first such page is recorded for read()'s
// message.
rtfcp::Decoder Parser::makeDecoder(int codePage)
{
    rtfcp::Decoder decoder(codePage);
    if (decoder.isValid())
        return decoder;
    if (!unknownCodePage)
        unknownCodePage = codePage;
    return rtfcp::Decoder(1252);
}

void Parser::decodeByte(unsigned char byte, int codePage)
{
    // A change of font may change the page; a lead byte from the old page becomes U+FFFD. The page
    // asked for is kept even after a fallback to 1252, so an unknown page is tried only once.
    if (codePage != m_decoderPage) {
        endLeadByte();
        m_decoder = makeDecoder(codePage);
        m_decoderPage = codePage;
    }
    const char c = char(byte);
    // One byte at a time; the decoder keeps a lead byte between calls.
    const QString decoded = m_decoder.decode(QByteArrayView(&c, 1));
    // Nothing yet: the lead byte of a double-byte character.
    m_leadPending = decoded.isEmpty();
    for (const QChar ch : decoded)
        appendChar(ch.unicode());
}

// Anything but a second byte after a lead byte leaves it without a character.
void Parser::endLeadByte()
{
    if (!m_leadPending)
        return;
    m_leadPending = false;
    // The decoder drops the lead byte so the next byte is not read as its trail.
    m_decoder.resetState();
    appendChar(u'\uFFFD');
}

QString Parser::decodeBytes(const QByteArray &bytes, int codePage)
{
    // A decoder of its own, so the text decoder's state is left as it was.
    rtfcp::Decoder decoder = makeDecoder(codePage);
    return decoder.decode(bytes);
}

void Parser::appendUnicode(int value)
{
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0xFFFF)
        return;
    char16_t ch = char16_t(value);
    // Symbol fonts' characters written as private-use code points.
    if (ch >= 0xF020 && ch <= 0xF0FF && symbolFont(top().chr.font))
        ch = rtfcp::fromSymbol(static_cast<unsigned char>(ch - 0xF000));
    appendChar(ch);
}

void Parser::appendChar(char16_t ch)
{
    // A pending high surrogate pairs with a low one; otherwise it becomes U+FFFD and this
    // character is handled on its own.
    if (m_highSurrogate) {
        const char16_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (QChar::isLowSurrogate(ch)) {
            putChar(high);
            putChar(ch);
            return;
        }
        putChar(u'\uFFFD');
    }
    // Held until the next character decides whether it forms a pair.
    if (QChar::isHighSurrogate(ch)) {
        m_highSurrogate = ch;
        return;
    }
    // A low surrogate with no high one before it.
    if (QChar::isLowSurrogate(ch)) {
        ch = u'\uFFFD';
    } else if ((ch < 0x20 && ch != u'\t') || ch == 0x7F || ch == 0x2029 || ch == 0xFFFC || ch == 0xFFFE || ch == 0xFFFF
               || (ch >= 0xFDD0 && ch <= 0xFDEF)) {
        // Characters with a structural meaning inside QTextDocument, or none.
        return;
    }
    // U+2028 (from \line) passes the filter above and reaches the document.
    putChar(ch);
}

void Parser::putChar(char16_t ch)
{
    // Shown text means the header is over.
    m_body = true;
    if (!(top().chr == m_runProps)) {
        flushRun();
        m_runProps = top().chr;
    }
    m_run.append(QChar(ch));
}

void Parser::flushRun()
{
    if (!m_run.isEmpty()) {
        m_sink.text(m_run, m_runProps);
        m_run.clear();
    }
}

// The lead byte and the surrogate go first so their U+FFFD lands in this paragraph before the run
// is flushed.
void Parser::endParagraph(bool last)
{
    endLeadByte();
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendChar(u'\uFFFD');
    }
    flushRun();
    // The paragraph takes the formats of the group current when it ends; the character formats
    // become the paragraph mark's.
    m_sink.paragraph(top().para, top().chr, last);
}

// Called for every decoded or symbol byte, so the last answer is kept; a font absent from the
// table is neither symbol nor given a page.
void Parser::lookUpFont(int font)
{
    if (font < 0)
        font = defaultFont;
    if (font == m_fontCached)
        return;
    m_fontCached = font;
    const auto it = fonts.find(font);
    m_symbolCached = it != fonts.end() && it->second.symbol;
    m_pageCached = it != fonts.end() ? it->second.codePage() : 0;
}

bool Parser::symbolFont(int font)
{
    lookUpFont(font);
    return m_symbolCached;
}

// The code page of a font's 8-bit text: its own, else the document's.
int Parser::codePage(int font)
{
    lookUpFont(font);
    return m_pageCached ? m_pageCached : m_ansiCodePage;
}

void Parser::commitFont()
{
    if (m_fontNumber < 0)
        return;
    // Names are nearly always ASCII, the same in every code page.
    const bool ascii = std::all_of(m_fontName.begin(), m_fontName.end(), [](char c) { return c >= 0; });
    const int page = m_font.codePage();
    // The entry's own page, else the document's, through a decoder separate from the text's.
    m_font.name = ascii ? QString::fromLatin1(m_fontName) : decodeBytes(m_fontName, page ? page : m_ansiCodePage);
    // A converter's substitute for a byte it cannot read is a control
    // character; it names no face, and the writer leaves it out.
    m_font.name.removeIf([](QChar c) { return c.unicode() < 0x20; });
    // Blanks around the name are removed.
    m_font.name = m_font.name.trimmed();
    // A symbol face holds symbols in its 8-bit text whatever character set
    // the writer declared for it (some mark their bullet font Japanese).
    if (rtfcp::isSymbolFace(m_font.name))
        m_font.symbol = true;
    // Replaces an earlier entry of the same number.
    fonts[m_fontNumber] = m_font;
    m_fontNumber = -1;
    m_font = Font();
    m_fontName.clear();
    // The new entry may change what the cached font number means.
    m_fontCached = -2;
}

void Parser::commitColor()
{
    // No colour words gives an invalid colour, which charFormat() leaves out so the text keeps its
    // default colour.
    colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
    m_colorSet = false;
    m_red = m_green = m_blue = 0;
}

// Installed faces with the metrics of the common Windows faces.
QString substituteFamily(const Font &font)
{
    // Compared in lower case; a known name wins over the symbol flag, which wins over the family
    // kind, and an empty result means no substitute.
    const QString n = font.name.toLower();
    if (n == u"arial" || n == u"helvetica" || n == u"ms sans serif" || n == u"microsoft sans serif")
        return QStringLiteral("Liberation Sans");
    if (n == u"times new roman" || n == u"times" || n == u"ms serif")
        return QStringLiteral("Liberation Serif");
    if (n == u"courier new" || n == u"courier")
        return QStringLiteral("Liberation Mono");
    // A symbol font's characters are read as Unicode (a bullet, Greek
    // letters, arrows); the installed symbol face may lack them, so they are
    // drawn in a face that has them all.
    if (font.symbol)
        return QStringLiteral("DejaVu Sans");
    switch (font.kind) {
    case KindSwiss: return QStringLiteral("Liberation Sans");
    case KindRoman: return QStringLiteral("Liberation Serif");
    case KindModern: return QStringLiteral("Liberation Mono");
    default: return QString();
    }
}

class DocumentSink : public Sink
{
public:
    // One edit block: the cursor defers its own upkeep to the end.
    explicit DocumentSink(QTextDocument *doc) : m_cursor(doc) { m_cursor.beginEditBlock(); }
    // Closes the edit block when the sink goes out of scope.
    ~DocumentSink() override { m_cursor.endEditBlock(); }
    // The font and colour tables are read along with the text.
    void setTables(const Parser *parser) { m_parser = parser; }

    void text(const QString &s, const CharProps &chr) override { m_cursor.insertText(s, charFormat(chr)); }

    // The format goes on the block being written; a new block follows only when more paragraphs
    // come, so the last paragraph adds no empty block.
    void paragraph(const ParaProps &para, const CharProps &mark, bool last) override
    {
        m_cursor.setBlockFormat(blockFormat(para));
        m_cursor.setBlockCharFormat(charFormat(mark));
        if (!last)
            m_cursor.insertBlock();
    }

private:
    // One format per distinct key(); the reference returned is used at once by insertText().
    const QTextCharFormat &charFormat(const CharProps &chr)
    {
        const quint64 key = chr.key();
        auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it.value();
        QTextCharFormat f;
        const auto font = m_parser->fonts.find(chr.font < 0 ? m_parser->defaultFont : chr.font);
        if (font != m_parser->fonts.end()) {
            QStringList families;
            // The document's name comes first and the substitute after it; a symbol font's own
            // name is left out so its characters use the substitute.
            if (!font->second.name.isEmpty() && !font->second.symbol)
                families << font->second.name;
            const QString sub = substituteFamily(font->second);
            if (!sub.isEmpty())
                families << sub;
            if (!families.isEmpty())
                f.setFontFamilies(families);
            switch (font->second.kind) {
            case KindSwiss: f.setFontStyleHint(QFont::SansSerif); break;
            case KindRoman: f.setFontStyleHint(QFont::Serif); break;
            case KindModern: f.setFontStyleHint(QFont::TypeWriter); break;
            default: break;
            }
        }
        // Half-points to points: 24 gives 12 pt.
        f.setFontPointSize(chr.size / 2.0);
        f.setFontWeight(chr.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(chr.italic);
        f.setFontUnderline(chr.underline);
        // An index past the table or at an automatic entry sets no colour.
        if (chr.color >= 0 && chr.color < int(m_parser->colors.size()) && m_parser->colors[chr.color].isValid())
            f.setForeground(m_parser->colors[chr.color]);
        if (chr.up != 0)
            f.setBaselineOffset(100.0 * chr.up / chr.size);
        return m_formats.insert(key, f).value();
    }

    static QTextBlockFormat blockFormat(const ParaProps &p)
    {
        QTextBlockFormat f;
        f.setAlignment(p.align);
        f.setLeftMargin(twipsToPixelsF(p.left));
        f.setRightMargin(twipsToPixelsF(p.right));
        f.setTextIndent(twipsToPixelsF(p.first));
        std::vector<int> tabs = p.tabs;
        // \li360\fi-360 adds a stop at 360, where the text after the hanging line's tab lines up.
        if (p.first < 0)
            tabs.push_back(p.left); // the hanging indent's own stop
        if (!tabs.empty()) {
            // Sorted and deduplicated: \tx360 and the hanging stop at 360 make one stop.
            std::sort(tabs.begin(), tabs.end());
            tabs.erase(std::unique(tabs.begin(), tabs.end()), tabs.end());
            QList<QTextOption::Tab> list;
            list.reserve(tabs.size());
            for (int t : tabs)
                list.append(QTextOption::Tab(twipsToPixelsF(t), QTextOption::LeftTab));
            f.setTabPositions(list);
        }
        return f;
    }

    QTextCursor m_cursor;
    const Parser *m_parser = nullptr;
    QHash<quint64, QTextCharFormat> m_formats;
};

// Collects only the characters, with '\n' between paragraphs and none after the last.
class TextSink : public Sink
{
public:
    void text(const QString &s, const CharProps &) override { result += s; }
    void paragraph(const ParaProps &, const CharProps &, bool last) override
    {
        if (!last)
            result += u'\n';
    }
    QString result;
};

// "{\rtf" after optional white space.
bool isRtf(const QByteArray &data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    // mid() returns fewer bytes when data is short, so short input compares unequal.
    return data.mid(i, 5) == "{\\rtf";
}

// The document from its first brace on, without a copy: valid while data is.
QByteArray documentPart(const QByteArray &data)
{
    const qsizetype start = data.indexOf('{');
    // isRtf() found "{\rtf", so indexOf() finds a brace and start is never negative.
    return QByteArray::fromRawData(data.constData() + start, data.size() - start);
}

QString decodePlain(const QByteArray &data)
{
    // Non-RTF input is read as Windows-1252.
    QString s = decodeWindows1252(data);
    // Control characters other than tab and line feed show nothing.
    s.removeIf([](QChar c) { return (c < u'\x20' && c != u'\t' && c != u'\n') || c == u'\x7F'; });
    return s;
}

} // namespace

bool RtfReader::read(const QByteArray &rtf, QTextDocument *doc, QString *error)
{
    // With no document the error text is left unchanged.
    if (!doc)
        return false;
    // Undo is off while loading, so clearing and inserting record no steps, and the earlier
    // setting is restored afterwards.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    bool ok = true;
    QString why;
    if (!isRtf(rtf)) {
        doc->setPlainText(decodePlain(rtf));
        // The text is still shown, but the result reports that it was not RTF.
        ok = false;
        why = QStringLiteral("The text is not an RTF document; it is shown as plain text.");
    } else {
        const QByteArray body = documentPart(rtf);
        // The edit block spans parsing and ends when the sink is destroyed at the end of this
        // branch.
        DocumentSink sink(doc);
        Parser parser(body, sink);
        // Before run(), since the sink reads the tables as text arrives.
        sink.setTables(&parser);
        parser.run();
        QTextOption option = doc->defaultTextOption();
        // \deftab, or 720 twips, becomes the document's default tab distance.
        option.setTabStopDistance(twipsToPixelsF(parser.defaultTab));
        doc->setDefaultTextOption(option);
        // Only one reason is reported, in this order: truncation, then depth, then code page.
        if (parser.truncated) {
            ok = false;
            why = QStringLiteral("The RTF document ends early; it is shown as far as it goes.");
        } else if (parser.deepSkipped) {
            ok = false;
            why = QStringLiteral("Groups nested deeper than %1 levels were left out.").arg(MaxDepth);
        } else if (parser.unknownCodePage) {
            ok = false;
            why = QStringLiteral("Text in code page %1, which this system cannot read, is shown as code page 1252.")
                      .arg(parser.unknownCodePage);
        }
    }
    doc->setUndoRedoEnabled(undo);
    if (error)
        *error = why;
    return ok;
}

// The same parse with no document; the parser's warning flags are not reported.
QString RtfReader::plainText(const QByteArray &rtf)
{
    if (!isRtf(rtf))
        return decodePlain(rtf);
    TextSink sink;
    const QByteArray body = documentPart(rtf);
    Parser parser(body, sink);
    parser.run();
    return sink.result;
}

} // namespace platform
