// The dataset over a real embedded database: fetching, editing, refusals, values.
#include "db/connection.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/error.h"
#include "db/statement.h"
#include "test_database.h"

#include <gtest/gtest.h>

using db::Dataset;

namespace {

QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

struct DatasetTest : ::testing::Test {
    TestDatabase base;
    db::Connection& conn = base.connection();

    std::unique_ptr<Dataset> table(const QString& name, const QString& order)
    {
        auto ds = std::make_unique<Dataset>(conn, name.toLower());
        ds->setSql(QStringLiteral("select * from %1 order by %2").arg(name, order));
        ds->setUpdateTable(name);
        ds->open();
        return ds;
    }
};

} // namespace

TEST_F(DatasetTest, LargeListsArriveInChunks)
{
    base.exec("execute block as declare i integer = 1; begin while (i <= 2500) do begin "
              "insert into client (client, identite) values (:i, 'CLIENT ' || :i); i = i + 1; end end");
    auto ds = table("CLIENT", "client");
    EXPECT_EQ(ds->rowCount(), 1000);
    EXPECT_TRUE(ds->canFetchMore());

    db::DatasetModel model(*ds, {{"CLIENT", "Code"}, {"IDENTITE", "Identité"}});
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Identité");
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 2000);
    EXPECT_EQ(model.data(model.index(1999, 1)).toString(), "CLIENT 2000");

    ds->last();
    EXPECT_EQ(ds->rowCount(), 2500);
    EXPECT_FALSE(ds->canFetchMore());
    EXPECT_EQ(ds->field("CLIENT").asInteger(), 2500);
}

