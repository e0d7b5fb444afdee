/*
 * Keeps one function-local static map from lower-cased dataset name to the rules and the name as
 * registered. Registering overwrites by key, applying runs the matching rules, and listing follows
 * the map's key order.
 */
#include "table_rules.h"

#include "db/dataset.h"

#include <map>

namespace {
struct Entry {
    QString name;
    TableRules rules;
};

std::map<QString, Entry>& registry() // by lower-case name
{
    static std::map<QString, Entry> r;
    return r;
}
} // namespace

void registerTableRules(const QString& datasetName, TableRules rules)
{
    registry()[datasetName.toLower()] = Entry{datasetName, std::move(rules)};
}

void applyTableRules(db::Dataset& dataset, TDataservice& module)
{
    const auto it = registry().find(dataset.name().toLower());
    if (it != registry().end())
        it->second.rules(dataset, module);
}

QStringList tableRulesNames()
{
    QStringList names;
    for (const auto& [key, entry] : registry())
        names << entry.name;
    return names;
}
