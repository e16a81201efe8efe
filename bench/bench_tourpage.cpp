// A tour page shown: the four entries of one page (its title, its text and
// the next and previous steps) read from the tour page file, as the tour
// window reads them for every page, against a plain Qt program that reads
// the same file once and finds the same four values.
//
// Run: build-bench/bench_tourpage (both sides read the page file of the
// source tree, content/program/DemoData.ini).

#include "platform/profile/PrivateProfile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace {
const QString kFile = QStringLiteral(MARLVEN_PROGRAM_DIR "/DemoData.ini");
const QStringList kKeys = {QStringLiteral("Header"), QStringLiteral("RTF"), QStringLiteral("NextRTF"),
                           QStringLiteral("PrevRTF")};
const QString kPage = QStringLiteral("219");

void Ours_TourPageEntries(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &key : kKeys)
            benchmark::DoNotOptimize(
                platform::GetPrivateProfileString(kPage, key, QStringLiteral("(none)"), 8190, kFile));
    }
}

// The same four values from one read of the file: its lines, the page's
// section, the first entry of each key.
void Baseline_PlainQtOneRead(benchmark::State &state)
{
    for (auto _ : state) {
        QFile f(kFile);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("no page file");
        const QString text = QString::fromLatin1(f.readAll());
        QString values[4];
        bool inPage = false;
        for (QStringView line : QStringView(text).split(u'\n')) {
            line = line.trimmed();
            if (line.startsWith(u'[')) {
                inPage = line == QString(u'[' + kPage + u']');
                continue;
            }
            if (!inPage)
                continue;
            const qsizetype eq = line.indexOf(u'=');
            for (int i = 0; i < 4; ++i)
                if (eq > 0 && values[i].isNull()
                    && line.first(eq).trimmed().compare(kKeys[i], Qt::CaseInsensitive) == 0)
                    values[i] = line.sliced(eq + 1).trimmed().toString();
        }
        benchmark::DoNotOptimize(values);
    }
}
} // namespace

BENCHMARK(Baseline_PlainQtOneRead);
BENCHMARK(Ours_TourPageEntries);
BENCHMARK_MAIN();
