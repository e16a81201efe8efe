#pragma once
// The per-user settings store: (application, section, key) -> text, kept in
// one INI file per application under the user's config folder.

#include <QString>

namespace platform {

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = QString());

// What became of a save: stored, or why it may not have been.
enum class SettingsWriteStatus {
    Written,
    NoFolder,   // the settings folder cannot be made
    NotWritten, // the settings file cannot be written
    Malformed,  // the file holds lines that are no settings; the store may have dropped them
};

struct SettingsWriteResult {
    SettingsWriteStatus status = SettingsWriteStatus::Written;
    // One sentence for the user saying why, empty when written.
    QString reason;
    explicit operator bool() const { return status == SettingsWriteStatus::Written; }
};

[[nodiscard]] SettingsWriteResult SaveSetting(const QString &application, const QString &section,
                                              const QString &key, const QString &value);

// The folder holding the settings files: $XDG_CONFIG_HOME/marlven unless a
// test replaced it (an empty folder restores the default).
QString settingsFolder();
void setSettingsFolder(const QString &folder);
// The file of one application's settings.
QString settingsFile(const QString &application);

} // namespace platform
