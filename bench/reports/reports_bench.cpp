/*
 * Times the report pipeline over a ledger of 10,000 rows: layout alone, then layout followed by a
 * PDF, an archive PDF, a spreadsheet or an RTF file, and our PDF against an office suite
 * converting the spreadsheet export. The rows are built once and shared by every benchmark through
 * rows(). Each iteration lays the report out again, so each output's time includes layout. The
 * office comparison runs both in the same iterations and takes the suite's processor time from the
 * finished child processes.
 */
#include "bare_client.h"
#include "layout.h"
#include "ledger_fixture.h"
#include "outputs.h"
#include "readers.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace reports;

namespace {

constexpr int lines = 10000;
constexpr int linesPerClient = 50;

const MemorySource& rows()
{
    // Built on the first call and kept for the process. The first caller pays for it:
    // toPdfVsOffice before its loop, otherwise the first timed iteration.
    static const MemorySource source = ledgerRows(lines, linesPerClient);
    return source;
}

void layoutOnly(benchmark::State& state)
{
    const Report report = ledgerReport();
    for (auto _ : state) {
        const PageModel m = layoutReport(report, rows());
        benchmark::DoNotOptimize(m.pageCount());
        // Set again on each iteration, so the counter holds the page count of the last layout.
        state.counters["pages"] = m.pageCount();
    }
}

// Lay out and write: what a user waits for after asking for the file.
template <bool (*write)(const PageModel&, const QString&, QString*)>
void layoutAndWrite(benchmark::State& state, const char* extension)
{
    QTemporaryDir dir;
    // The same path on every iteration, each write replacing the file.
    const QString path = dir.filePath(QStringLiteral("ledger.%1").arg(QLatin1String(extension)));
    const Report report = ledgerReport();
    for (auto _ : state) {
        const PageModel m = layoutReport(report, rows());
        if (!write(m, path, nullptr))
            state.SkipWithError("write failed");
    }
}

// These wrappers give writePdf, which also takes options, the three-argument shape the template
// expects.
bool plainPdf(const PageModel& m, const QString& path, QString* error) { return writePdf(m, path, error); }
bool archivePdf(const PageModel& m, const QString& path, QString* error)
{
    return writePdf(m, path, error, {.archive = true});
}

void toPdf(benchmark::State& s) { layoutAndWrite<plainPdf>(s, "pdf"); }
void toArchivePdf(benchmark::State& s) { layoutAndWrite<archivePdf>(s, "pdf"); }
void toXlsx(benchmark::State& s) { layoutAndWrite<writeXlsx>(s, "xlsx"); }
void toRtf(benchmark::State& s) { layoutAndWrite<writeRtf>(s, "rtf"); }

// Processor time of the finished child processes, in milliseconds.
double childrenCpuMs()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    // Seconds and microseconds are summed apart: 1 s and 500,000 + 250,000 µs give 1,000 + 750 =
    // 1,750 ms.
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// Our PDF of the report (laid out and written) against the office suite turning the same table, as
// our spreadsheet export writes it, into a PDF; paired in the same iterations (counter
// vs_libreoffice, on processor time; the suite's own start is part of what it takes).
void toPdfVsOffice(benchmark::State& state)
{
    if (officeProgram().isEmpty()) {
        state.SkipWithError("no office suite installed");
        return;
    }
    QTemporaryDir dir;
    const Report report = ledgerReport();
    const QString xlsx = dir.filePath(QStringLiteral("table.xlsx"));
    const QString pdf = dir.filePath(QStringLiteral("ours.pdf"));
    // The spreadsheet is written once, from one layout, outside the timed loop.
    if (!writeXlsx(layoutReport(report, rows()), xlsx, nullptr)) {
        state.SkipWithError("spreadsheet not written");
        return;
    }
    const QString folder = dir.filePath(QStringLiteral("office"));
    // This first conversion is untimed.
    officeConvert(xlsx, QStringLiteral("pdf"), folder); // its profile made once, as on a desk
    bench::Spent ours;
    double officeCpu = 0, officeWall = 0;
    for (auto _ : state) {
        bench::Stopwatch mine;
        const PageModel m = layoutReport(report, rows());
        if (!writePdf(m, pdf, nullptr))
            state.SkipWithError("write failed");
        mine.addTo(ours);

        // RUSAGE_CHILDREN counts only children that have ended and been waited for, so the
        // difference holds the suite's time once its process is gone.
        const double before = childrenCpuMs();
        const auto start = std::chrono::steady_clock::now();
        const QString converted = officeConvert(xlsx, QStringLiteral("pdf"), folder);
        officeWall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        officeCpu += childrenCpuMs() - before;
        if (converted.isEmpty())
            state.SkipWithError("the office suite did not convert");
        // Removed so that each conversion writes a new file.
        QFile::remove(converted);
    }
    const double n = double(state.iterations());
    state.counters["ours_cpu_ms"] = ours.cpu / n;
    state.counters["office_cpu_ms"] = officeCpu / n;
    // Below 1 when ours takes less processor time: 400 ms against 2,000 ms gives 0.2.
    state.counters["vs_libreoffice"] = ours.cpu / officeCpu;
    state.counters["vs_libreoffice_wall"] = ours.wall / officeWall;
    // The size of the last PDF written in the loop.
    state.counters["pdf_kB"] = double(QFile(pdf).size()) / 1e3;
}

} // namespace

BENCHMARK(toPdfVsOffice)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(layoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(toPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(toArchivePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(toXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(toRtf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Offscreen unless the caller has chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
