#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TDataservice;

namespace db {
class Dataset;
}

// The rules of one table that its datasets carry whatever screen writes them (defaults of a new
// row, calculated fields, columns no update writes). The area that owns the table registers them
// from its registration unit; the data module applies them to every dataset it makes under that
// name, shared or its own, after its numbering and commit handlers.
using TableRules = std::function<void(db::Dataset& dataset, TDataservice& module)>;

// By dataset name, case ignored. A second registration under the same name replaces the first.
void registerTableRules(const QString& datasetName, TableRules rules);
void applyTableRules(db::Dataset& dataset, TDataservice& module); // nothing when none are registered
QStringList tableRulesNames(); // sorted, as registered
