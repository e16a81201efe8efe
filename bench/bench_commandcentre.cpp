// Start-up to the Command Center shown (main window with its menu, the hub
// maximised in it with its tabs, panels, buttons and pictures) against the
// smallest multi-document start-up: a QMainWindow with a QMdiArea and one
// child. Run: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_commandcentre
//
// The hub's own share: with the main window already shown, the hub loaded
// and drawn maximised, against a plain-Qt panel with the
// same parts (gradient, header, five picture tabs, five bevelled panels with
// the strip picture, the 25 buttons with their captions, tips and red dots,
// the 17 arrows) added maximised to a shown QMdiArea. Both render the same
// SVG files once per process and keep them in a pixmap cache; the baseline
// has no hover colours, no tour page and no Window menu entry.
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
#include <QLabel>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>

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

// ---- the plain-Qt hub panel ------------------------------------------------

constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

QPixmap plainPicture(const QString &name, int w, int h)
{
    const QString key = name + QLatin1Char('@') + QString::number(w) + QLatin1Char('x') + QString::number(h);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(w, h);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/content/pictures/hub/") + name);
    QPainter p(&pixmap);
    renderer.render(&p, QRectF(0, 0, w, h));
    p.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

class PlainGradient : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0xE5, 0xF0, 0xF2));
        g.setColorAt(1, QColor(0x00, 0x6F, 0x8B));
        QPainter(this).fillRect(rect(), g);
    }
};

