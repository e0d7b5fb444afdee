#pragma once

#include <QString>
#include <QStringList>

// The official TEIF schema without signature (docs/teif/), read with the system's python3 and its
// xmlschema module, the one XSD 1.1 reader at hand.

// False when python3 lacks the module (the tests that need it are skipped).
bool teifSchemaCheckAvailable();

// The errors of each file against the schema, one per line naming the file; empty when every file
// is valid.
QString teifSchemaErrors(const QStringList& files);
