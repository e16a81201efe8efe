/*
 * Shows the platform's Print dialog for a choice unless a handler stored through
 * setPrintDialogHandler answers instead. Otherwise the choice fills a printer, the dialog edits
 * it, and acceptance copies the result back.
 */
#include "platform/printing/PrinterDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {
PrintDialogHandler &handler()
{
    static PrintDialogHandler h;
    return h;
}
} // namespace

void setPrintDialogHandler(PrintDialogHandler h)
{
    handler() = std::move(h);
}

bool runPrintDialog(PrintDialogChoice &choice, QWidget *owner)
{
    if (handler())
        return handler()(choice, owner);
    // Held shared so that the printer the dialog set up can outlive this call in
    // choice.configured.
    auto configured = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPrinter &printer = *configured;
    // A printer the platform does not know leaves the dialog on its default.
    configurePrinter(printer, choice.printer);
    printer.setFromTo(choice.fromPage, choice.toPage);
    printer.setPrintRange(choice.allPages ? QPrinter::AllPages : QPrinter::PageRange);
    QPrintDialog dialog(&printer, owner);
    dialog.setMinMax(choice.minPage, choice.maxPage);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.printer = settingsOf(printer);
    choice.configured = configured;
    // Only a page range records from and to; any other range the dialog offers counts as all
    // pages.
    choice.allPages = printer.printRange() != QPrinter::PageRange;
    if (!choice.allPages) {
        choice.fromPage = printer.fromPage();
        choice.toPage = printer.toPage();
    }
    return true;
}

} // namespace platform
