// dealer_scrambler TEXT DAT
// Writes the dealer file DAT from the UTF-8 text file TEXT: line breaks
// become CR LF, the text is stored in Windows-1252 and each byte is raised by
// the running key the program takes off again when it reads the file.

#include "platform/profile/Windows1252.h"
#include "tour/DealerData.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "dealer_scrambler: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: dealer_scrambler TEXT DAT\n"
                             "Writes the dealer file DAT from the UTF-8 text file TEXT.\n");
        return 2;
    }
    const QString inPath = QString::fromLocal8Bit(argv[1]);
    const QString outPath = QString::fromLocal8Bit(argv[2]);

    QFile in(inPath);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(inPath, in.errorString()));
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The program appends its own line break after the text.
    while (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);

    const std::optional<QByteArray> bytes = platform::encodeWindows1252(text);
    if (!bytes)
        return fail(QStringLiteral("%1 holds characters that Windows-1252 cannot store").arg(inPath));
    if (bytes->size() > kDealerFileLimit)
        return fail(
            QStringLiteral("%1 is longer than the %2 bytes the program reads").arg(inPath).arg(kDealerFileLimit));

    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(ScrambleDealerText(*bytes)) != bytes->size() || !out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(outPath, out.errorString()));
    return 0;
}
