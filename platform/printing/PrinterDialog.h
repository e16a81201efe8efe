#pragma once
// The platform's Print dialog, through a seam a test can replace: it is
// opened with printer settings and a page range and, when the user
// confirms, leaves what the user chose in them.

#include "platform/printing/CurrentPrinter.h"

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace platform {

struct PrintDialogChoice
{
    PrinterSettings printer;
    int fromPage = 1;
    int toPage = 1;
    int minPage = 1; // the pages the dialog accepts
    int maxPage = 1;
    bool allPages = true; // false when the user chose the range from..to
    // The printer the platform's dialog set up, with all it chose (pages
    // typed as a list, odd or even pages, the printer's own options); print
    // with it so that all of that reaches the job. Empty from a test's
    // handler.
    std::shared_ptr<QPrinter> configured;
};

// Opens the dialog modal to owner. True when the user confirmed; choice
// then holds the chosen printer, settings and range. Cancel changes nothing.
bool runPrintDialog(PrintDialogChoice &choice, QWidget *owner);

// Replaces the dialog (tests answer it); an empty handler restores it.
using PrintDialogHandler = std::function<bool(PrintDialogChoice &, QWidget *)>;
void setPrintDialogHandler(PrintDialogHandler handler);

} // namespace platform
