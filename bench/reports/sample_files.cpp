// Writes the sample ledger report as PDF, spreadsheet and rich text into a folder, for a look
// at the files with other programs (and the picture of a page in the documentation).
#include "layout.h"
#include "ledger_fixture.h"
#include "outputs.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const int lines = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 120;
    const reports::MemorySource rows = ledgerRows(lines, 40);
    const reports::PageModel model = reports::layoutReport(ledgerReport(), rows);
    for (const char* ext : {"pdf", "xlsx", "rtf"}) {
        QString error;
        if (!reports::writeReportFile(model, QDir(folder).filePath(QStringLiteral("ledger.%1").arg(QLatin1String(ext))), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
