#pragma once

#include "import_file.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TDataservice;

// The tables the import fills, each through the dataset its screens use, so that a row imported
// gets the rules of a row typed.
enum class ImportTarget { Clients, Fournisseurs, Branches, Risques, Quittances };

struct ImportTargetInfo {
    ImportTarget target;
    QString caption; // in the import screen's list
    QString command; // talvo-admin import's word
    QString dataset;
    QString table;
};
const QList<ImportTargetInfo>& importTargets();
const ImportTargetInfo& importTarget(ImportTarget target);
std::optional<ImportTarget> importTargetNamed(const QString& commandWord);

// For each column of the file, the table's column it fills; empty: not imported. The saved choice
// of the same caption comes first, then a column of the same name (case, accents, spaces and
// underscores ignored).
QStringList matchColumns(const QStringList& header, const QStringList& tableColumns,
                         const QHash<QString, QString>& saved = {});
QHash<QString, QString> savedMapping(ImportTarget target);
void saveMapping(ImportTarget target, const QStringList& header, const QStringList& columns);
QStringList tableColumns(TDataservice& module, ImportTarget target); // the columns a file may fill

struct RefusedRow {
    int line;       // in the file, its captions being line 1
    QString column; // the table's column, when one is at fault
    QString reason;
};

struct ImportReport {
    int read = 0;
    int imported = 0; // 0 whenever a row is refused: all or nothing
    QList<RefusedRow> refused;
    bool ok() const { return refused.isEmpty(); }
    QString text() const; // French, one line per refused row
};

// Every row posted through the target's dataset in one unit of work: all of them, or, when one is
// refused, none, and every refused row reported. emptyFirst deletes the table's rows first, in the
// same unit of work.
ImportReport importSheet(TDataservice& module, ImportTarget target, const ImportSheet& sheet,
                         const QStringList& columns, bool emptyFirst = false);

// The receipts' correction: the clients, branches, risks and families the receipts name added
// where missing (a client with a new client's defaults), each family's label set from its
// receipts' risk; receipts with an empty code are listed instead. One unit of work.
struct CorrectionReport {
    int clients = 0;
    int branches = 0;
    int risks = 0;
    int familiesAdded = 0;
    int familiesLabelled = 0;
    QStringList skipped;
    QString text() const;
};
CorrectionReport correctReceipts(TDataservice& module);
