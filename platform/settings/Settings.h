#pragma once
// The per-user settings store: (application, section, key) -> text, kept in
// one INI file per application under the user's config folder.

#include "platform/WriteResult.h"

#include <QList>
#include <QString>

namespace platform {

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = QString());

// Why a setting may not have been stored.
enum class SettingsWriteStatus {
    Written,
    NoFolder,   // the settings folder cannot be made
    NotWritten, // the settings file cannot be written whole; it is as it was
    Malformed,  // the file holds lines that are no settings; the store may have dropped them
    Locked,     // another program holds the file's lock; it is as it was
};

using SettingsWriteResult = WriteResult<SettingsWriteStatus>;

struct SettingEntry
{
    QString key;
    QString value;
};

// Stores the entries of one section in one replacement of the file: either
// all of them are stored or none is. A refused save leaves the file, and
// what the store reads, as they were.
[[nodiscard]] SettingsWriteResult SaveSettings(const QString &application, const QString &section,
                                               const QList<SettingEntry> &entries);
[[nodiscard]] SettingsWriteResult SaveSetting(const QString &application, const QString &section, const QString &key,
                                              const QString &value);

// The folder holding the settings files: $XDG_CONFIG_HOME/marlven unless a
// test replaced it (an empty folder restores the default).
QString settingsFolder();
void setSettingsFolder(const QString &folder);
// The file of one application's settings.
QString settingsFile(const QString &application);

} // namespace platform
