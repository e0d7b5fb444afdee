/*
 * Checks XML files against the TEIF schema by running python3 on the validator script and schema
 * that TEIF_VALIDATOR and TEIF_SCHEMA name.
 */
#include "teif_schema.h"

#include "program_run.h"

namespace {

const QString python = QStringLiteral("/usr/bin/python3");

} // namespace

bool teifSchemaCheckAvailable()
{
    return runProgram(python, {QStringLiteral("-c"), QStringLiteral("import xmlschema")}).status == 0;
}

QString teifSchemaErrors(const QStringList& files)
{
    const ProgramRun run = runProgram(python, QStringList{QStringLiteral(TEIF_VALIDATOR), QStringLiteral(TEIF_SCHEMA)} + files);
    if (run.status == 0)
        return {};
    // A failed run with no output still yields a non-empty text, so it is never read as valid
    // files.
    return run.all().isEmpty() ? QStringLiteral("the schema check did not run") : run.all();
}
