/*
 * Lists printers from a test's provider when one is set, or else the platform's printers with the
 * PDF file printer appended.
 */
#include "platform/printing/Printers.h"

#include <QPrinterInfo>

namespace platform {

namespace {
std::function<QStringList()> &provider()
{
    static std::function<QStringList()> p;
    return p;
}
} // namespace

QString pdfPrinterName()
{
    return QStringLiteral("Print to File (PDF)");
}

QStringList installedPrinters()
{
    // An empty function tests false, so the platform's list is used again.
    if (provider())
        return provider()();
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << pdfPrinterName();
    return names;
}

void setInstalledPrintersProvider(std::function<QStringList()> p)
{
    provider() = std::move(p);
}

} // namespace platform
