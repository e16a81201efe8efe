#pragma once
// What the document core needs of windows it cannot see, registered from
// above at start-up: the window that shows each document set, and the window
// that takes a print request (the preview). The core and whatever sits on it
// reach them only through here.

#include "core/DocumentSets.h"
#include "platform/widgets/Pictures.h"

#include <QString>

#include <functional>

namespace platform {
class FormBase;
}

// A new, unloaded window of a set; its Load is the caller's.
using DocumentWindowFactory = std::function<platform::FormBase *()>;
void registerDocumentWindow(DocumentSet set, DocumentWindowFactory factory);
// A new window of the set; nullptr when no window is registered for it.
platform::FormBase *createDocumentWindow(DocumentSet set);

// The window that prints a document set through its preview.
class PrintRequestWindow
{
public:
    virtual ~PrintRequestWindow() = default;
    // The set, a tag and a selection, the version (1 master, 2 own), the
    // section number and heading.
    virtual void PrintPreview(qint32 set, const QString &tag, qint32 selection, qint32 version, const QString &section,
                              const QString &title) = 0;
    // A record as one or two landscape pages of pictures, nothing around
    // them; a null second picture gives one page. The pictures are values:
    // the printout does not depend on the window that gave them.
    virtual void PrintRecord(const platform::Picture &pic1, const platform::Picture &pic2) = 0;
};
// Gives the loaded print window, loading it when it is not; nullptr when it
// could not be loaded (its failure was shown already).
using PrintRequestProvider = std::function<PrintRequestWindow *()>;
void registerPrintRequestWindow(PrintRequestProvider provider);
// The provider's window; nullptr when none is registered or it failed.
PrintRequestWindow *printRequestWindow();
