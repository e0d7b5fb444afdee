#include "dataservice.h"

#include "db/error.h"
#include "db/statement.h"
#include "error_report.h"
#include "settings.h"
#include "table_rules.h"

namespace {
TDataservice* theInstance = nullptr;
}

TDataservice* TDataservice::instance()
{
    return theInstance;
}

db::Dataset& TDataservice::shared(const QString& name)
{
    if (!theInstance)
        throw db::Error(QStringLiteral("Le module de données n'est pas créé."));
    return theInstance->dataset(name);
}

TDataservice::TDataservice(QObject* parent) : QObject(parent)
{
    theInstance = this;
    createSharedDatasets();
    const DatabaseSettings settings = readSettings();
    if (!settings.problem.isEmpty()) {
        reportError(settings.problem);
        return;
    }
    DataModuleCreate(databaseNameFor(settings.folder), settings.user, settings.password);
}

TDataservice::TDataservice(const QString& databaseName, QObject* parent) : QObject(parent)
{
    theInstance = this;
    createSharedDatasets();
    DataModuleCreate(databaseName);
}

TDataservice::~TDataservice()
{
    // Datasets release their statements before the connection goes; pending work is committed.
    datasets_.clear();
    numberQueries_.clear();
    try {
        mabase.close();
    } catch (const db::Error& e) {
        reportError(e);
    }
    if (theInstance == this)
        theInstance = nullptr;
}

// A failed connection is reported and start-up goes on; every later use of a dataset then says
// that the database is not open.
void TDataservice::DataModuleCreate(const QString& databaseName, const QString& user, const QString& password)
{
    try {
        numberQueries_.clear();
        mabase.close();
        mabase.open(databaseName, user, password);
        warnAboutBuiltInPassword(databaseName, password);
        Isociete().close();
        Isociete().open();
    } catch (const db::Error& e) {
        reportError(e);
    }
}

void TDataservice::createSharedDatasets()
{
    for (const SharedDatasetDecl& decl : declarations())
        datasets_[QString::fromLatin1(decl.name).toLower()] = makeDataset(decl);
}

std::unique_ptr<db::Dataset> TDataservice::makeDataset(const SharedDatasetDecl& decl)
{
    auto ds = std::make_unique<db::Dataset>(mabase, QString::fromLatin1(decl.name));
    ds->setSql(selectFor(decl));
    if (!decl.readOnly)
        ds->setUpdateTable(QString::fromLatin1(decl.table));
    if (decl.numbering != Numbering::None) {
        ds->addHandler(db::Dataset::Event::AfterInsert, [this, &decl](db::Dataset& d) { allocateNumber(d, decl); });
        ds->setRenumbering([this, &decl](db::Dataset& d) { return renumber(d, decl); });
    }
    if (!decl.readOnly) {
        auto rule = [this, &decl](db::Dataset& d) { commitAndRefresh(d, decl); };
        ds->addHandler(db::Dataset::Event::AfterPost, rule);
        ds->addHandler(db::Dataset::Event::AfterDelete, rule);
    }
    applyTableRules(*ds, *this);
    return ds;
}

std::unique_ptr<db::Dataset> TDataservice::ownDataset(const QString& name)
{
    for (const SharedDatasetDecl& decl : declarations())
        if (QString::fromLatin1(decl.name).compare(name, Qt::CaseInsensitive) == 0)
            return makeDataset(decl);
    throw db::Error(QStringLiteral("Jeu de données « %1 » inconnu.").arg(name));
}

db::Dataset& TDataservice::dataset(const QString& name) const
{
    const auto it = datasets_.find(name.toLower());
    if (it == datasets_.end())
        throw db::Error(QStringLiteral("Jeu de données « %1 » inconnu.").arg(name));
    return *it->second;
}

