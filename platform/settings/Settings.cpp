#include "platform/settings/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

namespace {
QString &folderOverride()
{
    static QString folder;
    return folder;
}

QString settingsKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QString settingsFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/marlven");
}

void setSettingsFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString settingsFile(const QString &application)
{
    // The application name is ours, never the user's; still keep it to one
    // path component.
    QString name = application;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return settingsFolder() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    QSettings store(settingsFile(application), QSettings::IniFormat);
    const QVariant value = store.value(settingsKey(section, key));
    if (!value.isValid())
        return defaultValue;
    // A hand-written value with commas reads back as a list; it was one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

SettingsWriteResult SaveSetting(const QString &application, const QString &section, const QString &key,
                                const QString &value)
{
    const QString folder = settingsFolder();
    if (!QDir().mkpath(folder))
        return {SettingsWriteStatus::NoFolder, QStringLiteral("The settings folder %1 cannot be made.").arg(folder)};
    const QString file = settingsFile(application);
    QSettings store(file, QSettings::IniFormat);
    store.setValue(settingsKey(section, key), value);
    store.sync();
    switch (store.status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return {SettingsWriteStatus::NotWritten,
                QStringLiteral("The settings file %1 cannot be written.").arg(file)};
    case QSettings::FormatError:
        break;
    }
    return {SettingsWriteStatus::Malformed,
            QStringLiteral("The settings file %1 holds lines that are no settings; they may have been dropped.")
                .arg(file)};
}

} // namespace platform
