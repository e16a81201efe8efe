#pragma once
// Whole files read in one go and replaced in one go, with outcomes that are
// known: a read gives one version of the file, a replacement counts as made
// only when every byte and the final flush reached the disk.

#include "platform/WriteResult.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/stat.h>

namespace platform {

// What tells one version of a file from another without reading it: a
// replaced file has a new inode, one written in place a new size or times.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    bool operator==(const FileStamp &o) const;
};

// The stamp of the file now at `path`; nothing when there is none.
std::optional<FileStamp> fileStampOf(const QString &path);

struct WholeFile
{
    bool exists = false;
    QByteArray bytes;
    FileStamp stamp; // of the version read
};

// The whole of one version of the file at `path`, however often it is
// replaced meanwhile. A file missing both when it is opened and just after
// is missing (`exists` false); a file that vanished only between the two
// is read again. Nothing when it exists but cannot be read.
std::optional<WholeFile> readWholeFile(const QString &path);

enum class FileWriteStatus {
    Written,
    NotWritten, // the file is as it was before
};

using FileWriteResult = WriteResult<FileWriteStatus>;

// Replaces the file at `path` with `bytes` atomically: a new file written
// unbuffered beside it, each write checked, flushed to the disk and then put
// in the old one's place. On failure the old file stays as it was and the
// reason says why, in a few words ("No space left on device").
[[nodiscard]] FileWriteResult replaceWholeFile(const QString &path, const QByteArray &bytes);

} // namespace platform
