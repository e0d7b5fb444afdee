// Peak memory of a large report: the rows, then the laid-out pages, then the PDF written from
// them. Prints the peak resident size after each step, in megabytes.
#include "layout.h"
#include "ledger_fixture.h"
#include "outputs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const double start = peakMb();
    const reports::MemorySource rows = ledgerRows(lines, 50);
    const double withRows = peakMb();
    const reports::PageModel model = reports::layoutReport(ledgerReport(), rows);
    const double laidOut = peakMb();
    QTemporaryDir dir;
    if (!reports::writePdf(model, dir.filePath("ledger.pdf")))
        return 1;
    const double written = peakMb();
    std::printf("%d lines, %d pages: start %.0f MB, rows %.0f MB, laid out %.0f MB (pages %.0f MB), "
                "PDF written %.0f MB\n",
                lines, model.pageCount(), start, withRows, laidOut, laidOut - withRows, written);
    return 0;
}
