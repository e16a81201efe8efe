/*
 * Keeps the current printer's settings in one lazily seeded optional, applies them to a QPrinter
 * and reads them back, and runs a print job through a PrintControl. Printer() seeds the settings
 * from defaultPrinterName() on first use and hands out a reference, so later edits change them in
 * place; SetCurrentPrinter replaces them and ResetCurrentPrinter clears them.
 * printOnCurrentPrinter copies the settings, lets the control's device name win, configures the
 * control's shared printer and turns the page range and copies into the page list it gives to
 * printDoc.
 */
#include "platform/printing/CurrentPrinter.h"

#include "platform/printing/PrintControl.h"
#include "platform/printing/PrintSystem.h"
#include "platform/printing/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace platform {

namespace {

std::optional<PrinterSettings> &current()
{
    static std::optional<PrinterSettings> printer;
    return printer;
}

int duplexSetting(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexNone: return DuplexSimplex;
    // DuplexAuto has no setting of its own and is reported as long-edge.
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
    // Simplex, unknown and any other value all turn duplex off.
    default: return QPrinter::DuplexNone;
    }
}

// A printer's own defaults; what the platform does not know stays empty.
PrinterSettings defaultsOf(const QString &deviceName)
{
    PrinterSettings settings;
    settings.deviceName = deviceName;
    // The PDF printer, and any printer the platform does not know, keep the struct's defaults:
    // portrait, A4, one copy, collated, duplex unknown.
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
    // The platform's default counts only when it is in the installed list; with an empty list,
    // value(0) gives an empty name.
    if (!platformDefault.isEmpty() && installed.contains(platformDefault))
        return platformDefault;
    return installed.value(0);
}

PrinterSettings &Printer()
{
    // It is seeded once; later calls return the same settings, with whatever callers wrote through
    // the reference.
    if (!current())
        current() = defaultsOf(defaultPrinterName());
    return *current();
}

bool SetCurrentPrinter(const QString &deviceName)
{
    if (!installedPrinters().contains(deviceName))
        return false;
    // Earlier choices made for the old printer (copies, paper, file) give way to the new printer's
    // defaults.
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
    // Zero or negative copies print once.
    printer.setCopyCount(std::max(1, settings.copies));
    printer.setCollateCopies(settings.collate);
    printer.setDuplex(duplexMode(settings.duplex));
    printer.setPageOrientation(settings.orientation == OrientationLandscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    // An invalid paper size leaves the printer's own page size.
    if (settings.paperSize.isValid())
        printer.setPageSize(settings.paperSize);
    return usable;
}

PrinterSettings settingsOf(const QPrinter &printer)
{
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    // The driver name comes from the device's defaults and the dialog's choices overwrite the
    // rest; the port stays empty.
    PrinterSettings settings = defaultsOf(pdf ? pdfPrinterName() : printer.printerName());
    if (pdf)
        settings.outputFile = printer.outputFileName();
    const QPageLayout layout = printer.pageLayout();
    settings.orientation = layout.orientation() == QPageLayout::Landscape ? OrientationLandscape : OrientationPortrait;
    settings.paperSize = layout.pageSize();
    settings.copies = printer.copyCount();
    settings.collate = printer.collateCopies();
    settings.duplex = duplexSetting(printer.duplex());
    return settings;
}

QList<int> pagesWithCopies(int first, int last, int copies, bool collate)
{
    QList<int> pages;
    copies = std::max(1, copies);
    // For pages 1 to 3 in two copies, collated gives 1,2,3,1,2,3 and uncollated gives 1,1,2,2,3,3;
    // a first page past the last gives an empty list.
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (int page = first; page <= last; ++page)
                pages << page;
    } else {
        for (int page = first; page <= last; ++page)
            for (int c = 0; c < copies; ++c)
                pages << page;
    }
    return pages;
}

void printOnCurrentPrinter(PrintControl &control, int first, int last, QWidget *window)
{
    // This is a copy, so the control's device name never changes the current printer.
    PrinterSettings settings = Printer();
    if (!control.deviceName().isEmpty())
        settings.deviceName = control.deviceName();
    const bool pdf = settings.deviceName == pdfPrinterName();
    const std::shared_ptr<QPrinter> printer = control.sharedPrinter();
    PrintTarget target;
    target.printerName = settings.deviceName;
    if (!configurePrinter(*printer, settings)) {
        emit control.printFinished(
            {PrintOutcome::Failed,
             pdf ? QStringLiteral("No file was named for the PDF printer.")
                 : QStringLiteral("The printer \"%1\" is not available.").arg(settings.deviceName)});
        return;
    }
    // The range is clamped to page 1 and to the control's page count before it is expanded.
    first = std::max(1, first);
    last = std::min(control.pageCount(), last);
    if (pdf) {
        // The file gets what the dialog offered: every copy written out.
        target.pdfFile = settings.outputFile;
        target.port = settings.outputFile;
        control.printDoc(pagesWithCopies(first, last, settings.copies, settings.collate), target, window);
        return;
    }
    // The pages to print are chosen here; the printer is to print all it gets.
    printer->setPrintRange(QPrinter::AllPages);
    target.printer = printer;
    target.port = settings.port.isEmpty() ? printSystemPort(settings.deviceName) : settings.port;
    // Only one collated set is sent: the copy count that configurePrinter set has the queue make
    // the copies.
    control.printDoc(pagesWithCopies(first, last, 1, true), target, window);
}

} // namespace platform
