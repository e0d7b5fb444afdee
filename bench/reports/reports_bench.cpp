#include "layout.h"
#include "ledger_fixture.h"
#include "outputs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace reports;

namespace {

constexpr int lines = 10000;
constexpr int linesPerClient = 50;

const MemorySource& rows()
{
    static const MemorySource source = ledgerRows(lines, linesPerClient);
    return source;
}

void layoutOnly(benchmark::State& state)
{
    const Report report = ledgerReport();
    for (auto _ : state) {
        const PageModel m = layoutReport(report, rows());
        benchmark::DoNotOptimize(m.pageCount());
        state.counters["pages"] = m.pageCount();
    }
}

// Lay out and write: what a user waits for after asking for the file.
template <bool (*write)(const PageModel&, const QString&, QString*)>
void layoutAndWrite(benchmark::State& state, const char* extension)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ledger.%1").arg(QLatin1String(extension)));
    const Report report = ledgerReport();
    for (auto _ : state) {
        const PageModel m = layoutReport(report, rows());
        if (!write(m, path, nullptr))
            state.SkipWithError("write failed");
    }
}

bool plainPdf(const PageModel& m, const QString& path, QString* error) { return writePdf(m, path, error); }
bool archivePdf(const PageModel& m, const QString& path, QString* error)
{
    return writePdf(m, path, error, {.archive = true});
}

void toPdf(benchmark::State& s) { layoutAndWrite<plainPdf>(s, "pdf"); }
void toArchivePdf(benchmark::State& s) { layoutAndWrite<archivePdf>(s, "pdf"); }
void toXlsx(benchmark::State& s) { layoutAndWrite<writeXlsx>(s, "xlsx"); }
void toRtf(benchmark::State& s) { layoutAndWrite<writeRtf>(s, "rtf"); }

} // namespace

BENCHMARK(layoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(toPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(toArchivePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(toXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(toRtf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
