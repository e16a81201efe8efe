#pragma once
// The printer dialog of the preview window, and the print tool's work.

#include <QtGlobal>

class QWidget;

namespace platform {
class PrintControl;
}

// Shows the Print dialog for pages FirstPage to LastPage (the highest page it
// accepts), seeded with the current printer. On OK: the chosen printer
// becomes the current printer (matched by name without regard to case, the
// last match in the printer list winning), the chosen orientation (1
// portrait, 2 landscape), paper, copies and duplex go to it, and the
// orientation (0 or 1), paper and device name to PrintControl; FirstPage and
// LastPage come back as chosen, or as offered when all pages were chosen.
// Cancel: Cancelled is true and nothing is touched. No DialogFlags have a
// meaning here.
void ShowPrintDialog(QWidget *OwnerForm, platform::PrintControl *PrintControl, qint16 &FirstPage, qint16 &LastPage,
                     bool &Cancelled, qint32 DialogFlags);

// The preview's print tool: the current printer takes the paper and the
// orientation of the document shown, the dialog offers all its pages, and
// the pages chosen are printed with the progress window open (a queue makes
// the copies, the PDF file printer writes them). A failure or a cancelled
// print is told to the user in one message once the print has ended.
void PrintShownDocument(QWidget *owner, platform::PrintControl *vs);
