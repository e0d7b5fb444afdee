#pragma once

#include "dataset_names.h"
#include "db/connection.h"
#include "db/dataset.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>

namespace db {
class Statement;
}

// How a shared dataset numbers its new rows (maximum plus one, computed from committed rows).
enum class Numbering { None, TableWide, PerHeader };

// One shared dataset of the data module, declared as data.
struct SharedDatasetDecl {
    const char* name;
    const char* table;
    const char* where = "";        // with ":parameters" that the opening screen sets
    const char* order = "";
    const char* numbered = "";     // column filled by next-number allocation
    Numbering numbering = Numbering::None;
    const char* header = "";       // line datasets: the header dataset refreshed after them
    const char* headerColumn = ""; // line datasets: the column holding the header's number
    bool readOnly = false;
    bool procedure = false;        // a stored procedure read as one row of output parameters
};

// The program's writes, seen as the data module's component: committed in full after each post
// (or with the unit of work that is open).
class Transaction {
public:
    explicit Transaction(db::Connection& connection) : connection_(connection) {}
    void CommitRetaining() { connection_.commit(); }

private:
    db::Connection& connection_;
};

// The data module: the connection, its transactions and the shared datasets.
class TDataservice : public QObject {
    Q_OBJECT
    db::Connection mabase; // first built, last gone

public:
    // The table rules (table_rules.h) are those registered before it is created.
    // Reads the settings file of the working folder's parent and opens the database it names.
    // A failure is reported through the application's error handler; the module stays usable and
    // every later use of a dataset reports that the database is not open.
    explicit TDataservice(QObject* parent = nullptr);
    // Opens the given database instead (tests, the database tool).
    TDataservice(const QString& databaseName, QObject* parent);
    ~TDataservice() override;

    db::Connection& connection() { return mabase; }
    Transaction IBTransaction1{mabase};

    int lastAllocatedNumber() const { return lastNumber_; }

    db::Dataset& dataset(const QString& name) const; // throws for an unknown name
    // A dataset of its own over a shared dataset's declaration and rules, so that a picker or a
    // report reads without re-querying or moving the shared one under another screen.
    std::unique_ptr<db::Dataset> ownDataset(const QString& name);
    db::Dataset& Isociete() const { return dataset(ds::Isociete); }

    static const std::vector<SharedDatasetDecl>& declarations();
    static QString selectFor(const SharedDatasetDecl& decl);

    // The one instance (Dataservice in the screens' code); null before creation.
    static TDataservice* instance();
    // A shared dataset of the instance; throws when the data module is not created.
    static db::Dataset& shared(const QString& name);

private:
    void DataModuleCreate(const QString& databaseName, const QString& user = db::Connection::defaultUser,
                          const QString& password = db::Connection::defaultPassword);
    void createSharedDatasets();
    std::unique_ptr<db::Dataset> makeDataset(const SharedDatasetDecl& decl);
    int nextNumber(const SharedDatasetDecl& decl, const QVariant& headerNumber);
    static int nextNumberAmong(const db::Dataset& ds, const SharedDatasetDecl& decl); // over the rows it holds
    void allocateNumber(db::Dataset& ds, const SharedDatasetDecl& decl);
    bool renumber(db::Dataset& ds, const SharedDatasetDecl& decl);
    void commitAndRefresh(db::Dataset& ds, const SharedDatasetDecl& decl);

    std::map<QString, std::unique_ptr<db::Dataset>> datasets_; // by lower-case name
    std::map<const db::Dataset*, int> allocated_; // the number each dataset gave its new row
    std::map<const SharedDatasetDecl*, std::unique_ptr<db::Statement>> numberQueries_; // prepared once
    int lastNumber_ = 0;
};
