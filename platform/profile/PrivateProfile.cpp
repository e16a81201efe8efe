#include "platform/profile/PrivateProfile.h"

#include "platform/files/WholeFile.h"
#include "platform/profile/Windows1252.h"

#include <algorithm>
#include <optional>

#include <time.h>

namespace platform {

namespace {

struct Line
{
    QString text;
    QString ending; // "\r\n", "\n", or empty for a last line without one
};

struct Profile
{
    QList<Line> lines;
    QString newline; // used for lines the write adds
};

enum class Kind { Other, Section, Entry };

struct Parsed
{
    Kind kind = Kind::Other;
    QStringView name;          // section or key name, trimmed
    qsizetype valueStart = -1; // for an entry: index just after the '='
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

bool hasMatchingQuotes(QStringView s)
{
    return s.size() >= 2 && isQuote(s.front()) && s.back() == s.front();
}

Parsed parse(const QString &text)
{
    const QStringView line = trimBlanks(text);
    if (line.isEmpty() || line.front() == u';')
        return {};
    if (line.front() == u'[') {
        const qsizetype close = line.lastIndexOf(u']');
        if (close > 0)
            return {Kind::Section, trimBlanks(line.sliced(1, close - 1)), -1};
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return {};
    return {Kind::Entry, trimBlanks(QStringView(text).first(eq)), eq + 1};
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Location
{
    qsizetype section = -1;   // line of the first matching section header
    qsizetype key = -1;       // line of the first matching key in it
    qsizetype lastEntry = -1; // line of the last entry of that section
};

Location locate(const QList<Line> &lines, QStringView section, QStringView key)
{
    Location at;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Parsed p = parse(lines[i].text);
        if (p.kind == Kind::Section) {
            if (at.section >= 0)
                break; // only the first matching section counts
            if (sameName(p.name, section))
                at.section = i;
        } else if (p.kind == Kind::Entry && at.section >= 0) {
            at.lastEntry = i;
            if (at.key < 0 && sameName(p.name, key))
                at.key = i;
        }
    }
    return at;
}

QString valueOf(const Line &line)
{
    QStringView v = trimBlanks(QStringView(line.text).sliced(parse(line.text).valueStart));
    if (hasMatchingQuotes(v))
        v = v.sliced(1, v.size() - 2);
    return v.toString();
}

Profile parseProfile(const QString &text)
{
    Profile profile;
    profile.newline = QStringLiteral("\r\n");
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lf = text.indexOf(u'\n', start);
        if (lf < 0) {
            profile.lines.append({text.sliced(start), QString()});
            break;
        }
        const bool crlf = lf > start && text[lf - 1] == u'\r';
        const qsizetype end = crlf ? lf - 1 : lf;
        profile.lines.append({text.sliced(start, end - start), crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")});
        start = lf + 1;
    }
    // The first line end decides how added lines end.
    if (!profile.lines.isEmpty() && !profile.lines.first().ending.isEmpty())
        profile.newline = profile.lines.first().ending;
    return profile;
}

// nullopt when the file exists but cannot be read; a missing file is empty.
std::optional<Profile> load(const QString &file, FileStamp *stamp = nullptr)
{
    const auto whole = readWholeFile(file);
    if (!whole)
        return std::nullopt;
    if (stamp)
        *stamp = whole->stamp;
    return parseProfile(decodeWindows1252(whole->bytes));
}

// The last file read, kept while it is unchanged on disk: the tour reads
// several entries of its page file for every page it shows.
struct CachedProfile
{
    QString file;
    FileStamp stamp;
    Profile profile;
};

std::optional<CachedProfile> &cached()
{
    static std::optional<CachedProfile> last;
    return last;
}

// The file as load() reads it, from the cache while the file is unchanged.
std::optional<Profile> loadForReading(const QString &file)
{
    const auto before = fileStampOf(file);
    if (before && cached() && cached()->file == file && cached()->stamp == *before)
        return cached()->profile;
    FileStamp read;
    auto profile = load(file, &read);
    // Kept only when the version read is still the file and nothing changed
    // while it was read, and when its last change is old enough that a write
    // in the same tick of the file system's clock, which would leave the
    // stamp as it is, is past.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = now.tv_sec - std::max(read.modified.tv_sec, read.changed.tv_sec) >= 2;
    if (profile && read.inode != 0 && settled && fileStampOf(file) == read)
        cached() = CachedProfile{file, read, *profile};
    else
        cached().reset();
    return profile;
}

bool hasLineBreak(QStringView s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

ProfileWriteResult checkStorable(QStringView section, const ProfileEntry &entry)
{
    const QStringView key = trimBlanks(entry.key);
    if (hasLineBreak(section) || hasLineBreak(key))
        return {ProfileWriteStatus::LineBreak, QStringLiteral("A section or entry name holds a line break.")};
    if (hasLineBreak(entry.value))
        return {ProfileWriteStatus::LineBreak, QStringLiteral("The value of \"%1\" holds a line break.").arg(key)};
    if (key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'['))
        return {ProfileWriteStatus::KeyNotFindable,
                QStringLiteral("The entry name \"%1\" holds \"=\" or begins with \";\" or \"[\".").arg(key)};
    return {};
}

// The first character of text that has no Windows-1252 byte.
QString firstUnstorable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        if (!encodeWindows1252(QStringView(text).sliced(i, n)))
            return text.sliced(i, n);
        i += n - 1;
    }
    return QString();
}

// Quotes keep what a read would otherwise trim or strip.
QString storedValue(const QString &value)
{
    if (!value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()) || hasMatchingQuotes(value)))
        return u'"' + value + u'"';
    return value;
}

void ensureEnded(Profile &profile, qsizetype index)
{
    if (profile.lines[index].ending.isEmpty())
        profile.lines[index].ending = profile.newline;
}

void apply(Profile &profile, QStringView section, const ProfileEntry &entry)
{
    const QStringView key = trimBlanks(entry.key);
    const QString stored = storedValue(entry.value);
    const Location at = locate(profile.lines, section, key);
    if (at.key >= 0) {
        Line &line = profile.lines[at.key];
        line.text = line.text.first(parse(line.text).valueStart) + stored;
        return;
    }
    const Line newEntry{key.toString() + u'=' + stored, profile.newline};
    if (at.section >= 0) {
        const qsizetype after = std::max(at.section, at.lastEntry);
        ensureEnded(profile, after);
        profile.lines.insert(after + 1, newEntry);
        return;
    }
    if (!profile.lines.isEmpty())
        ensureEnded(profile, profile.lines.size() - 1);
    profile.lines.append({u'[' + section.toString() + u']', profile.newline});
    profile.lines.append(newEntry);
}

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue, int maxChars,
                                const QString &file)
{
    return GetPrivateProfileStrings(section, {{key, defaultValue, maxChars}}, file).value(0);
}

