#include "platform/profile/Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {
// Stateless: every call stands alone, and an unmappable character or a lone
// surrogate is an error, never a byte held back for the next call.
constexpr auto kFlags = QStringConverter::Flag::Stateless;
constexpr const char *kName = "windows-1252";
} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    QStringDecoder decoder(kName, kFlags);
    return decoder.decode(bytes);
}

std::optional<QByteArray> encodeWindows1252(QStringView text)
{
    QStringEncoder encoder(kName, kFlags);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

} // namespace platform
