// The preview as the user waits for it: a print request of the manual's
// set until the preview has painted its first page, for a document of 1, 10
// and 122 pages (the manual's own text, then numbered paragraphs), against
// Qt's QPrintPreviewWidget on the same body with the same header and footer
// (QtDecoratedPrint.h), on the same A4 within the same inch margins, at the
// same 75 % zoom, in a widget of the same size. Pages that come after the
// first are left to finish outside the timing (as the event loop would).
// Run: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_preview
//      --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true

#include "bench/PrintBodies.h"
#include "bench/QtDecoratedPrint.h"

#include "frame/mdiMain.h"
#include "platform/forms/Form.h"
#include "platform/printing/PrintControl.h"
#include "print/PrintedDocuments.h"
#include "print/frmPrint.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {

const QString kTitle = QStringLiteral("Emergency Preparedness and Response");
QByteArray gBody;

// 0 paragraphs: the manual's own text (one page).
QByteArray bodyOf(int paragraphs)
{
    return paragraphs ? benchbodies::numberedBody(paragraphs) : EnvironmentManualPrintText();
}

QSize previewSize()
{
    frmPrint *w = frmPrint::instance();
    return w->vs->previewWidget()->size();
}

void PreviewFirstPage(benchmark::State &state)
{
    const int paragraphs = int(state.range(0));
    gBody = bodyOf(paragraphs);
    frmPrint::BodyOverride = [] { return gBody; };
    frmPrint *w = frmPrint::instance();
    QAbstractScrollArea *view = w->vs->previewWidget();
    for (auto _ : state) {
        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"), kTitle);
        view->viewport()->repaint();
        state.PauseTiming();
        benchmark::DoNotOptimize(w->vs->pageCount()); // the rest of the document
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["pages"] = w->vs->pageCount();
    frmPrint::BodyOverride = nullptr;
}

void QtPreviewFirstPage(benchmark::State &state)
{
    const QByteArray rtf = bodyOf(int(state.range(0)));
    const qtbaseline::Decoration decoration{QStringLiteral("Fenwold Inc"), QStringLiteral("Environment Manual"),
                                            QStringLiteral("4.4.7"), kTitle};
    QPrinter printer;
    printer.setFullPage(true);
    qtbaseline::setFullA4(printer);
    QPrintPreviewWidget preview(&printer);
    preview.resize(previewSize());
    preview.setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview.setZoomFactor(0.75);
    int pages = 0;
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter *device) {
        auto doc = qtbaseline::paginatedBody(rtf);
        pages = doc->pageCount();
        qtbaseline::printDecorated(*doc, decoration, *device);
    });
    preview.show();
    QCoreApplication::processEvents();
    QGraphicsView *view = preview.findChild<QGraphicsView *>();
    for (auto _ : state) {
        preview.updatePreview();
        view->viewport()->repaint();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(PreviewFirstPage)->Arg(0)->Arg(235)->Arg(2350)->Unit(benchmark::kMillisecond);
BENCHMARK(QtPreviewFirstPage)->Arg(0)->Arg(235)->Arg(2350)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    mdiMain *main = platform::DefaultInstance<mdiMain>();
    main->resize(1100, 800);
    main->Show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::FormBase::unloadAll();
    return 0;
}
