#include "platform/settings/Settings.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

#include <unistd.h>

namespace platform {

namespace {
// How long a save waits for another program's lock on the file.
constexpr int kLockWaitMs = 1500;

QString &folderOverride()
{
    static QString folder;
    return folder;
}

QString settingsKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

using Values = QMap<QString, QVariant>;

// QSettings reads and writes the file's format, but never the file itself:
// it keeps every file it opened in a cache shared by the whole process,
// trusted while the file's size and time look unchanged, and a sync that
// failed leaves the refused values in that cache, to be read and written
// later. Nor does its sync see a write the disk cut short. So it works on a
// private copy in a folder of its own, and the settings file is only ever
// read whole and replaced whole by the store.
class PrivateCopy
{
public:
    explicit PrivateCopy(const QByteArray &bytes)
    {
        // A name never used before in this run: QSettings' cache must not
        // take the copy for an earlier one.
        static quint64 copies = 0;
        if (!folder().isValid())
            return;
        m_path = folder().filePath(QStringLiteral("settings-%1-%2.ini").arg(getpid()).arg(++copies));
        // A plain write, checked unbuffered: the copy is ours alone.
        QFile out(m_path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size())
            return;
        out.close();
        m_made = out.error() == QFileDevice::NoError;
    }
    ~PrivateCopy()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    PrivateCopy(const PrivateCopy &) = delete;
    PrivateCopy &operator=(const PrivateCopy &) = delete;
    bool made() const { return m_made; }
    QString path() const { return m_path; }

private:
    // One folder for the run, made on first use and removed at its end.
    static const QTemporaryDir &folder()
    {
        static const QTemporaryDir made;
        return made;
    }
    QString m_path;
    bool m_made = false;
};

struct Parsed
{
    Values values;
    bool malformed = false; // lines that are no settings
};

// What the format gives for these bytes.
std::optional<Parsed> parse(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return Parsed{};
    const PrivateCopy copy(bytes);
    if (!copy.made())
        return std::nullopt;
    QSettings store(copy.path(), QSettings::IniFormat);
    Parsed parsed;
    for (const QString &key : store.allKeys())
        parsed.values.insert(key, store.value(key));
    parsed.malformed = store.status() == QSettings::FormatError;
    return parsed;
}

// The bytes the format writes for `bytes` with `entries` set in `section`.
std::optional<QByteArray> merged(const QByteArray &bytes, const QString &section, const QList<SettingEntry> &entries)
{
    const PrivateCopy copy(bytes);
    if (!copy.made())
        return std::nullopt;
    {
        QSettings store(copy.path(), QSettings::IniFormat);
        for (const SettingEntry &entry : entries)
            store.setValue(settingsKey(section, entry.key), entry.value);
        store.sync();
        if (store.status() == QSettings::AccessError)
            return std::nullopt;
    }
    const auto written = readWholeFile(copy.path());
    if (!written)
        return std::nullopt;
    return written->bytes;
}

SettingsWriteResult notWritten(const QString &file, const QString &why = QString())
{
    QString reason = QStringLiteral("The settings file %1 cannot be written").arg(file);
    if (!why.isEmpty())
        reason += QStringLiteral(": ") + why;
    return {SettingsWriteStatus::NotWritten, reason + QLatin1Char('.')};
}
} // namespace

QString settingsFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/marlven");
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

QString GetSetting(const QString &application, const QString &section, const QString &key, const QString &defaultValue)
{
    const auto file = readWholeFile(settingsFile(application));
    const auto parsed = file ? parse(file->bytes) : std::nullopt;
    const QVariant value = parsed ? parsed->values.value(settingsKey(section, key)) : QVariant();
    if (!value.isValid())
        return defaultValue;
    // A hand-written value with commas reads back as a list; it was one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

SettingsWriteResult SaveSettings(const QString &application, const QString &section, const QList<SettingEntry> &entries)
{
    const QString folder = settingsFolder();
    if (!QDir().mkpath(folder))
        return {SettingsWriteStatus::NoFolder, QStringLiteral("The settings folder %1 cannot be made.").arg(folder)};
    const QString file = settingsFile(application);

    // The lock other writers of the file take too. A stale one of a run
    // that ended is cleared; one that cannot be taken ends the wait.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        if (lock.error() != QLockFile::LockFailedError)
            return notWritten(file, QStringLiteral("its lock %1.lock cannot be made").arg(file));
        return {SettingsWriteStatus::Locked,
                QStringLiteral("The settings file %1 is locked: its lock %1.lock cannot be taken.").arg(file)};
    }

    const auto before = readWholeFile(file);
    if (!before)
        return notWritten(file, QStringLiteral("it cannot be read"));
    const auto old = parse(before->bytes);
    const auto bytes = merged(before->bytes, section, entries);
    const auto now = bytes ? parse(*bytes) : std::nullopt;
    Values expected = old ? old->values : Values();
    for (const SettingEntry &entry : entries)
        expected.insert(settingsKey(section, entry.key), entry.value);
    // The new text must read back as the old values with the new ones set,
    // and end as the format ends every line: anything else is a text the
    // private copy's disk cut short.
    if (!old || !now || now->values != expected || !bytes->endsWith('\n'))
        return notWritten(file, QStringLiteral("its new text cannot be prepared"));
    if (const FileWriteResult written = replaceWholeFile(file, *bytes); !written)
        return notWritten(file, written.reason);
    if (old->malformed)
        return {SettingsWriteStatus::Malformed,
                QStringLiteral("The settings file %1 holds lines that are no settings; they may have been dropped.")
                    .arg(file)};
    return {};
}

SettingsWriteResult SaveSetting(const QString &application, const QString &section, const QString &key,
                                const QString &value)
{
    return SaveSettings(application, section, {{key, value}});
}

} // namespace platform
