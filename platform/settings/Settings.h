#pragma once
// The per-user settings store: (application, section, key) -> text, kept in
// one INI file per application under the user's config folder.

#include "platform/WriteResult.h"

#include <QString>

namespace platform {

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = QString());

// Why a setting may not have been stored.
enum class SettingsWriteStatus {
    Written,
    NoFolder,   // the settings folder cannot be made
    NotWritten, // the settings file cannot be written
    Malformed,  // the file holds lines that are no settings; the store may have dropped them
};

using SettingsWriteResult = WriteResult<SettingsWriteStatus>;

[[nodiscard]] SettingsWriteResult SaveSetting(const QString &application, const QString &section,
                                              const QString &key, const QString &value);

// The folder holding the settings files: $XDG_CONFIG_HOME/marlven unless a
// test replaced it (an empty folder restores the default).
QString settingsFolder();
void setSettingsFolder(const QString &folder);
// The file of one application's settings.
QString settingsFile(const QString &application);

} // namespace platform