// Maximum plus one over the committed rows: table-wide, or over the lines of one header.
int TDataservice::nextNumber(const SharedDatasetDecl& decl, const QVariant& headerNumber)
{
    std::unique_ptr<db::Statement>& slot = numberQueries_[&decl];
    if (!slot) {
        const QString table = QString::fromLatin1(decl.table).toLower();
        const QString column = QString::fromLatin1(decl.numbered).toLower();
        QString sql = QStringLiteral("select max(%1) from %2").arg(column, table);
        if (decl.numbering == Numbering::PerHeader)
            sql += QStringLiteral(" where %1 = ?").arg(QString::fromLatin1(decl.headerColumn).toLower());
        slot = std::make_unique<db::Statement>(mabase, sql);
    }
    db::Statement& query = *slot;
    if (decl.numbering == Numbering::PerHeader)
        query.setParam(0, headerNumber);
    query.open();
    const QVariant max = query.next() ? query.value(0) : QVariant();
    query.closeCursor();
    return max.isNull() ? 1 : int(max.toDouble()) + 1;
}

int TDataservice::nextNumberAmong(const db::Dataset& ds, const SharedDatasetDecl& decl)
{
    const int column = ds.field(QString::fromLatin1(decl.numbered)).index();
    int max = 0;
    for (int row = 0; row < ds.rowCount(); ++row)
        if (row != ds.currentRow())
            max = std::max(max, ds.value(row, column).toInt());
    return max + 1;
}

void TDataservice::allocateNumber(db::Dataset& ds, const SharedDatasetDecl& decl)
{
    QVariant headerNumber;
    if (decl.numbering == Numbering::PerHeader) {
        db::Dataset& header = dataset(QString::fromLatin1(decl.header));
        const auto& headerDecl = *std::find_if(declarations().begin(), declarations().end(), [&](const auto& d) {
            return QString::fromLatin1(d.name) == QString::fromLatin1(decl.header);
        });
        headerNumber = header.isOpen() && header.currentRow() >= 0
                           ? header.field(QString::fromLatin1(headerDecl.numbered)).value()
                           : ds.param(0);
    }
    // A line dataset that has read all of its declared selection holds every line of its document:
    // their maximum needs no trip to the server. A line another workstation added meanwhile makes
    // the post take the next free number.
    const bool allLinesHere = decl.numbering == Numbering::PerHeader && !headerNumber.isNull() && !ds.canFetchMore()
                              && ds.sql() == selectFor(decl) && ds.param(0).toInt() == headerNumber.toInt();
    lastNumber_ = allLinesHere ? nextNumberAmong(ds, decl) : nextNumber(decl, headerNumber);
    allocated_[&ds] = lastNumber_;
    ds.field(QString::fromLatin1(decl.numbered)).setValue(lastNumber_);
    if (decl.numbering == Numbering::PerHeader)
        ds.field(QString::fromLatin1(decl.headerColumn)).setValue(headerNumber);
}

// Another workstation took the number this one gave the new row: the row takes the next free one.
// A number the user typed instead is his, and stays refused.
bool TDataservice::renumber(db::Dataset& ds, const SharedDatasetDecl& decl)
{
    db::Field& number = ds.field(QString::fromLatin1(decl.numbered));
    const auto given = allocated_.find(&ds);
    if (given == allocated_.end() || number.isNull() || number.asInteger() != given->second)
        return false;
    const QVariant headerNumber = decl.numbering == Numbering::PerHeader
                                      ? ds.field(QString::fromLatin1(decl.headerColumn)).value()
                                      : QVariant();
    lastNumber_ = std::max(nextNumber(decl, headerNumber), given->second + 1);
    given->second = lastNumber_;
    number.setValue(lastNumber_);
    return true;
}

// The row posted was read back by its post; a line's header shows the totals its lines changed.
void TDataservice::commitAndRefresh(db::Dataset&, const SharedDatasetDecl& decl)
{
    IBTransaction1.CommitRetaining();
    if (*decl.header) {
        db::Dataset& header = dataset(QString::fromLatin1(decl.header));
        if (header.isOpen())
            header.refresh();
    }
}
