#pragma once
// The current printer of the window runtime: the printer that printing goes
// to and the settings the printer dialog last chose for it. It is seeded
// from the default printer the first time it is used.

#include <QPageSize>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace platform {

class PrintControl;

// Orientation as the printer counts it (the print control counts 0 and 1).
enum PrinterOrientation : int { OrientationPortrait = 1, OrientationLandscape = 2 };
// Duplex setting; 0 where the printer cannot report one.
enum PrinterDuplex : int { DuplexUnknown = 0, DuplexSimplex = 1, DuplexLongEdge = 2, DuplexShortEdge = 3 };

struct PrinterSettings
{
    QString deviceName;
    QString driverName; // make and model, where the platform knows them
    QString port;       // empty: the platform names no port
    int orientation = OrientationPortrait;
    QPageSize paperSize{QPageSize::A4};
    int copies = 1;
    int duplex = DuplexUnknown;
    bool collate = true; // several copies: each a whole set of the pages
    QString outputFile;  // where the PDF file printer writes
};

// The current printer, seeded from the default printer on first use.
PrinterSettings &Printer();
// Makes the installed printer of exactly this name the current printer,
// with that printer's own defaults. False, and nothing changed, when no
// installed printer has the name.
bool SetCurrentPrinter(const QString &deviceName);
// Forgets the current printer; the next use seeds it again (tests).
void ResetCurrentPrinter();

// The platform's default printer when it is installed, else the first of
// the installed printers (the PDF file printer when there is no other).
QString defaultPrinterName();

// Points the printer at the settings' device (the PDF printer writes the
// settings' file) and gives it their copies, duplex, orientation and paper.
// False when the device cannot be used: an unknown printer, or the PDF
// printer without a file.
bool configurePrinter(QPrinter &printer, const PrinterSettings &settings);
// The settings a printer holds (what a print dialog left in it).
PrinterSettings settingsOf(const QPrinter &printer);

// Prints pages first to last of the control's document on the control's
// device with the current printer's settings, the progress window over
// `window`. A queue gets the pages once and makes the copies; the PDF file
// printer writes them. The outcome comes through the control's
// printFinished signal, exactly once.
void printOnCurrentPrinter(PrintControl &control, int first, int last, QWidget *window);

// The page numbers to write for first to last, each of `copies` copies a
// whole set when collated, else each page repeated.
QList<int> pagesWithCopies(int first, int last, int copies, bool collate);

} // namespace platform
