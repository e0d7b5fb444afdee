#pragma once

#include <QString>
#include <memory>

namespace Firebird {
class IAttachment;
class ITransaction;
}

namespace db {

// The one connection of a workstation and its one transaction.
// A database name that is a plain path is opened by the engine inside the process; "host:path" or
// "host/port:path" goes to a Firebird server. Statements are prepared and executed in SQL dialect 1.
// The transaction is read committed with record versions, never waits, starts with the first
// statement and is only ever committed with commit-retaining (fully when the connection closes).
class Connection {
public:
    static constexpr const char* defaultUser = "SYSDBA";
    static constexpr const char* defaultPassword = "plumtrove";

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

    void commitRetaining();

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

    // For the statement layer.
    Firebird::IAttachment* attachment() const; // throws when not connected
    Firebird::ITransaction* transaction();     // starts the transaction on first use

private:
    enum class Mode { Attach, Create, SetForcedWrites };
    void attachOrCreate(Mode mode, const QString& database, const QString& user,
                        const QString& password, bool forcedWrites);

    QString database_;
    int generation_ = 0;
    Firebird::IAttachment* attachment_ = nullptr;
    Firebird::ITransaction* transaction_ = nullptr;
};

} // namespace db
