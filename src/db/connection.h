#pragma once

#include <QString>
#include <memory>

namespace Firebird {
class IAttachment;
class ITransaction;
}

namespace db {

// The one connection of a workstation.
// A database name that is a plain path is opened by the engine inside the process; "host:path" or
// "host/port:path" goes to a Firebird server. Statements are prepared and executed in SQL dialect 1.
// Nothing holds the engine's oldest snapshot back for a session: reads go through a read-only
// read-committed transaction, which the engine does not count as active, and writes through a short
// read-committed transaction that commit() ends in full after each post. While a write transaction
// is open, reads go through it too, so that they see its changes. A write that finds a row locked by
// another workstation waits for it up to lockWaitSeconds, then is refused; reads never wait.
class Connection {
public:
    static constexpr const char* defaultUser = "SYSDBA";
    static constexpr const char* defaultPassword = "plumtrove";
    static constexpr int lockWaitSeconds = 5;

    Connection();
    ~Connection(); // commits what is pending, then detaches
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const QString& database, const QString& user = defaultUser,
              const QString& password = defaultPassword);
    void close();
    bool isOpen() const;
    QString databaseName() const { return database_; }
    // Changes at every attach: statements prepared on an earlier attachment are stale.
    int generation() const { return generation_; }

    // Commits the write transaction in full, if one is open; deferred while a unit of work is open.
    void commit();
    bool isWriting() const { return write_ != nullptr; }
    bool inUnitOfWork() const { return workDepth_ > 0; }

    // Runs one statement outside the working transaction and commits it: schema changes of the
    // database tool, which the program itself never makes.
    void executeAndCommit(const QString& sql);

    // Creates an empty dialect-1 UTF8 database and leaves this connection attached to it.
    // Forced writes off trades durability for speed: temporary databases only.
    void create(const QString& database, bool forcedWrites = true,
                const QString& user = defaultUser, const QString& password = defaultPassword);

    // Turns forced writes on or off for a database file (its owner only): a new database is filled
    // without them, which is many times faster, then made durable.
    static void setForcedWrites(const QString& database, bool on, const QString& user = defaultUser,
                                const QString& password = defaultPassword);

    // Removes a database; it must have no other attachment.
    static void dropDatabase(const QString& database, const QString& user = defaultUser,
                             const QString& password = defaultPassword);

    // For the statement layer.
    Firebird::IAttachment* attachment() const; // throws when not connected
    Firebird::ITransaction* transaction();      // to read with: the write transaction when open
    Firebird::ITransaction* writeTransaction(); // starts it on first use

private:
    enum class Mode { Attach, Create, SetForcedWrites };
    void attachOrCreate(Mode mode, const QString& database, const QString& user,
                        const QString& password, bool forcedWrites);

    friend class UnitOfWork;
    void beginWork();
    void endWork(bool keep);
    void rollback();
    Firebird::ITransaction* start(bool writing);

    QString database_;
    int generation_ = 0;
    Firebird::IAttachment* attachment_ = nullptr;
    Firebird::ITransaction* read_ = nullptr;
    Firebird::ITransaction* write_ = nullptr;
    int workDepth_ = 0;
    bool workFailed_ = false;
};

// Rows that belong together are committed together or not at all: while a unit is open, the
// commit after each post waits for it. Opening one commits what was pending before; leaving it
// without commit() (an error in the middle) rolls everything back since it opened. Units nest; the
// outermost commits.
class UnitOfWork {
public:
    explicit UnitOfWork(Connection& connection);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

} // namespace db
