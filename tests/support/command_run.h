#pragma once

#include "program_run.h"

#include <QString>
#include <QStringList>

// talvo-admin's report and document commands run inside the test program, as the tool runs them:
// the exit status and both outputs.
ProgramRun runReport(const QStringList& arguments);
ProgramRun runDocument(const QString& name, const QStringList& arguments);
