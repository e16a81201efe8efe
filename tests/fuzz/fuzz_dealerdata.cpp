// libFuzzer harness: the dealer text's descrambler and reader on arbitrary
// bytes. Whatever the bytes, the text keeps their number (one character a
// byte) and the scrambler gives the bytes back.

#include "platform/profile/Windows1252.h"
#include "tour/DealerData.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_dealerdata: %s\n", what);
    std::abort();
}

QString &filePath()
{
    static QString path;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // A file in memory where there is one: a disk file costs more than the
    // code under test.
    const QString shm = QStringLiteral("/dev/shm");
    static QTemporaryDir dir(QFileInfo(shm).isWritable() ? shm + QStringLiteral("/fuzz_dealerdata-XXXXXX") : QString());
    if (!dir.isValid())
        fail("no temporary folder");
    filePath() = dir.filePath(QStringLiteral("DealerData.dat"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QByteArray plain = DescrambleDealerText(bytes);
    if (plain.size() != bytes.size())
        fail("descrambling changes the length");
    if (ScrambleDealerText(plain) != bytes)
        fail("scrambling does not give the file's bytes back");
    if (DescrambleDealerText(ScrambleDealerText(bytes)) != bytes)
        fail("descrambling does not give the text back");

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QString text = ReadDealerText(buffer);
    if (text.size() != bytes.size())
        fail("the text does not have one character a byte");
    if (platform::encodeWindows1252(text) != plain)
        fail("the text is not the descrambled bytes");

    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write the dealer file");
    file.close();
    if (ReadDealerFile(filePath()) != text)
        fail("the file reader and the device reader differ");
    return 0;
}
