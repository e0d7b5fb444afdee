// A database made before payment lines kept their account's code: the file that adds the code
// fills it from each line's label, and the account's movements then read the lines by code.
#include "create_database.h"
#include "db/connection.h"
#include "db/statement.h"
#include "sql_script.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the first column of the first row, or a null QVariant when the statement returns no row.
QVariant scalar(db::Connection& c, const QString& sql)
{
    db::Statement st(c, sql);
    st.open();
    const QVariant v = st.next() ? st.value(0) : QVariant();
    st.closeCursor();
    return v;
}

} // namespace

TEST(AccountCodeUpgrade, LinesWrittenBeforeTheCodeTakeItFromTheirLabel)
{
    const QString added = QStringLiteral("171_payment_line_account_code.sql");
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("schema"));
    QDir().mkpath(older);
    const QDir schema(defaultSchemaDir());
    for (const QString& name : schema.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        // File names sort in schema order, so copying only those before the upgrade script builds
        // the schema as it stood before it.
        if (name < added) {
            ASSERT_TRUE(QFile::copy(schema.filePath(name), older + u'/' + name));
        }
    }

    const QString file = dir.filePath(QStringLiteral("ancienne.fdb"));
    CreateOptions options;
    options.schemaDir = older;
    options.demoDirs = demoDirs();
    options.forcedWrites = false;
    // The older database is created from those scripts with the demonstration data.
    createDatabase(file, options);

    db::Connection c;
    c.open(file);
    // These lines name their account only in the label compte, 'CAISSE BUREAU', which the upgrade
    // must turn into the code CAISSE.
    c.executeAndCommit("insert into clientregdetail (nreglement, lg, nature, motant, compte) "
                       "values (1, 9, 'Espèce', 40, 'CAISSE BUREAU')");
    c.executeAndCommit("insert into frsreg (nreglement, fournis) values (900, 1)");
    c.executeAndCommit("insert into frsregdetail (nreglement, lg, nature, montant, compte) "
                       "values (900, 1, 'Virement', 15, 'CAISSE BUREAU')");
    // The balance of CAISSE before the upgrade, to be compared twice below.
    const double before = scalar(c, "select solde from compte where compte = 'CAISSE'").toDouble();

    QFile script(schema.filePath(added));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The upgrade script is applied one statement at a time, each committed.
    for (const QString& statement : splitSqlScript(QString::fromUtf8(script.readAll())))
        c.executeAndCommit(statement);

    EXPECT_EQ(scalar(c, "select numerocompte from clientregdetail where nreglement = 1 and lg = 9").toString(), "CAISSE");
    EXPECT_EQ(scalar(c, "select numerocompte from frsregdetail where nreglement = 900").toString(), "CAISSE");
    EXPECT_TRUE(scalar(c, "select numerocompte from clientregdetail where nreglement = 1 and lg = 1").isNull())
        << "a label that names no account gives no code";
    EXPECT_DOUBLE_EQ(scalar(c, "select solde from compte where compte = 'CAISSE'").toDouble(), before);
    // After the account's label is renamed, its balance is unchanged, because its movements read
    // the lines by code and not by label.
    c.executeAndCommit("update compte set libelle = 'CAISSE PRINCIPALE' where compte = 'CAISSE'");
    EXPECT_DOUBLE_EQ(scalar(c, "select solde from compte where compte = 'CAISSE'").toDouble(), before);
}
