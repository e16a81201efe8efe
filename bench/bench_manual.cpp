// Opening a document window, from the request until its text is first
// painted, inside the main window (the document maximised in the document
// area), in the same run as two baselines:
//  - a plain-Qt child with the same widgets (PlainDocumentWindow.cpp beside
//    this file: header strip, two tool bars, field row, a text view filled by
//    setHtml with the same page in the same fonts);
//  - a bare QTextEdit child filled by setHtml with that page.
// HTML drops the page's tab stops, so both then set them as a plain program
// would: without them Qt puts its tabs at the default stops, which costs less
// to lay out than the page's own. Both carry the window's title, which Qt's
// sub-window measures each time it lays itself out.
// The argument is the number of document windows already open behind the
// new one (0, 1 or 19: the twentieth window against the first); they are of
// the same kind as the one opened. The step from 0 to 1 is the area's
// restoring the maximised window the new one replaces; from 1 to 19, what
// each further window behind adds. With --over-command-center the Command
// Center lies under them all, as in the program, where the first document
// window replaces it.
//
// Run: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_manual
//        --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
// Ratios: BM_ManualWindowOpen/0 / BM_PlainWindowOpen/0 (and .../HtmlTextEditOpen/0);
// BM_ManualWindowOpen/19 / BM_ManualWindowOpen/0 against the same for the
// plain child. Instruction counts (built with valgrind's headers): run one
// benchmark under valgrind --tool=callgrind --collect-atstart=no and divide
// the total by the timed calls the program prints at its end.
//
// The Qt program has no RTF import: the page's HTML is made once from the
// same RTF, outside the timing.

#include "PlainDocumentWindow.h"

#include "app/ProgramWindows.h"
#include "core/DocumentSets.h"
#include "core/DocumentText.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Form.h"
#include "platform/richtext/VelRich.h"
#include "platform/rtf/RtfReader.h"
#include "tour/frmDemo.h"
#include "viewers/common/VersionedWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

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

// With --over-command-center, the main window is as the start-up leaves it:
// the Command Center maximised in it. The user cannot close it, so in the
// program every document window opens over it, and the first one opened
// also turns the tour window to its page.
bool &overCommandCenter()
{
    static bool over = false;
    return over;
}

