/*
 * Runs talvo-admin's report and document commands inside the test through runInProcess, so a test
 * gets their exit status and both outputs without starting a program.
 */
#include "command_run.h"

#include "document_commands.h"
#include "report_commands.h"

#include <QTextStream>

ProgramRun runReport(const QStringList& arguments)
{
    return runInProcess(
        [&](QTextStream& out, QTextStream& err) { return reports::runReportCommand(arguments, out, err); });
}

ProgramRun runDocument(const QString& name, const QStringList& arguments)
{
    return runInProcess(
        [&](QTextStream& out, QTextStream& err) { return reports::runDocumentCommand(name, arguments, out, err); });
}
