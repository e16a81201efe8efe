#pragma once
// The per-user settings store: (application, section, key) -> text, kept in
// one INI file per application under the user's config folder.

#include <QString>

namespace platform {

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
void SaveSetting(const QString &application, const QString &section, const QString &key,
                 const QString &value);

// The folder holding the settings files: $XDG_CONFIG_HOME/marlven unless a
// test replaced it (an empty folder restores the default).
QString settingsFolder();
void setSettingsFolder(const QString &folder);
// The file of one application's settings.
QString settingsFile(const QString &application);

} // namespace platform
