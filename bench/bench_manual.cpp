// Opening a manual section from the main menu until its text is first
// painted, against a plain QTextEdit child showing the same page turned into
// HTML through setHtml (Qt has no RTF import), in the same run.
// Run: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_manual
// The ratio BM_ManualWindowOpen / BM_HtmlTextEditOpen is the figure asked for.

#include "frame/Globals.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Form.h"
#include "platform/richtext/VelRich.h"
#include "platform/rtf/RtfReader.h"
#include "tour/frmDemo.h"
#include "core/DocumentText.h"
#include "viewers/manual/frmEMMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextDocument>
#include <QTextEdit>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Notes the first paint of a widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *w) { w->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;

        return false;
    }
};

void waitForPaint(const PaintWatch &watch)
{
    for (int i = 0; i < 1000 && !watch.painted; ++i)
        QCoreApplication::processEvents();
}

mdiMain *mainWindow()
{
    platform::DefaultInstance<frmDemo>()->setVisible(false);
    mdiMain *main = platform::DefaultInstance<mdiMain>();
    if (!main->isVisible()) {
        main->resize(1024, 700);
        main->Show();
        settle();
    }
    return main;
}

platform::BarTool *menuTool(mdiMain *main, qint32 code)
{
    for (int b = 0; b < main->mnuMain->BandCount(); ++b)
        for (platform::BarTool *t : main->mnuMain->Bands(b)->Tools())
            if (t->ToolCode() == code)
                return t;
    return nullptr;
}

frmEMMain *openManual(mdiMain *main, platform::BarTool *tool)
{
    main->mnuMain_Click(tool);
    for (platform::FormBase *f : platform::FormBase::loadedForms())
        if (auto *w = dynamic_cast<frmEMMain *>(f))
            return w;
    return nullptr;
}

void BM_ManualWindowOpen(benchmark::State &state)
{
    mdiMain *main = mainWindow();
    platform::BarTool *tool = menuTool(main, 219);
    if (!tool) {
        state.SkipWithError("no menu tool opens the manual");
        return;
    }
    for (auto _ : state) {
        frmEMMain *w = openManual(main, tool);
        // The window is built by the click; its text paints on the next pass.
        PaintWatch watch(w->rtfData->viewport());
        waitForPaint(watch);
        state.PauseTiming();
        if (!watch.painted)
            state.SkipWithError("the manual's text was never painted");
        w->Unload();
        settle();
        state.ResumeTiming();
    }
}

void BM_HtmlTextEditOpen(benchmark::State &state)
{
    mdiMain *main = mainWindow();
    QTextDocument doc;
    platform::RtfReader::read(ManualPageText(QStringLiteral("Commitment")), &doc);
    const QString html = doc.toHtml();
    for (auto _ : state) {
        auto *edit = new QTextEdit;
        edit->setHtml(html);
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(edit);
        PaintWatch watch(edit->viewport());
        sub->showMaximized();
        waitForPaint(watch);
        state.PauseTiming();
        if (!watch.painted)
            state.SkipWithError("the text edit was never painted");
        delete sub;
        settle();
        state.ResumeTiming();
    }
}

// The reader's share: the editing view alone in the same place, given the
// page as RTF.
void BM_RtfTextViewOpen(benchmark::State &state)
{
    mdiMain *main = mainWindow();
    const QByteArray rtf = ManualPageText(QStringLiteral("Commitment"));
    for (auto _ : state) {
        auto *view = new platform::VelRich;
        view->setTextRTF(rtf);
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(view);
        PaintWatch watch(view->viewport());
        sub->showMaximized();
        waitForPaint(watch);
        state.PauseTiming();
        if (!watch.painted)
            state.SkipWithError("the view was never painted");
        delete sub;
        settle();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ManualWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlTextEditOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTextViewOpen)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::FormBase::unloadAll();
    settle();
    return 0;
}