mdiMain *mainWindow()
{
    platform::DefaultInstance<frmDemo>()->setVisible(false);
    mdiMain *main = platform::DefaultInstance<mdiMain>();
    if (!main->isVisible()) {
        main->resize(1024, 700);
        main->Show();
        if (overCommandCenter()) {
            platform::DefaultInstance<frmCommandCentre>();
            platform::DefaultInstance<frmDemo>()->setVisible(false);
        }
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

// The manual's section 4.4.7 and procedure C11, as the main menu opens them.
constexpr qint32 kManualCode = 219;
constexpr qint32 kProcedureCode = 311;

// The manual's heading, which the program also gives its window as title.
const QString kManualHeading = QStringLiteral("Emergency Preparedness and Response");

PlainPage plainPage(const QByteArray &rtf)
{
    QTextDocument doc;
    platform::RtfReader::read(rtf, &doc);
    PlainPage page{doc.toHtml(), {}};
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (const QList<QTextOption::Tab> stops = b.blockFormat().tabPositions(); !stops.isEmpty())
            page.tabStops.append({b.blockNumber(), stops});
    return page;
}

PlainDocumentContent plainContent(qint32 code)
{
    PlainDocumentContent c;
    const bool manual = code == kManualCode;
    const QString prefix = manual ? QStringLiteral(":/content/menu/manual")
                                  : QStringLiteral(":/content/menu/procedure");
    c.pageBar = plainBand(prefix + QStringLiteral("-nav.json"), QStringLiteral("Nav"));
    c.linkBar = plainBand(prefix + QStringLiteral("-links.json"), QStringLiteral("mnuRelated"));
    c.page = plainPage(manual ? ManualPageText(QStringLiteral("Commitment"))
                              : ProcedureSectionText(QStringLiteral("Aim")));
    c.number = manual ? QStringLiteral("Section 4.4.7") : QStringLiteral("C11");
    c.heading = manual ? kManualHeading : QStringLiteral("Emergency Planning");
    return c;
}

// The timed bodies. Each benchmark opens one window before it starts the
// clock (the figures are warm: fonts, pictures and definitions already
// read), through a wrapper that callgrind does not count: under
// --collect-atstart=no it counts the timed opens alone.
std::map<std::string, int> &calls()
{
    static std::map<std::string, int> counts;
    return counts;
}

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define COUNT_INSTRUCTIONS() CALLGRIND_TOGGLE_COLLECT
#else
#define COUNT_INSTRUCTIONS()
#endif

#define TIMED_AND_WARM_UP(Result, name, Params, Args)                                                                  \
    [[gnu::noinline]] Result name Params                                                                               \
    {                                                                                                                  \
        ++calls()[#name];                                                                                              \
        COUNT_INSTRUCTIONS();                                                                                          \
        Result r = name##Body Args;                                                                                    \
        COUNT_INSTRUCTIONS();                                                                                          \
        return r;                                                                                                      \
    }                                                                                                                  \
    [[gnu::noinline]] Result name##WarmUp Params                                                                       \
    {                                                                                                                  \
        return name##Body Args;                                                                                        \
    }

[[gnu::always_inline]] inline VersionedDocumentWindow *openOursBody(mdiMain *main, platform::BarTool *tool)
{
    const QList<platform::FormBase *> before = platform::FormBase::loadedForms();
    main->mnuMain_Click(tool);
    VersionedDocumentWindow *w = nullptr;
    for (platform::FormBase *f : platform::FormBase::loadedForms())
        if (!before.contains(f))
            w = dynamic_cast<VersionedDocumentWindow *>(f);
    if (!w)
        return nullptr;
    // The window is built by the click; its text paints on the next pass.
    PaintWatch watch(w->rtfData->viewport());
    waitForPaint(watch);
    return watch.painted ? w : nullptr;
}

[[gnu::always_inline]] inline QMdiSubWindow *openPlainBody(mdiMain *main, const PlainDocumentContent &content)
{
    auto *window = new PlainDocumentWindow(content);
    QMdiSubWindow *sub = main->mdiArea()->addSubWindow(window);
    PaintWatch watch(window->textViewport());
    sub->showMaximized();
    window->textViewport()->parentWidget()->setFocus();
    waitForPaint(watch);
    return watch.painted ? sub : nullptr;
}

[[gnu::always_inline]] inline QMdiSubWindow *openBareTextEditBody(mdiMain *main, const PlainPage &page)
{
    auto *edit = new QTextEdit;
    edit->setWindowTitle(kManualHeading);
    setPlainPage(edit, page);
    QMdiSubWindow *sub = main->mdiArea()->addSubWindow(edit);
    PaintWatch watch(edit->viewport());
    sub->showMaximized();
    waitForPaint(watch);
    return watch.painted ? sub : nullptr;
}

[[gnu::always_inline]] inline QMdiSubWindow *openRtfTextViewBody(mdiMain *main, const QByteArray &rtf)
{
    auto *view = new platform::VelRich;
    view->setTextRTF(rtf);
    QMdiSubWindow *sub = main->mdiArea()->addSubWindow(view);
    PaintWatch watch(view->viewport());
    sub->showMaximized();
    waitForPaint(watch);
    return watch.painted ? sub : nullptr;
}

TIMED_AND_WARM_UP(VersionedDocumentWindow *, openOurs, (mdiMain * main, platform::BarTool *tool), (main, tool))
TIMED_AND_WARM_UP(QMdiSubWindow *, openPlain, (mdiMain * main, const PlainDocumentContent &content), (main, content))
TIMED_AND_WARM_UP(QMdiSubWindow *, openBareTextEdit, (mdiMain * main, const PlainPage &page), (main, page))
TIMED_AND_WARM_UP(QMdiSubWindow *, openRtfTextView, (mdiMain * main, const QByteArray &rtf), (main, rtf))

// Windows already open behind the timed one, closed when the benchmark ends.
class Behind
{
public:
    ~Behind()
    {
        for (auto &w : m_forms)
            if (auto *f = dynamic_cast<platform::FormBase *>(w.data()))
                f->Unload();
        for (auto &s : m_subs)
            delete s.data();
        settle();
    }
    // Our document windows of the set the code opens, each its own title.
    void ours(qint32 code, int count)
    {
        const DocumentSet set = documentSetOfCode(QString::number(code));
        for (int i = 0; i < count; ++i) {
            const QList<platform::FormBase *> before = platform::FormBase::loadedForms();
            OpenDocument(set, QStringLiteral("Behind %1").arg(i), QString::number(code));
            settle();
            for (platform::FormBase *f : platform::FormBase::loadedForms())
                if (!before.contains(f))
                    m_forms.append(f->widget());
        }
    }
    void add(QMdiSubWindow *sub)
    {
        m_subs.append(sub);
        settle();
    }

private:
    QList<QPointer<QWidget>> m_forms;
    QList<QPointer<QMdiSubWindow>> m_subs;
};

void documentWindowOpen(benchmark::State &state, qint32 code)
{
    mdiMain *main = mainWindow();
    platform::BarTool *tool = menuTool(main, code);
    if (!tool) {
        state.SkipWithError("no menu tool opens the document");
        return;
    }
    Behind behind;
    behind.ours(code, int(state.range(0)));
    if (VersionedDocumentWindow *w = openOursWarmUp(main, tool)) {
        w->Unload();
        settle();
    }
    for (auto _ : state) {
        VersionedDocumentWindow *w = openOurs(main, tool);
        state.PauseTiming();
        if (!w) {
            state.SkipWithError("the document's text was never painted");
            break;
        }
        w->Unload();
        settle();
        state.ResumeTiming();
    }
}

void BM_ManualWindowOpen(benchmark::State &state)
{
    documentWindowOpen(state, kManualCode);
}

void BM_ProcedureWindowOpen(benchmark::State &state)
{
    documentWindowOpen(state, kProcedureCode);
}

void plainWindowOpen(benchmark::State &state, qint32 code)
{
    mdiMain *main = mainWindow();
    const PlainDocumentContent content = plainContent(code);
    Behind behind;
    for (int i = 0; i < state.range(0); ++i)
        behind.add(openPlainWarmUp(main, content));
    delete openPlainWarmUp(main, content);
    settle();
    for (auto _ : state) {
        QMdiSubWindow *sub = openPlain(main, content);
        state.PauseTiming();
        if (!sub) {
            state.SkipWithError("the plain window's text was never painted");
            break;
        }
        delete sub;
        settle();
        state.ResumeTiming();
    }
}

void BM_PlainWindowOpen(benchmark::State &state)
{
    plainWindowOpen(state, kManualCode);
}

void BM_PlainProcedureWindowOpen(benchmark::State &state)
{
    plainWindowOpen(state, kProcedureCode);
}

void BM_HtmlTextEditOpen(benchmark::State &state)
{
    mdiMain *main = mainWindow();
    const PlainPage page = plainPage(ManualPageText(QStringLiteral("Commitment")));
    Behind behind;
    for (int i = 0; i < state.range(0); ++i)
        behind.add(openBareTextEditWarmUp(main, page));
    delete openBareTextEditWarmUp(main, page);
    settle();
    for (auto _ : state) {
        QMdiSubWindow *sub = openBareTextEdit(main, page);
        state.PauseTiming();
        if (!sub) {
            state.SkipWithError("the text edit was never painted");
            break;
        }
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
    delete openRtfTextViewWarmUp(main, rtf);
    settle();
    for (auto _ : state) {
        QMdiSubWindow *sub = openRtfTextView(main, rtf);
        state.PauseTiming();
        if (!sub) {
            state.SkipWithError("the view was never painted");
            break;
        }
        delete sub;
        settle();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ManualWindowOpen)->Arg(0)->Arg(1)->Arg(19)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWindowOpen)->Arg(0)->Arg(1)->Arg(19)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlTextEditOpen)->Arg(0)->Arg(1)->Arg(19)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcedureWindowOpen)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainProcedureWindowOpen)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTextViewOpen)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The document windows the main menu opens, as the program registers them.
    registerProgramWindows();
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--over-command-center") {
            overCommandCenter() = true;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::FormBase::unloadAll();
    settle();
    // For instruction counts per open: callgrind's total over these.
    for (const auto &[name, count] : calls())
        fprintf(stderr, "timed calls of %s: %d\n", name.c_str(), count);
    return 0;
}
