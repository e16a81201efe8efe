/*
 * Answers registry reads on a system that has no registry. Values come first from an in-memory
 * table that tests fill, then from a fixed list of values the platform itself can answer. Every
 * lookup goes through registryPath, which builds one lowercase "root\key\value" string, so both
 * sources ignore case the same way. RegistryQuery returns the first answer found;
 * RegistryKeyExists counts a key as present when the table has a value at or below it or a
 * platform answer for it is non-empty. Platform answers are computed on every call, so they follow
 * PATH and the account source as they are at that moment.
 */
#include "platform/registry/Registry.h"

#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {
QHash<QString, RegistryValue> &table()
{
    // One table is shared by every call in the process; it is built on first use.
    static QHash<QString, RegistryValue> values;
    return values;
}

const char *rootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case RegistryRoot::HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case RegistryRoot::HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::HKEY_USERS: return "HKEY_USERS";
    }
    // Not reached for any enumerator; an empty name would give a path beginning with a backslash.
    return "";
}

// The desktops' own system-information programs, in the order tried.
std::optional<RegistryValue> systemInfoProgram()
{
    // The first program found on PATH wins, so the order of this list decides which one is
    // reported.
    for (const char *name : {"gnome-system-monitor", "kinfocenter", "hardinfo"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return RegistryValue{RegistryValue::String, path, 0};
    }
    return std::nullopt;
}

std::function<QString()> &fullNameSource()
{
    static std::function<QString()> source;
    return source;
}

// The first field of the account's comment, as the system keeps it.
std::optional<RegistryValue> accountFullName()
{
    QString name;
    if (fullNameSource()) {
        name = fullNameSource()();
    } else if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_gecos) {
        // The comment field keeps comma-separated parts; only the first is used, trimmed. For
        // example, "Full Name,Office,Phone" gives "Full Name".
        name = QString::fromLocal8Bit(entry->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
    }
    // No name means no value, and so no key either: RegistryKeyExists asks the same answer.
    if (name.isEmpty())
        return std::nullopt;
    return RegistryValue{RegistryValue::String, name, 0};
}

// The values the platform answers; a key exists while one of its values
// has an answer.
struct PlatformValue
{
    RegistryRoot root;
    const char *key;
    const char *value;
    std::optional<RegistryValue> (*answer)();
};
const PlatformValue kPlatformValues[] = {
    {RegistryRoot::HKEY_LOCAL_MACHINE, kSystemInfoKey, kSystemInfoValue, systemInfoProgram},
    {RegistryRoot::HKEY_USERS, kSetupUserInfoKey, kSetupUserNameValue, accountFullName},
};

std::optional<RegistryValue> platformValue(const QString &path)
{
    for (const PlatformValue &v : kPlatformValues)
        if (path == registryPath(v.root, QLatin1String(v.key), QLatin1String(v.value)))
            return v.answer();
    return std::nullopt;
}
} // namespace

void setAccountFullNameSource(std::function<QString()> source)
{
    fullNameSource() = std::move(source);
}

std::optional<RegistryRoot> registryRootOfHandle(quint32 handle)
{
    switch (handle) {
    case 0x80000000u: return RegistryRoot::HKEY_CLASSES_ROOT;
    case 0x80000001u: return RegistryRoot::HKEY_CURRENT_USER;
    case 0x80000002u: return RegistryRoot::HKEY_LOCAL_MACHINE;
    case 0x80000003u: return RegistryRoot::HKEY_USERS;
    default: return std::nullopt;
    }
}

QString registryPath(RegistryRoot root, const QString &key, const QString &valueName)
{
    // For example, (HKEY_LOCAL_MACHINE, "Software", "Path") gives
    // "hkey_local_machine\software\path". An empty value name leaves a trailing backslash, which
    // RegistryKeyExists uses as a key prefix.
    return (QLatin1String(rootName(root)) + QLatin1Char('\\') + key + QLatin1Char('\\') + valueName).toLower();
}

bool RegistryKeyExists(RegistryRoot root, const QString &key)
{
    // The trailing backslash stops "soft" from matching "software\..."; a value under any subkey
    // still makes the parent key exist.
    const QString prefix = registryPath(root, key, QString());
    for (auto it = table().cbegin(); it != table().cend(); ++it)
        if (it.key().startsWith(prefix))
            return true;
    for (const PlatformValue &v : kPlatformValues)
        if (v.root == root && key.compare(QLatin1String(v.key), Qt::CaseInsensitive) == 0 && v.answer())
            return true;
    return false;
}

void setRegistryValues(const QHash<QString, RegistryValue> &values)
{
    // Replaces the whole table rather than merging into it; an empty map leaves only the
    // platform's answers.
    table().clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        table().insert(it.key().toLower(), it.value());
}

void setRegistryTable(const QHash<QString, QString> &values)
{
    QHash<QString, RegistryValue> typed;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        typed.insert(it.key(), RegistryValue{RegistryValue::String, it.value(), 0});
    setRegistryValues(typed);
}

std::optional<RegistryValue> RegistryQuery(RegistryRoot root, const QString &key, const QString &valueName)
{
    const QString path = registryPath(root, key, valueName);
    // A table entry hides the platform's answer for the same path.
    if (const auto it = table().constFind(path); it != table().cend())
        return *it;
    return platformValue(path);
}

std::optional<QString> RegistryQueryValue(RegistryRoot root, const QString &key, const QString &valueName)
{
    const auto value = RegistryQuery(root, key, valueName);
    // Binary and DWord values give nothing here, even when they exist.
    if (!value || value->type != RegistryValue::String)
        return std::nullopt;
    return value->text;
}

} // namespace platform
