// Records to PDF: a record printed by the preview window (its lettering
// drawn as text over the SVG renderer's drawing of the rest), against the
// same SVG drawn by QSvgRenderer straight onto a QPdfWriter page (every
// letter written as outlines), and against a text printout of the same page
// count (the guide's Step 17 for two pages, the manual's section 4.4.7 for
// one). Each reports its file's size in bytes; with MARLVEN_BENCH_PDF_DIR
// set, each writes its last file there too, to read back with pdffonts and
// pdftotext.
// Run: QT_QPA_PLATFORM=offscreen build-bench/bin/bench_record_pdf

#include "frame/mdiMain.h"
#include "platform/forms/Form.h"
#include "platform/printing/PrintControl.h"
#include "platform/widgets/Pictures.h"
#include "print/frmPrint.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <memory>
#include <vector>

namespace {

struct Record
{
    const char *name;
    QStringList pages;
};
const Record kRecords[] = {
    {"R1.C11_completed", {QStringLiteral("r1c11-completed-1"), QStringLiteral("r1c11-completed-2")}},
    {"R1.C11_blank", {QStringLiteral("r1c11-blank-1"), QStringLiteral("r1c11-blank-2")}},
    {"R1.E1_completed", {QStringLiteral("r1e1-completed")}},
};

QString pictureSource(const QString &page)
{
    return QStringLiteral(":/content/pictures/records/%1.svg").arg(page);
}

void restart(QBuffer &buffer)
{
    buffer.close();
    buffer.setData(QByteArray());
    buffer.open(QIODevice::WriteOnly);
}

void finish(benchmark::State &state, const QBuffer &buffer, int pages, const char *name)
{
    state.counters["bytes"] = double(buffer.data().size());
    state.counters["pages"] = pages;
    const QString dir = qEnvironmentVariable("MARLVEN_BENCH_PDF_DIR");
    if (dir.isEmpty())
        return;
    QFile file(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.data().size())
        state.SkipWithError("the PDF could not be written");
}

// The program's printout: the record's pictures (made once, as the records
// window holds them) through the preview window, every page to PDF.
[[gnu::noinline]] void recordOnce(frmPrint *w, const std::vector<platform::Picture> &pictures, QBuffer &buffer)
{
    w->PrintRecord(pictures.at(0), pictures.size() > 1 ? pictures.at(1) : platform::Picture());
    QPdfWriter writer(&buffer);
    w->vs->renderPages(writer, 1, w->vs->pageCount());
}

void RecordToPdf(benchmark::State &state, const Record &record)
{
    std::vector<platform::Picture> pictures;
    for (const QString &page : record.pages)
        pictures.push_back(platform::Picture::fromSvg(pictureSource(page)));
    frmPrint *w = frmPrint::instance();
    QBuffer buffer;
    for (auto _ : state) {
        restart(buffer);
        recordOnce(w, pictures, buffer);
        benchmark::DoNotOptimize(buffer.size());
    }
    finish(state, buffer, w->vs->pageCount(), record.name);
}

// The same SVG files drawn by QSvgRenderer onto landscape A4 pages, each as
// large as the page allows within inch margins.
[[gnu::noinline]] void rendererOnce(const std::vector<std::unique_ptr<QSvgRenderer>> &renderers, QBuffer &buffer)
{
    QPdfWriter writer(&buffer);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(1, 1, 1, 1), QPageLayout::Inch));
    QPainter painter(&writer);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (i > 0)
            writer.newPage();
        const QSizeF natural = renderers[i]->viewBoxF().size();
        const QSizeF room(writer.width(), writer.height());
        const QSizeF size = natural.scaled(room, Qt::KeepAspectRatio);
        renderers[i]->render(&painter, QRectF(QPointF(0, 0), size));
    }
}

void RendererToPdf(benchmark::State &state, const Record &record)
{
    std::vector<std::unique_ptr<QSvgRenderer>> renderers;
    for (const QString &page : record.pages)
        renderers.push_back(std::make_unique<QSvgRenderer>(pictureSource(page)));
    QBuffer buffer;
    for (auto _ : state) {
        restart(buffer);
        rendererOnce(renderers, buffer);
        benchmark::DoNotOptimize(buffer.size());
    }
    finish(state, buffer, int(renderers.size()), (QByteArray(record.name) + "_renderer").constData());
}

// A text printout of as many pages: the guide's Step 17 (two) or the
// manual's section 4.4.7 (one), header and footer on every page.
[[gnu::noinline]] void textOnce(frmPrint *w, int pages, QBuffer &buffer)
{
    if (pages == 2)
        w->PrintPreview(1, QStringLiteral("1"), 1, 1, QStringLiteral("Phase II"),
                        QStringLiteral("Step 17 Emergency Preparedness and Response"));
    else
        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"),
                        QStringLiteral("Emergency Preparedness and Response"));
    QPdfWriter writer(&buffer);
    w->vs->renderPages(writer, 1, w->vs->pageCount());
}

void TextPrintoutToPdf(benchmark::State &state, const Record &record)
{
    frmPrint *w = frmPrint::instance();
    QBuffer buffer;
    for (auto _ : state) {
        restart(buffer);
        textOnce(w, int(record.pages.size()), buffer);
        benchmark::DoNotOptimize(buffer.size());
    }
    finish(state, buffer, w->vs->pageCount(), (QByteArray(record.name) + "_text").constData());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::DefaultInstance<mdiMain>();
    // Each record beside its two baselines.
    for (const Record &record : kRecords) {
        const std::string name = record.name;
        benchmark::RegisterBenchmark(("RecordToPdf/" + name).c_str(), RecordToPdf, record)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RendererToPdf/" + name).c_str(), RendererToPdf, record)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("TextPrintoutToPdf/" + name).c_str(), TextPrintoutToPdf, record)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::FormBase::unloadAll();
    return 0;
}
