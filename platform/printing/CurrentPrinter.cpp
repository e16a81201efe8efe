#include "platform/printing/CurrentPrinter.h"

#include "platform/printing/PrintControl.h"
#include "platform/printing/Printers.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace platform {

namespace {

// Where Qt's CUPS print engine keeps the options its Print dialog chose for
// the print system (a fixed key of Qt's own, not in its public headers).
const auto kJobOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

std::optional<PrinterSettings> &current()
{
    static std::optional<PrinterSettings> printer;
    return printer;
}

int duplexSetting(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexNone: return DuplexSimplex;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide: return DuplexLongEdge;
    case QPrinter::DuplexShortSide: return DuplexShortEdge;
    }
    return DuplexUnknown;
}

QPrinter::DuplexMode duplexMode(int setting)
{
    switch (setting) {
    case DuplexLongEdge: return QPrinter::DuplexLongSide;
    case DuplexShortEdge: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

// A printer's own defaults; what the platform does not know stays empty.
PrinterSettings defaultsOf(const QString &deviceName)
{
    PrinterSettings settings;
    settings.deviceName = deviceName;
    if (deviceName == pdfPrinterName())
        return settings;
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull())
        return settings;
    settings.driverName = info.makeAndModel();
    if (info.defaultPageSize().isValid())
        settings.paperSize = info.defaultPageSize();
    settings.duplex = duplexSetting(info.defaultDuplexMode());
    return settings;
}

} // namespace

QString defaultPrinterName()
{
    const QStringList installed = installedPrinters();
    const QString platformDefault = QPrinterInfo::defaultPrinterName();
    if (!platformDefault.isEmpty() && installed.contains(platformDefault))
        return platformDefault;
    return installed.value(0);
}

PrinterSettings &Printer()
{
    if (!current())
        current() = defaultsOf(defaultPrinterName());
    return *current();
}

bool SetCurrentPrinter(const QString &deviceName)
{
    if (!installedPrinters().contains(deviceName))
        return false;
    current() = defaultsOf(deviceName);
    return true;
}

void ResetCurrentPrinter()
{
    current().reset();
}

bool configurePrinter(QPrinter &printer, const PrinterSettings &settings)
{
    bool usable = true;
    if (settings.deviceName == pdfPrinterName()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(settings.outputFile);
        usable = !settings.outputFile.isEmpty();
    } else {
        // A file name left from the PDF printer would make the printer
        // write that file instead of printing.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(settings.deviceName);
        // An unknown name leaves the printer on another device: never print there.
        usable = printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() == settings.deviceName;
    }
    printer.setCopyCount(std::max(1, settings.copies));
    printer.setDuplex(duplexMode(settings.duplex));
    printer.setPageOrientation(settings.orientation == OrientationLandscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    if (settings.paperSize.isValid())
        printer.setPageSize(settings.paperSize);
    // Replaced every time: the options belong to the dialog that chose them.
    // Pairs only, as the engine reads them two by two.
    if (printer.outputFormat() == QPrinter::NativeFormat && settings.jobOptions.size() % 2 == 0)
        printer.printEngine()->setProperty(kJobOptionsKey, settings.jobOptions);
    return usable;
}

PrinterSettings settingsOf(const QPrinter &printer)
{
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    PrinterSettings settings = defaultsOf(pdf ? pdfPrinterName() : printer.printerName());
    if (pdf)
        settings.outputFile = printer.outputFileName();
    const QPageLayout layout = printer.pageLayout();
    settings.orientation =
        layout.orientation() == QPageLayout::Landscape ? OrientationLandscape : OrientationPortrait;
    settings.paperSize = layout.pageSize();
    settings.copies = printer.copyCount();
    settings.duplex = duplexSetting(printer.duplex());
    if (!pdf)
        settings.jobOptions = printer.printEngine()->property(kJobOptionsKey).toStringList();
    return settings;
}

QString printOnCurrentPrinter(PrintControl &control, int first, int last)
{
    PrinterSettings settings = Printer();
    if (!control.deviceName().isEmpty())
        settings.deviceName = control.deviceName();
    const QString notPrinted = QStringLiteral("The document was not printed. ");
    QPrinter &printer = control.printer();
    if (!configurePrinter(printer, settings)) {
        if (settings.deviceName == pdfPrinterName())
            return notPrinted + QStringLiteral("No file was named for the PDF printer.");
        return notPrinted + QStringLiteral("The printer \"%1\" is not available.").arg(settings.deviceName);
    }
    // The pages to print are chosen here; the printer is to print all it gets.
    printer.setPrintRange(QPrinter::AllPages);
    if (control.printDoc(first, last))
        return QString();
    if (settings.deviceName == pdfPrinterName())
        return notPrinted + QStringLiteral("The file \"%1\" could not be written.").arg(settings.outputFile);
    return notPrinted + QStringLiteral("The pages could not be sent to the printer \"%1\".").arg(settings.deviceName);
}

} // namespace platform