QWidget *plainHubPanel()
{
    auto *hub = new QWidget;
    hub->resize(px(10050), px(7965));
    auto *gradient = new PlainGradient(hub);
    gradient->setGeometry(hub->rect());
    auto *header = new QLabel(QStringLiteral("Command Center"), hub);
    header->setStyleSheet(QStringLiteral("background:#00718E;color:white;font-weight:bold"));
    header->setGeometry(0, 0, hub->width(), px(375));

    static const struct
    {
        const char *caption;
        int left;
        int width;
        const char *picture;
    } tabs[] = {
        {"Implementation Guide", 0, 1455, "tab-guide.svg"},
        {"Environment Manual", 1920, 1455, "tab-manual.svg"},
        {"Management Procedures", 3840, 1455, "tab-procedures.svg"},
        {"Action Tools", 5760, 1455, "tab-actiontools.svg"},
        {"Records", 7680, 1425, "tab-records.svg"},
    };
    for (const auto &t : tabs) {
        auto *tab = new QToolButton(hub);
        tab->setText(QLatin1String(t.caption));
        tab->setToolTip(QLatin1String(t.caption));
        tab->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tab->setIcon(plainPicture(QLatin1String(t.picture), 36, 45));
        tab->setIconSize(QSize(36, 45));
        tab->setGeometry(px(t.left), px(600), px(t.width), px(1140));
    }

    static const QSize frames[] = {{5295, 1815}, {5310, 2655}, {3255, 735}, {6855, 2655}, {3255, 735}};
    QWidget *frame[5];
    const QPixmap strip = plainPicture(QStringLiteral("strip.svg"), 1280, 35);
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QFrame(hub);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setAutoFillBackground(true);
        panel->setGeometry(px(240), px(2040), px(6975), px(2775));
        auto *stripLabel = new QLabel(panel);
        stripLabel->setPixmap(strip);
        stripLabel->setGeometry(panel->width() - 1280, panel->height() - 35, 1280, 35);
        frame[i] = new QWidget(panel);
        frame[i]->setGeometry(0, 0, px(frames[i].width()), px(frames[i].height()));
        panel->setVisible(i == 0);
    }

    static const struct
    {
        int panel;
        const char *caption;
        const char *tip;
        int left, top;
        bool redDot;
    } buttons[] = {
        {0, "Welcome to marlven", "Welcome to marlven", 0, 0, false},
        {0, "Using this Guide", "Using this Guide", 1950, 0, false},
        {0, "What is ISO14001?", "What is ISO 14001?", 3840, 0, false},
        {0, "3 Phase Plan", "3 Phase Plan", 1980, 1200, true},
        {1, "Introduction", "Introduction", 0, 0, false},
        {1, "Scope", "Scope", 1950, 0, false},
        {1, "Definitions", "Definitions", 3915, 0, false},
        {1, "Annexes", "Annexes", 0, 960, false},
        {1, "Management System Requirements", "Management System Requirements", 1950, 960, true},
        {1, "References", "References", 1950, 1920, false},
        {2, "Core Procedures", "Core Procedures", 0, 0, true},
        {2, "Environment Procedures", "Environment Procedures", 1800, 0, false},
        {3, "Environmental Objectives", "60 suggestions to set Environmental Objectives", 0, 0, false},
        {3, "Environmental Responsibilities", "80 Environmental Responsibilities to Assign", 1800, 0, false},
        {3, "Training Needs", "60 Environmental Training Needs to Identify", 3600, 0, false},
        {3, "Environmental Aspects and Impacts", "100 Environmental Aspects & Impacts to Identify", 5400, 0, false},
        {3, "Records to Keep", "20 Environmental Records to Keep", 0, 952, false},
        {3, "Operational Procedure Titles", "30 key activities to consider for Operational Procedures", 1800, 952,
         false},
        {3, "Suppliers and Contractors ", "20 Environmental Rules for Suppliers & Contractors", 3600, 952, false},
        {3, "Aspects Data", "50 ways to Quantify Environmental Aspects", 5400, 952, false},
        {3, "Audit Questions", "80 Questions to ask at Internal Audit", 0, 1905, false},
        {3, "Emergency Plan Ideas", "50 key points to Include in Emergency Plans", 1800, 1905, true},
        {3, "Typical Nonconformances", "30 Nonconformances to Recognize & Eliminate", 3600, 1905, false},
        {4, "Core Records", "Core Records", 0, 0, true},
        {4, "Environment Records", "Environment Records", 1800, 0, false},
    };
    const QPixmap redDot = plainPicture(QStringLiteral("reddot.svg"), 16, 16);
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QLatin1String(b.caption), frame[b.panel]);
        button->setToolTip(QLatin1String(b.tip));
        if (b.redDot)
            button->setIcon(redDot);
        button->setGeometry(px(b.left), px(b.top), px(1395), px(615));
    }

    static const struct
    {
        int panel;
        const char *picture;
        int left, top, width, height;
    } arrows[] = {
        {0, "arrow-right.svg", 1365, 225, 600, 165},      {0, "arrow-left.svg", 3330, 225, 600, 165},
        {0, "arrow-down.svg", 2550, 615, 165, 600},       {1, "arrow-right.svg", 1380, 225, 600, 165},
        {1, "arrow-left.svg", 3330, 225, 600, 165},       {1, "arrow-down.svg", 2565, 375, 165, 600},
        {1, "arrow-right.svg", 1365, 1185, 600, 165},     {1, "arrow-up.svg", 2565, 1560, 165, 600},
        {3, "arrow-left.svg", 1380, 225, 600, 165},       {3, "arrow-right.svg", 3015, 225, 600, 165},
        {3, "arrow-down.svg", 2415, 360, 165, 600},       {3, "arrow-down.svg", 6015, 360, 165, 600},
        {3, "arrow-left.svg", 1380, 1185, 600, 165},      {3, "arrow-right.svg", 3015, 1185, 600, 165},
        {3, "arrow-down.svg", 2415, 1320, 165, 600},      {3, "arrow-downleft.svg", 1410, 1470, 450, 450},
        {3, "arrow-downright.svg", 3165, 1470, 450, 450},
    };
    for (const auto &a : arrows) {
        auto *image = new QLabel(frame[a.panel]);
        image->setPixmap(plainPicture(QLatin1String(a.picture), px(a.width), px(a.height)));
        image->setGeometry(px(a.left), px(a.top), px(a.width), px(a.height));
        image->lower();
    }
    return hub;
}

// The main window is shown before the clock starts, and the tour window
// loaded: argument 1 with the tour window shown, when the hub also shows its
// first tour page (work the plain panel does not do); 0 with it hidden, as
// at start-up.
void BM_HubShare(benchmark::State &state)
{
    using platform::DefaultInstance;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) != 0)
            DefaultInstance<frmDemo>()->showInFront();
        else
            DefaultInstance<frmDemo>()->setVisible(false);
        DefaultInstance<mdiMain>()->Show();
        settle();
        state.ResumeTiming();
        frmCommandCentre *hub = DefaultInstance<frmCommandCentre>();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(hub->isVisible());
        state.PauseTiming();
        tearDownForms();
        state.ResumeTiming();
    }
}

void BM_PlainHubShare(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto *window = new QMainWindow;
        auto *area = new QMdiArea(window);
        window->setCentralWidget(area);
        window->resize(633, 460);
        window->show();
        settle();
        state.ResumeTiming();
        QMdiSubWindow *sub = area->addSubWindow(plainHubPanel());
        sub->showMaximized();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(sub->isVisible());
        state.PauseTiming();
        delete window;
        settle();
        state.ResumeTiming();
    }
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
BENCHMARK(BM_HubShare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHubShare)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
