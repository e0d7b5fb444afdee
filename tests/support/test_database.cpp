/*
 * Builds each kind of database once per test program in a static temporary folder. Each
 * TestDatabase then gets its own copy in its own folder, so that tests share no rows. The
 * connection is opened only when first asked for, and is closed before the folder is removed.
 */
#include "test_database.h"

#include "create_database.h"
#include "db/statement.h"

#include <QFile>
#include <map>
#include <stdexcept>

namespace {

QString templateFor(TestDatabase::Content content)
{
    // The static folder and map last until the program ends, so createDatabase runs at most once
    // for each Content value.
    static QTemporaryDir dir;
    static std::map<TestDatabase::Content, QString> made;
    auto it = made.find(content);
    if (it != made.end())
        return it->second;
    const auto [name, demo] = [content]() -> std::pair<const char*, QString> {
        switch (content) {
        case TestDatabase::Content::Demo: return {"demo.fdb", QStringLiteral("services")};
        case TestDatabase::Content::DemoTransport: return {"demo-transport.fdb", QStringLiteral("transport")};
        case TestDatabase::Content::DemoAssurance: return {"demo-assurance.fdb", QStringLiteral("assurance")};
        // Schema, and any other value, has an empty demo name, so no demonstration data is loaded.
        default: return {"schema.fdb", QString()};
        }
    }();
    const QString file = dir.filePath(QString::fromLatin1(name));
    CreateOptions options;
    options.schemaDir = defaultSchemaDir();
    if (!demo.isEmpty())
        options.demoDirs = demoDirs(demo);
    options.forcedWrites = false;
    createDatabase(file, options);
    made[content] = file;
    return file;
}

} // namespace

TestDatabase::TestDatabase(Content content)
{
    if (!folder_.isValid())
        throw std::runtime_error("no temporary folder");
    folderPath_ = folder_.path();
    path_ = folder_.filePath("talvoservice.GDB");
    if (!QFile::copy(templateFor(content), path_))
        throw std::runtime_error("cannot copy the template database");
    // The copy is made read-write for its owner, whatever permissions it took from the template.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

TestDatabase::~TestDatabase()
{
    // The connection is closed before folder_ deletes the database file.
    connection_.reset();
}

db::Connection& TestDatabase::connection()
{
    if (!connection_) {
        connection_ = std::make_unique<db::Connection>();
        connection_->open(path_);
    }
    return *connection_;
}

void TestDatabase::exec(const QString& sql)
{
    db::Statement st(connection(), sql);
    st.execute();
    // Committed at once, so that datasets opened afterwards see the fixture rows.
    connection().commit();
}