QStringList GetPrivateProfileStrings(const QString &section, const QList<ProfileRead> &reads, const QString &file)
{
    const auto profile = loadForReading(file);
    QStringList results;
    for (const ProfileRead &read : reads) {
        QString result = read.defaultValue;
        if (profile) {
            const Location at = locate(profile->lines, trimBlanks(section), trimBlanks(read.key));
            if (at.key >= 0)
                result = valueOf(profile->lines[at.key]);
        }
        results.append(result.left(std::max(0, read.maxChars)));
    }
    return results;
}

ProfileWriteResult WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                                             const QString &file)
{
    return WritePrivateProfileStrings(section, {{key, value}}, file);
}

ProfileWriteResult WritePrivateProfileStrings(const QString &section, const QList<ProfileEntry> &entries,
                                              const QString &file)
{
    const QStringView name = trimBlanks(section);
    for (const ProfileEntry &entry : entries) {
        if (ProfileWriteResult refused = checkStorable(name, entry); !refused)
            return refused;
    }
    auto profile = load(file);
    if (!profile)
        return {ProfileWriteStatus::Unreadable, QStringLiteral("The file cannot be read.")};
    for (const ProfileEntry &entry : entries)
        apply(*profile, name, entry);

    QString text;
    for (const Line &line : profile->lines)
        text += line.text + line.ending;
    const auto bytes = encodeWindows1252(text);
    if (!bytes) {
        const QString c = firstUnstorable(text);
        const char32_t code = c.toUcs4().value(0);
        return {ProfileWriteStatus::NotInCodePage,
                QStringLiteral("The text holds the character \"%1\" (U+%2), which the file's "
                               "code page (Windows-1252) cannot store.")
                    .arg(c, QString::number(code, 16).toUpper().rightJustified(4, u'0'))};
    }

    cached().reset();
    if (const FileWriteResult written = replaceWholeFile(file, *bytes); !written)
        return {ProfileWriteStatus::NotReplaced, QStringLiteral("The file cannot be written: %1.").arg(written.reason)};
    return {};
}

} // namespace platform
