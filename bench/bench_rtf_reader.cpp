// The RTF reader against Qt's HTML import of the same content
// (QTextDocument::setHtml), on the built-in documents and on a generated
// document of about 1 MB.

#include "platform/rtf/RtfReader.h"

#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <string>
#include <vector>

namespace {

// A document in the dialect of the built-in texts: headings, body text with
// bold runs, bulleted and numbered lists, special characters.
QByteArray generatedRtf(qsizetype targetSize)
{
    // The font table makes f1 a Symbol font for the bullet markers and f2 Times New Roman for the
    // text; the title is bold at fs32, which RTF counts in half-points, so 16 points.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                     "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\froman\\fprq2 Times New Roman;}}"
                     "{\\colortbl\\red0\\green0\\blue0;}\\deflang1033\\pard\\plain\\f2\\fs32\\b Generated document";
    // The size is checked only before each section, so the result reaches targetSize and
    // overshoots it by less than one section plus the closing group.
    for (int section = 1; rtf.size() < targetSize; ++section) {
        rtf += "\\par \\plain\\f2\\fs24\\par \\pard\\plain\\f2\\fs28\\b Section " + QByteArray::number(section);
        rtf += "\\par \\plain\\f2\\fs24\\par \\plain\\f2\\fs24\\b Each\\plain\\f2\\fs24  potential accident "
               "and emergency situation has an \\plain\\f2\\fs24\\b Emergency Plan\\plain\\f2\\fs24  that aims to "
               "reduce injury, environmental damage and loss \\endash  and to keep the site safe\\'85";
        // Only the first item carries the bullet definition group; the four items after it repeat
        // just the pntext marker, giving five items per section.
        rtf += "\\par \\pard\\li360\\fi-360\\tx360{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}"
               "\\plain\\f2\\fs24 {\\pntext\\f1\\'b7\\tab}define the principal risks and environmental impacts";
        for (int item = 0; item < 4; ++item)
            rtf += "\\par {\\pntext\\f1\\'b7\\tab}provide immediate reference to key personnel and contacts";
        // A hanging indent (li360, fi-360) with the section number before a tab.
        rtf += "\\par \\pard\\li360\\fi-360\\tx360\\tx10024\\plain\\f2\\fs24\\b " + QByteArray::number(section)
               + ".\\tab Assign\\plain\\f2\\fs24  the responsibility for emergency planning to the Department "
                 "Managers, who identify potential accidents and emergencies in their areas.";
        rtf += "\\par \\pard\\plain\\f2\\fs24\\par \\pard\\qc\\plain\\f2\\fs28\\b\\ul PHASE II   Implementation ";
    }
    // Closes the group opened by the leading brace of the header.
    rtf += "\\par }";
    return rtf;
}

struct Case
{
    std::string name;
    QByteArray rtf;
    QString html; // the same content, as Qt writes it
};

// Benchmarks keep pointers into this vector, so it must not grow past its capacity once they are
// registered.
std::vector<Case> &cases()
{
    static std::vector<Case> all;
    return all;
}

void readRtf(benchmark::State &state, const Case *c)
{
    for (auto _ : state) {
        QTextDocument doc;
        platform::RtfReader::read(c->rtf, &doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    // Both sides count the RTF size, so their bytes-per-second figures compare the same input.
    state.SetBytesProcessed(state.iterations() * c->rtf.size());
}

void setHtml(benchmark::State &state, const Case *c)
{
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(c->html);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * c->rtf.size());
}

// The HTML comes from the reader's own output, converted here once, outside any timed loop.
void addCase(const std::string &name, const QByteArray &rtf)
{
    QTextDocument doc;
    platform::RtfReader::read(rtf, &doc);
    cases().push_back({name, rtf, doc.toHtml()});
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList docs;
    for (QDirIterator it(QStringLiteral(MARLVEN_DOCS_DIR), {QStringLiteral("*.rtf")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        docs << it.next();
    // Sorted so that benchmark order and names stay the same from run to run.
    docs.sort();
    // The two extra slots cover the generated cases, so no push_back reallocates.
    cases().reserve(docs.size() + 2);
    for (const QString &path : docs) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            addCase(QDir(QStringLiteral(MARLVEN_DOCS_DIR)).relativeFilePath(path).toStdString(), f.readAll());
    }
    if (docs.isEmpty())
        addCase("generated-4KB", generatedRtf(4 * 1024));
    addCase("generated-1MB", generatedRtf(1024 * 1024));

    for (const Case &c : cases()) {
        benchmark::RegisterBenchmark(("RtfReader/" + c.name).c_str(), readRtf, &c)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("SetHtml/" + c.name).c_str(), setHtml, &c)->Unit(benchmark::kMicrosecond);
    }
    // Called after registration, where it reads command-line flags such as --benchmark_filter.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
