// The preview's first paint of a page at 100 % and at 400 %, for a text page
// (the manual's printed first page, header and footer included) and a record
// (R1.C11 completed, its first page, a vector drawing), against Qt's
// QPrintPreviewWidget showing the very same pages: the same display list
// drawn by the same paint() into the printer it previews, at the same zoom
// (1.0 and 4.0, Qt's "actual size" being our 100 %), in a viewport of the
// same size, scrolled to the middle of the page.
//
// Each paint follows a zoom change, so that both draw the page afresh: Qt's
// pages were recorded once outside the timing (as ours were laid out once)
// and its view replays the recorded page for the part in sight and keeps
// what it drew (a repaint at an unchanged zoom costs it about 0.2 ms); ours
// renders the tiles in sight. What Qt leaves out: any bound on the memory of
// what it keeps; it adds its own scene and its page shadows.
//
// Scrolling: at 100 %, the view moved down by 48 pixels (a wheel step) and
// the strip that comes into view painted, against the same on Qt's view.
// Run: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_preview_zoom
//      --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true

#include "frame/mdiMain.h"
#include "platform/forms/Form.h"
#include "platform/printing/PreviewWidget.h"
#include "platform/printing/PrintControl.h"
#include "platform/widgets/Pictures.h"
#include "print/frmPrint.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>

#include <functional>
#include <memory>

namespace {

using Pages = std::shared_ptr<const QList<platform::PrintPage>>;

const QSize kViewport(1000, 700);
constexpr int kWheelStep = 48;

Pages gText;
Pages gRecord;

Pages pagesOf(long which)
{
    return which ? gRecord : gText;
}

void middle(QScrollBar *bar)
{
    bar->setValue((bar->minimum() + bar->maximum()) / 2);
}

// Our preview alone, its viewport of the given size.
struct Ours
{
    platform::PreviewWidget view;
    explicit Ours(double zoom)
    {
        view.setZoom(zoom);
        view.show();
        view.resize(kViewport + (view.size() - view.viewport()->size()));
        QCoreApplication::processEvents();
    }
    void turnTo(const Pages &pages)
    {
        view.setPages(pages);
        middle(view.horizontalScrollBar());
        middle(view.verticalScrollBar());
    }
};

// Qt's preview of the same pages, drawn by the same paint() into its
// printer.
struct Theirs
{
    QPrinter printer;
    std::unique_ptr<QPrintPreviewWidget> preview;
    QGraphicsView *view = nullptr;
    Theirs(const Pages &pages, double zoom)
    {
        platform::setSheetLayout(printer, pages->first());
        preview = std::make_unique<QPrintPreviewWidget>(&printer);
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(zoom / 100);
        QObject::connect(preview.get(), &QPrintPreviewWidget::paintRequested, [pages](QPrinter *device) {
            QPainter painter(device);
            const QRectF sheet(0, 0, device->width(), device->height());
            for (int i = 0; i < pages->size(); ++i) {
                if (i)
                    device->newPage();
                platform::paint(painter, pages->at(i), sheet);
            }
        });
        preview->show();
        view = preview->findChild<QGraphicsView *>();
        preview->resize(kViewport + (view->size() - view->viewport()->size()));
        preview->updatePreview();
        QCoreApplication::processEvents();
        middle(view->horizontalScrollBar());
        middle(view->verticalScrollBar());
        QCoreApplication::processEvents();
    }
};

// The zoom of the i-th paint: the zoom asked for, lowered by a hundredth of
// a percent at a time over 50 steps (400 % is the highest), so that every paint is the first at
// its zoom for both previews (neither keeps 50 zooms' images) while the work
// stays that of the zoom asked for.
double zoomOf(double zoom, int i)
{
    return zoom - 0.01 * (1 + i % 50);
}

// range(0): 0 the text page, 1 the record; range(1): the zoom in percent.
void PreviewFirstPaint(benchmark::State &state)
{
    const Pages pages = pagesOf(state.range(0));
    Ours ours(double(state.range(1)));
    ours.turnTo(pages);
    int i = 0;
    for (auto _ : state) {
        ours.view.setZoom(zoomOf(double(state.range(1)), i++));
        middle(ours.view.horizontalScrollBar());
        middle(ours.view.verticalScrollBar());
        ours.view.viewport()->repaint();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void QtPreviewFirstPaint(benchmark::State &state)
{
    Theirs theirs(pagesOf(state.range(0)), double(state.range(1)));
    int i = 0;
    for (auto _ : state) {
        theirs.preview->setZoomFactor(zoomOf(double(state.range(1)), i++) / 100);
        middle(theirs.view->horizontalScrollBar());
        middle(theirs.view->verticalScrollBar());
        theirs.view->viewport()->repaint();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// One wheel step down at 100 %, until the strip it shows is painted; back
// to the top (and a fresh document) outside the timing when the page ends.
void scrollSteps(benchmark::State &state, QAbstractScrollArea &area, const std::function<void()> &restart)
{
    QScrollBar *bar = area.verticalScrollBar();
    restart();
    for (auto _ : state) {
        if (bar->value() + kWheelStep > bar->maximum()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        bar->setValue(bar->value() + kWheelStep);
        QCoreApplication::processEvents();
    }
}

void PreviewScrollStep(benchmark::State &state)
{
    const Pages pages = pagesOf(state.range(0));
    Ours ours(100);
    scrollSteps(state, ours.view, [&] {
        ours.view.setPages(pages);
        QCoreApplication::processEvents();
    });
}

void QtPreviewScrollStep(benchmark::State &state)
{
    Theirs theirs(pagesOf(state.range(0)), 100);
    scrollSteps(state, *theirs.view, [&] {
        theirs.view->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
    });
}

void firstPaintArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"record", "zoom"});
    for (int record : {0, 1})
        for (int zoom : {100, 400})
            b->Args({record, zoom});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(PreviewFirstPaint)->Apply(firstPaintArgs);
BENCHMARK(QtPreviewFirstPaint)->Apply(firstPaintArgs);
BENCHMARK(PreviewScrollStep)->ArgName("record")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(QtPreviewScrollStep)->ArgName("record")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    mdiMain *main = platform::DefaultInstance<mdiMain>();
    main->resize(1100, 800);
    main->Show();
    frmPrint *w = frmPrint::instance();
    w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"),
                    QStringLiteral("Emergency Preparedness and Response"));
    gText = std::make_shared<const QList<platform::PrintPage>>(QList{w->vs->pages()->first()});
    w->PrintRecord(platform::Picture::fromSvg(QStringLiteral(":/content/pictures/records/r1c11-completed-1.svg")));
    gRecord = w->vs->pages();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gText.reset();
    gRecord.reset();
    platform::FormBase::unloadAll();
    return 0;
}
