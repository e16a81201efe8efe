#include "platform/files/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
FileStamp stampOf(const struct stat &st)
{
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Reads what the descriptor holds to its end; false on a read error.
bool readToEnd(int fd, QByteArray &bytes, off_t expected)
{
    bytes.reserve(qsizetype(expected) + 1);
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(chunk, n);
    }
}
} // namespace

bool FileStamp::operator==(const FileStamp &o) const
{
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
           && modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec
           && changed.tv_nsec == o.changed.tv_nsec;
}

std::optional<FileStamp> fileStampOf(const QString &path)
{
    struct stat st
    {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

std::optional<WholeFile> readWholeFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A few rounds: each one that finds nothing where a file was a moment
    // before is a replacement under way, not a missing file.
    for (int round = 0; round < 8; ++round) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT)
                return std::nullopt;
            struct stat st
            {};
            if (::stat(name.constData(), &st) != 0 && errno == ENOENT)
                return WholeFile{};
            continue;
        }
        WholeFile file;
        file.exists = true;
        struct stat st
        {};
        const bool read = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) && readToEnd(fd, file.bytes, st.st_size);
        ::close(fd);
        if (!read)
            return std::nullopt;
        file.stamp = stampOf(st);
        return file;
    }
    return std::nullopt;
}

FileWriteResult replaceWholeFile(const QString &path, const QByteArray &bytes)
{
    // Unbuffered: a buffered write that the disk cuts short (full, or over a
    // size limit) is dropped at commit without an error, and the cut file
    // would replace the whole one.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(bytes) == bytes.size() && out.commit())
        return {};
    const QString why = out.error() != QFileDevice::NoError ? out.errorString()
                                                            : QStringLiteral("not all of it fits on the disk");
    out.cancelWriting();
    return {FileWriteStatus::NotWritten, why};
}

} // namespace platform
