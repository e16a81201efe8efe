#pragma once
// Read-only access to the system registry the program was written against.
// Linux has none: a value exists only where the platform has a true
// counterpart (the system-information program's path) or a test table
// supplies it.

#include <QHash>
#include <QString>
#include <optional>

namespace platform {

enum class RegistryRoot { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS };

// The predefined root handles (HKEY_CLASSES_ROOT is 0x80000000 and so on);
// nothing for any other number.
std::optional<RegistryRoot> registryRootOfHandle(quint32 handle);

// A value as the registry keeps it: its type and its data.
struct RegistryValue
{
    enum Type { String = 1, Binary = 3, DWord = 4 }; // REG_SZ, REG_BINARY, REG_DWORD
    Type type = String;
    QString text;       // String
    quint32 number = 0; // DWord
};

std::optional<RegistryValue> RegistryQuery(RegistryRoot root, const QString &key, const QString &valueName);
// The text of a string value.
std::optional<QString> RegistryQueryValue(RegistryRoot root, const QString &key,
                                          const QString &valueName);

// Test table: "ROOT\key\valueName" -> value, ROOT as the enumerator's name.
// Lookups ignore case, as the registry does. Its values come before the
// platform's; an empty table leaves the platform's alone.
void setRegistryTable(const QHash<QString, QString> &table);
void setRegistryValues(const QHash<QString, RegistryValue> &table);
QString registryPath(RegistryRoot root, const QString &key, const QString &valueName);

// Where the platform answers: the system-information program's full path,
// the first of the desktops' own found on PATH.
inline constexpr const char *kSystemInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char *kSystemInfoValue = "PATH";

} // namespace platform
