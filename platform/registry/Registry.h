#pragma once
// Read-only access to the system registry the program was written against.
// Linux has none: a value exists only where the platform has a true
// counterpart (the system-information program's path) or a test table
// supplies it.

#include <QHash>
#include <QString>
#include <functional>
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
std::optional<QString> RegistryQueryValue(RegistryRoot root, const QString &key, const QString &valueName);

// Whether a key can be opened: the test table holds a value under it, or
// the platform answers a value of it.
bool RegistryKeyExists(RegistryRoot root, const QString &key);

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
// and the default user's name that setup programs record: the account's
// full name, where the system has one. The key does not exist without it.
inline constexpr const char *kSetupUserInfoKey = ".Default\\Software\\Microsoft\\MS Setup (ACME)\\User Info";
inline constexpr const char *kSetupUserNameValue = "DefName";
// The account's full name; tests replace where it comes from (an empty
// function restores the system's account database).
void setAccountFullNameSource(std::function<QString()> source);

} // namespace platform
