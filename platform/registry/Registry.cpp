#include "platform/registry/Registry.h"

namespace platform {

namespace {
QHash<QString, QString> &table()
{
    static QHash<QString, QString> values;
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
    return "";
}
} // namespace

QString registryPath(RegistryRoot root, const QString &key, const QString &valueName)
{
    return (QLatin1String(rootName(root)) + QLatin1Char('\\') + key + QLatin1Char('\\') + valueName)
        .toLower();
}

void setRegistryTable(const QHash<QString, QString> &values)
{
    table().clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        table().insert(it.key().toLower(), it.value());
}

std::optional<QString> RegistryQueryValue(RegistryRoot root, const QString &key,
                                          const QString &valueName)
{
    const auto it = table().constFind(registryPath(root, key, valueName));
    if (it == table().cend())
        return std::nullopt;
    return *it;
}

} // namespace platform
