#pragma once
// Read-only access to the system registry the program was written against.
// Linux has none: every value is 'not found' unless a test supplies a table.

#include <QHash>
#include <QString>
#include <optional>

namespace platform {

enum class RegistryRoot { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS };

std::optional<QString> RegistryQueryValue(RegistryRoot root, const QString &key,
                                          const QString &valueName);

// Test table: "ROOT\key\valueName" -> value, ROOT as the enumerator's name.
// Lookups ignore case, as the registry does. An empty table restores 'none'.
void setRegistryTable(const QHash<QString, QString> &table);
QString registryPath(RegistryRoot root, const QString &key, const QString &valueName);

} // namespace platform
