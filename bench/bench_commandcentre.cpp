// Start-up to the Command Center shown (main window with its menu, the hub
// maximised in it with its tabs, panels, buttons and pictures) against the
// smallest multi-document start-up: a QMainWindow with a QMdiArea and one
// child. Run: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_commandcentre
//
// The hub's pictures are SVG rendered once per process: the "cold" run pays
// for them, the repeated runs find them cached. The cold run is the
// process's first start and runs once whatever the repetitions asked for:
// run the program again for another cold figure.

#include "frame/Globals.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/forms/Form.h"
#include "tour/frmDemo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void minimalMdiStartup()
{
    auto *window = new QMainWindow;
    auto *area = new QMdiArea(window);
    window->setCentralWidget(area);
    window->resize(633, 460);
    QMdiSubWindow *sub = area->addSubWindow(new QWidget);
    sub->showMaximized();
    window->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(sub->isVisible());
    delete window;
}

// With `withHub` false: the main window alone, to tell the hub's share.
void hubStartup(bool withHub)
{
    using platform::DefaultInstance;
    DefaultInstance<frmDemo>()->setVisible(false);
    mdiMain *main = DefaultInstance<mdiMain>();
    if (withHub)
        DefaultInstance<frmCommandCentre>();
    main->Show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(main->isVisible());
}

void tearDownForms()
{
    platform::FormBase::unloadAll();
    settle();
    resetGlobals();
}

void BM_MinimalMdiStartup(benchmark::State &state)
{
    for (auto _ : state) {
        minimalMdiStartup();
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}

void BM_HubStartup(benchmark::State &state)
{
    for (auto _ : state) {
        hubStartup(state.range(0) != 0);
        state.PauseTiming();
        tearDownForms();
        state.ResumeTiming();
    }
}

} // namespace

// The first start renders the pictures; it runs before the repeated ones.
// Argument 1: with the hub; 0: the main window alone.
BENCHMARK(BM_HubStartup)
    ->Name("BM_HubStartup/cold")
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalMdiStartup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HubStartup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
