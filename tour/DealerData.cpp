#include "tour/DealerData.h"

#include "platform/profile/Windows1252.h"

#include <QFile>
#include <QIODevice>

namespace {
// Adds `sign` times the key of each position to the byte codes. The key of
// position i (from 1) is (i + key of i - 1) modulo the key modulus; 32-bit
// arithmetic throughout, and results wrap within the byte range.
QByteArray applyRunningKey(const QByteArray &text, int sign)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    qint32 k = kDealerKeyStart;
    for (qsizetype i = 0; i < text.size(); ++i) {
        k = qint32((qint64(i + 1) + k) % kDealerKeyModulus);
        const qint32 c = static_cast<unsigned char>(text[i]);
        qint32 d = (c + sign * k) % kDealerCharModulus;
        if (d < 0)
            d += kDealerCharModulus;
        out[i] = char(d);
    }
    return out;
}
} // namespace

QByteArray DescrambleDealerText(const QByteArray &text)
{
    return applyRunningKey(text, -1);
}

QByteArray ScrambleDealerText(const QByteArray &text)
{
    return applyRunningKey(text, +1);
}

QString ReadDealerText(QIODevice &device)
{
    // A file says its size; only a stream is read up to one byte past the limit.
    const qint64 known = device.isSequential() ? -1 : device.size() - device.pos();
    const QByteArray bytes = known > kDealerFileLimit ? QByteArray()
                                                      : device.read(known >= 0 ? known : kDealerFileLimit + 1);
    if (known > kDealerFileLimit || bytes.size() > kDealerFileLimit) {
        qWarning("dealer text not read: larger than %lld bytes", static_cast<long long>(kDealerFileLimit));
        return QString();
    }
    return platform::decodeWindows1252(DescrambleDealerText(bytes));
}

QString ReadDealerFile(const QString &path)
{
    QFile file(path);
    // The file is optional: without it there is no dealer text.
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("dealer text not read: %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return QString();
    }
    return ReadDealerText(file);
}
