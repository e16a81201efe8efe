// Cancel while printing: the time from a click on the progress window's
// Cancel to the message that printing was cancelled. The completed R1.C11
// record (two landscape pages of pictures) is printed through the print
// tool's path to a PDF file with 1 and with 150 copies (first argument);
// once the run has drawn the second argument's number of pages (counted as
// changes of the progress window's lines), the click is posted to the
// button as the user's would arrive, behind whatever the run has queued.
// Each iteration is timed from the click to the message alone; "drawn" is
// the pages drawn after the click.
// Run: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_printcancel

#include "frame/mdiMain.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "platform/printing/PrintControl.h"
#include "platform/printing/PrinterDialog.h"
#include "platform/printing/Printers.h"
#include "platform/widgets/Pictures.h"
#include "print/PrintDialog.h"
#include "print/frmPrint.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace platform;

namespace {

Picture record(const char *name)
{
    return Picture::fromSvg(QStringLiteral(":/content/pictures/records/%1.svg").arg(QLatin1String(name)));
}

// A click posted to the button: it is handled when the event loop comes
// to it, as a click from the window system is.
void postClick(QPushButton *button)
{
    const QPointF at = QRectF(button->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
}

void CancelToMessage(benchmark::State &state)
{
    const int copies = int(state.range(0));
    const int before = int(state.range(1));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("record.pdf"));
    setInstalledPrintersProvider([] { return QStringList{pdfPrinterName()}; });
    setPrintDialogHandler([&](PrintDialogChoice &c, QWidget *) {
        const int orientation = c.printer.orientation;
        c.printer = PrinterSettings();
        c.printer.deviceName = pdfPrinterName();
        c.printer.outputFile = file;
        c.printer.orientation = orientation;
        c.printer.copies = copies;
        return true;
    });
    QElapsedTimer sinceClick;
    bool told = false;
    setMessageBoxHandler([&](const MessageBoxRequest &) {
        told = true;
        return int(vbOK);
    });
    int drawnAfterClicks = 0;
    frmPrint *w = frmPrint::instance();
    w->PrintRecord(record("r1c11-completed-1"), record("r1c11-completed-2"));
    for (auto _ : state) {
        told = false;
        PrintShownDocument(w, w->vs);
        QPointer<PrintJob> job = w->vs->printJob();
        if (!job || !job->progressWindow()) {
            state.SkipWithError("the print did not start");
            break;
        }
        QPointer<PrintProgressWindow> progress = job->progressWindow();
        QStringList shown = progress->lines();
        int drawn = 0;
        // Each page drawn changes the lines: the page number, or the count.
        const auto watch = [&] {
            QCoreApplication::processEvents();
            if (progress && progress->lines() != shown) {
                shown = progress->lines();
                ++drawn;
            }
        };
        while (job && progress && drawn < before)
            watch();
        if (!job || !progress) {
            state.SkipWithError("the print ended before the click");
            break;
        }
        drawn = 0;
        postClick(progress->cancelButton());
        sinceClick.start();
        while (!told && job)
            watch();
        state.SetIterationTime(double(sinceClick.nsecsElapsed()) / 1e9);
        drawnAfterClicks += drawn;
        if (!told) {
            state.SkipWithError("the print ended without being cancelled");
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["drawn"] = benchmark::Counter(drawnAfterClicks, benchmark::Counter::kAvgIterations);
    setMessageBoxHandler({});
    setPrintDialogHandler({});
    setInstalledPrintersProvider({});
}

} // namespace

BENCHMARK(CancelToMessage)
    ->Args({1, 0})
    ->Args({150, 0})
    ->Args({150, 100})
    ->Args({150, 290})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DefaultInstance<mdiMain>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FormBase::unloadAll();
    return 0;
}
