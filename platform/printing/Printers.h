#pragma once
// The installed printers, through a seam a test can replace. On Linux the
// platform's PDF file printer counts as installed (the print dialog always
// offers it), so preview and printing work on every machine.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The name under which the PDF file printer is listed.
QString pdfPrinterName();

// The device names of the installed printers, the PDF file printer last.
QStringList installedPrinters();
// Replaces the list (tests); an empty function restores the platform's.
void setInstalledPrintersProvider(std::function<QStringList()> provider);

} // namespace platform
