#pragma once

#include "platform/WriteResult.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// Private-profile (INI) files the way the Windows profile functions treat
// them, not the way QSettings does (which escapes backslashes, splits on
// commas, drops ';' text, compares case-sensitively and writes UTF-8):
// - section and key names are trimmed and compared without regard to case;
//   the first matching section and, inside it, the first matching key win;
// - a line whose first non-blank character is ';' is a comment; a ';' in a
//   value is text; there are no escapes (a backslash is text);
// - a value is trimmed of blanks, then one pair of matching quotes (both '"'
//   or both '\'') around the whole of it is removed;
// - a line without '=' is no entry;
// - the file is Windows-1252 with CRLF or LF line ends.
// The file name is used as given: no expansion, no interpretation.

// The value of `key` in `section` of `file`, cut to at most `maxChars`
// characters (the buffer size less its terminating null); `defaultValue`, cut
// the same way, when the file, the section or the key is missing or the file
// cannot be read. An empty value ("key=") is returned as empty.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue, int maxChars,
                                const QString &file);

struct ProfileRead
{
    QString key;
    QString defaultValue;
    int maxChars = 0;
};

// Several entries of one section from one reading of `file`, each as
// GetPrivateProfileString gives it: whatever replaces the file meanwhile,
// they all come from the same version of it.
QStringList GetPrivateProfileStrings(const QString &section, const QList<ProfileRead> &reads, const QString &file);

struct ProfileEntry
{
    QString key;
    QString value;
};

// Why a write left the file as it was.
enum class ProfileWriteStatus {
    Written,
    Unreadable,     // the file exists but cannot be read
    LineBreak,      // a name or a value holds a line break: it cannot stand on one line
    KeyNotFindable, // the key holds '=' or begins with ';' or '[': no read would find it
    NotInCodePage,  // a character has no Windows-1252 byte
    NotReplaced,    // the new file could not be written or put in place
};

using ProfileWriteResult = WriteResult<ProfileWriteStatus>;

// Sets `key` = `value` in `section` of `file`. An existing key keeps its line
// and only its value changes; a new key goes after the last entry of its
// section; a new section goes at the end of the file; a missing file is
// created (CRLF). Every other byte, and the file's own line ends, stay. The
// file is replaced atomically.
//
// A value that would read back otherwise (surrounding blanks or quotes) is
// written inside double quotes so that a read returns it unchanged.
//
// On failure the file stays as it was and the result says why (see
// ProfileWriteStatus).
[[nodiscard]] ProfileWriteResult WritePrivateProfileString(const QString &section, const QString &key,
                                                           const QString &value, const QString &file);

// Several entries of one section in one atomic replacement of the file: either
// all are written or none (same rules as above).
[[nodiscard]] ProfileWriteResult WritePrivateProfileStrings(const QString &section, const QList<ProfileEntry> &entries,
                                                            const QString &file);

} // namespace platform
