#include "print/PrintDialog.h"

#include "platform/forms/Runtime.h"
#include "platform/printing/CurrentPrinter.h"
#include "platform/printing/PrintControl.h"
#include "platform/printing/PrinterDialog.h"
#include "platform/printing/Printers.h"
#include "print/frmPrint.h"

using namespace platform;

void ShowPrintDialog(QWidget *OwnerForm, PrintControl *PrintControl, qint16 &FirstPage, qint16 &LastPage,
                     bool &Cancelled, qint32 DialogFlags)
{
    PrintDialogChoice choice;
    choice.printer = Printer();
    choice.fromPage = FirstPage;
    choice.toPage = LastPage;
    choice.minPage = 1;
    choice.maxPage = LastPage;
    choice.allPages = true;
    if (!runPrintDialog(choice, OwnerForm)) {
        Cancelled = true;
        return;
    }
    const PrinterSettings &chosen = choice.printer;
    // Printers are matched by name without regard to case; of two names that
    // differ only in case, the later in the list wins.
    const QString name = chosen.deviceName.toUpper();
    if (name != Printer().deviceName)
        for (const QString &installed : installedPrinters())
            if (installed.toUpper() == name)
                SetCurrentPrinter(installed);

    // A setting out of range is skipped; the others still apply.
    PrinterSettings &printer = Printer();
    if (chosen.copies >= 1)
        printer.copies = chosen.copies;
    printer.duplex = chosen.duplex;
    if (chosen.orientation == OrientationPortrait || chosen.orientation == OrientationLandscape) {
        printer.orientation = chosen.orientation;
        PrintControl->setOrientation(chosen.orientation - 1);
    }
    if (chosen.paperSize.isValid()) {
        printer.paperSize = chosen.paperSize;
        PrintControl->setPaperSize(chosen.paperSize);
    }
    printer.collate = chosen.collate;
    printer.outputFile = chosen.outputFile;
    // Printing goes through the printer the dialog set up.
    PrintControl->usePrinter(choice.configured);
    PrintControl->setDeviceName(printer.deviceName);
    if (!choice.allPages) {
        FirstPage = qint16(choice.fromPage);
        LastPage = qint16(choice.toPage);
    }
    Cancelled = false;
}

namespace {
// 0 portrait, 1 landscape: the document shown, which a record lays out
// landscape although the control is set back to portrait after it.
int shownOrientation(const PrintControl &vs)
{
    const auto pages = vs.pages();
    if (!pages || pages->isEmpty())
        return vs.orientation();
    const QSizeF size = pages->first().size;
    return size.width() > size.height() ? 1 : 0;
}
} // namespace

void PrintShownDocument(QWidget *owner, PrintControl *vs)
{
    if (vs->printerCount() == 0) {
        MsgBox(QString::fromLatin1(NoPrinterMessage), vbInformation);
        return;
    }
    Printer().paperSize = vs->paperSize();
    Printer().orientation = shownOrientation(*vs) + 1;
    vs->setDeviceName(Printer().deviceName);
    qint16 first = 1;
    qint16 last = qint16(vs->pageCount());
    bool cancelled = false;
    ShowPrintDialog(owner, vs, first, last, cancelled, 0);
    if (cancelled)
        return;
    QObject::connect(
        vs, &PrintControl::printFinished, vs,
        [](const PrintOutcome &outcome) {
            if (outcome.kind == PrintOutcome::Failed)
                MsgBox(QStringLiteral("The document was not printed. ") + outcome.reason, vbExclamation);
            else if (outcome.kind == PrintOutcome::Cancelled)
                MsgBox(QStringLiteral("The document was not printed: printing was cancelled."), vbInformation);
        },
        Qt::SingleShotConnection);
    printOnCurrentPrinter(*vs, first, last, owner);
}