TEST_F(DatasetTest, RefusedPostKeepsTheRowBeingInsertedWithTheServerText)
{
    base.exec("insert into utilisateur (matricule, identite) values ('AD', 'ADMIN')");
    base.exec("insert into devise (devise, symbole) values ('TND', 'DT')");
    auto users = table("UTILISATEUR", "matricule");
    auto currencies = table("DEVISE", "devise");

    struct Case {
        Dataset* ds;
        std::function<void()> fill;
        const char* expected; // part of the message
    };
    const Case cases[] = {
        {users.get(), [&] { users->setValue("MATRICULE", "AD"); users->setValue("IDENTITE", "DOUBLE"); }, "PRIMARY"},
        {users.get(), [&] { users->setValue("MATRICULE", "  "); }, "Le champ « MATRICULE » doit être renseigné."},
        {currencies.get(), [&] { currencies->setValue("DEVISE", "EUR"); }, "SYMBOLE"},
    };
    for (const Case& c : cases) {
        c.ds->append();
        c.fill();
        const QString message = errorOf([&] { c.ds->post(); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
        EXPECT_EQ(c.ds->state(), Dataset::State::Insert);
        c.ds->cancel();
        EXPECT_EQ(c.ds->rowCount(), 1);
    }
    // Nothing reached the database.
    users->reopen();
    EXPECT_EQ(users->rowCount(), 1);
    EXPECT_EQ(users->value("IDENTITE").toString(), "ADMIN");
}

TEST_F(DatasetTest, TextsLongerThanTheColumnAreRefusedAndKeysChangeThroughTheOldValue)
{
    auto users = table("UTILISATEUR", "matricule");
    users->append();
    EXPECT_TRUE(errorOf([&] { users->setValue("MATRICULE", "ABC"); }).contains("MATRICULE"));
    EXPECT_TRUE(errorOf([&] { users->setValue("IDENTITE", QString(100, u'é')); }).contains("IDENTITE"));
    users->setValue("MATRICULE", "AB");
    users->setValue("IDENTITE", QString(80, u'é'));
    users->post();

    users->edit();
    users->setValue("MATRICULE", "CD");
    users->post();
    users->reopen();
    ASSERT_EQ(users->rowCount(), 1);
    EXPECT_EQ(users->value("MATRICULE").toString(), "CD");
    EXPECT_EQ(users->value("IDENTITE").toString(), QString(80, u'é'));

    users->remove();
    users->reopen();
    EXPECT_TRUE(users->isEmpty());
}

TEST_F(DatasetTest, BlobsDatesAndDateParametersRoundTrip)
{
    auto company = table("SOCIETE", "sigle");
    const QByteArray picture("\x89PNG\0\x01\x02", 7);
    company->append();
    company->setValue("SIGLE", "TALVO");
    company->setValue("ENTETE", picture);
    company->setValue("LIBELLERETENUE", QStringLiteral("Retenue à la source : « 1 % »"));
    company->setValue("TIMBRE", "1,000");
    company->post();
    company->reopen();
    EXPECT_EQ(company->value("ENTETE").toByteArray(), picture);
    EXPECT_EQ(company->value("LIBELLERETENUE").toString(), QStringLiteral("Retenue à la source : « 1 % »"));
    EXPECT_DOUBLE_EQ(company->field("TIMBRE").asDouble(), 1.0);
    EXPECT_EQ(company->field("TIMBRE").displayText(), "1.000");

    auto invoices = table("CLIFACTURE", "nfacture");
    invoices->append();
    invoices->setValue("NFACTURE", 7);
    invoices->setValue("DATELE", QDate(2026, 12, 31));
    invoices->post();
    db::Statement count(conn, "select count(*) from clifacture where datele = :jour");
    count.setParam("jour", QDate(2026, 12, 31));
    count.open();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 1);
    invoices->reopen();
    EXPECT_EQ(invoices->field("DATELE").asDate(), QDate(2026, 12, 31));
    EXPECT_EQ(invoices->value("DATELE").typeId(), QMetaType::QDate);
}

TEST_F(DatasetTest, LocateCalculatedFieldsAndProcedures)
{
    base.exec("insert into client (client, identite, ville) values (1, 'BEN SALAH', 'SFAX')");
    base.exec("insert into client (client, identite, ville) values (2, 'TRABELSI', 'TUNIS')");
    auto ds = std::make_unique<Dataset>(conn, "clients");
    ds->setSql("select * from client order by client");
    ds->setUpdateTable("CLIENT");
    ds->addCalculatedField("LIBELLE", db::FieldType::String);
    ds->addHandler(Dataset::Event::CalcFields, [](Dataset& d) {
        d.setValue("LIBELLE", d.field("IDENTITE").asString() + " (" + d.field("VILLE").asString() + ")");
    });
    ds->open();
    EXPECT_EQ(ds->value(1, ds->field("LIBELLE").index()).toString(), "TRABELSI (TUNIS)");
    EXPECT_EQ(ds->currentRow(), 0);
    EXPECT_TRUE(ds->locate("IDENTITE", "  trabelsi "));
    EXPECT_EQ(ds->field("CLIENT").asInteger(), 2);
    EXPECT_TRUE(ds->locate("CLIENT", "1"));
    EXPECT_FALSE(ds->locate("IDENTITE", "INCONNU"));

    conn.executeAndCommit("create procedure DOUBLER (X double precision) returns (Y double precision, T varchar(10)) "
                          "as begin y = x * 2; t = 'fait'; end");
    Dataset proc(conn, "proc");
    proc.setSql("execute procedure DOUBLER :X");
    proc.setParam("X", 21.5);
    proc.open();
    ASSERT_EQ(proc.rowCount(), 1);
    EXPECT_DOUBLE_EQ(proc.field("Y").asDouble(), 43.0);
    EXPECT_EQ(proc.field("T").asString(), "fait");
}

TEST(DatasetWithoutDatabase, EveryUseReportsAnError)
{
    db::Connection closed;
    Dataset ds(closed, "iclient");
    ds.setSql("select * from client");
    EXPECT_TRUE(errorOf([&] { ds.open(); }).contains("n'est pas ouverte"));
    EXPECT_TRUE(errorOf([&] { ds.field("IDENTITE").asString(); }).contains("fermé"));
    EXPECT_TRUE(errorOf([&] { ds.append(); }).contains("fermé"));
}
