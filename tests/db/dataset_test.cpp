// The dataset over a real embedded database: fetching, editing, refusals, values.
#include "db/connection.h"
#include "db/dataset.h"
#include "db/dataset_model.h"
#include "db/error.h"
#include "db/statement.h"
#include "test_database.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using db::Dataset;

namespace {

// Runs the action and returns the message of the db::Error it throws, or an empty string when it
// throws none, so a contains() check fails if the action succeeds; exceptions of other types are
// not caught here.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

// Returns the thrown db::Error itself so its kind, dataset and statement can be checked; when
// nothing is thrown it returns an Error built from an empty text, which the kind check that
// follows then compares like any other.
db::Error failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::Error& e) {
        return e;
    }
    return db::Error(QString());
}

// Each test gets its own TestDatabase; conn is bound from base during construction, which works
// only because base is declared before it.
struct DatasetTest : ::testing::Test {
    TestDatabase base;
    db::Connection& conn = base.connection();

    // Opens an editable dataset over one whole table sorted by the given column; the dataset is
    // named with the lowercase table name, the name Error::dataset() later reports, as the RowGone
    // test expects "client".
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
    // Fills 2500 clients numbered 1 to 2500 in one server-side loop, more than two chunks of 1000
    // rows.
    base.exec("execute block as declare i integer = 1; begin while (i <= 2500) do begin "
              "insert into client (client, identite) values (:i, 'CLIENT ' || :i); i = i + 1; end end");
    auto ds = table("CLIENT", "client");
    EXPECT_EQ(ds->rowCount(), 1000);
    EXPECT_TRUE(ds->canFetchMore());

    db::DatasetModel model(*ds, {{"CLIENT", "Code"}, {"IDENTITE", "Identité"}});
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Identité");
    // Opening brought the first 1000 rows; one fetchMore adds the next 1000, giving 2000, and
    // since rows follow client order, row 1999 holds client 2000.
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 2000);
    EXPECT_EQ(model.data(model.index(1999, 1)).toString(), "CLIENT 2000");

    // Moving to the last row fetches all that is left, 2000 + 500 = 2500, after which nothing more
    // can be fetched.
    ds->last();
    EXPECT_EQ(ds->rowCount(), 2500);
    EXPECT_FALSE(ds->canFetchMore());
    EXPECT_EQ(ds->field("CLIENT").asInteger(), 2500);
}

TEST_F(DatasetTest, RefusedPostKeepsTheRowBeingInsertedWithAFrenchMessageOfItsKind)
{
    base.exec("insert into utilisateur (matricule, identite) values ('AD', 'ADMIN')");
    base.exec("insert into devise (devise, symbole) values ('TND', 'DT')");
    auto users = table("UTILISATEUR", "matricule");
    auto currencies = table("DEVISE", "devise");

    // A display label replaces the column name in the Required message, as the third and fourth
    // cases show against the second, whose field has no label.
    currencies->field("SYMBOLE").setDisplayLabel("Symbole");

    struct Case {
        Dataset* ds;
        std::function<void()> fill;
        db::ErrorKind kind;
        const char* expected; // the message
    };
    // A duplicate key, a key of spaces only, a missing required value and a required value of
    // spaces only: blank text counts as missing.
    const Case cases[] = {
        {users.get(), [&] { users->setValue("MATRICULE", "AD"); users->setValue("IDENTITE", "DOUBLE"); },
         db::ErrorKind::DuplicateKey, "Ce code existe déjà."},
        {users.get(), [&] { users->setValue("MATRICULE", "  "); }, db::ErrorKind::Required,
         "Le champ « MATRICULE » doit être renseigné."},
        {currencies.get(), [&] { currencies->setValue("DEVISE", "EUR"); }, db::ErrorKind::Required,
         "Le champ « Symbole » doit être renseigné."},
        {currencies.get(), [&] { currencies->setValue("DEVISE", "EUR"); currencies->setValue("SYMBOLE", "   "); },
         db::ErrorKind::Required, "Le champ « Symbole » doit être renseigné."},
    };
    for (const Case& c : cases) {
        c.ds->append();
        c.fill();
        const db::Error e = failureOf([&] { c.ds->post(); });
        EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
        EXPECT_EQ(e.message(), QString::fromUtf8(c.expected));
        EXPECT_EQ(e.dataset(), c.ds->name());
        // A refused post keeps the row in Insert with what was typed; cancel then brings the list
        // back to its one stored row.
        EXPECT_EQ(c.ds->state(), Dataset::State::Insert);
        c.ds->cancel();
        EXPECT_EQ(c.ds->rowCount(), 1);
    }
    // Nothing reached the database.
    users->reopen();
    // The duplicate case tried to store DOUBLE under key AD; the stored row still reads ADMIN, so
    // nothing was overwritten.
    EXPECT_EQ(users->rowCount(), 1);
    EXPECT_EQ(users->value("IDENTITE").toString(), "ADMIN");
}

TEST_F(DatasetTest, TextsLongerThanTheColumnAreRefusedAndKeysChangeThroughTheOldValue)
{
    auto users = table("UTILISATEUR", "matricule");
    users->append();
    // Too long text is refused at setValue, before any post, with the field's name in the message:
    // MATRICULE takes AB but not ABC, IDENTITE takes 80 accented characters but not 100.
    EXPECT_TRUE(errorOf([&] { users->setValue("MATRICULE", "ABC"); }).contains("MATRICULE"));
    EXPECT_TRUE(errorOf([&] { users->setValue("IDENTITE", QString(100, u'é')); }).contains("IDENTITE"));
    users->setValue("MATRICULE", "AB");
    users->setValue("IDENTITE", QString(80, u'é'));
    users->post();

    // After changing the key and reopening there is one row, under CD, so the update reached the
    // stored row through its old key AB instead of adding a row.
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
    // The picture holds an embedded zero byte, so its length of 7 is given explicitly; reading
    // back all 7 bytes shows nothing is cut at the zero.
    const QByteArray picture("\x89PNG\0\x01\x02", 7);
    company->append();
    company->setValue("SIGLE", "TALVO");
    company->setValue("ENTETE", picture);
    company->setValue("LIBELLERETENUE", QStringLiteral("Retenue à la source : « 1 % »"));
    // TIMBRE is given as text with a comma as decimal separator; it reads back as 1.0 and displays
    // with a dot and three decimals.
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
    // A named date parameter must find the row whose date was set through the dataset: a count of
    // exactly 1.
    db::Statement count(conn, "select count(*) from clifacture where datele = :jour");
    count.setParam("jour", QDate(2026, 12, 31));
    count.open();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 1);
    invoices->reopen();
    EXPECT_EQ(invoices->field("DATELE").asDate(), QDate(2026, 12, 31));
    // The value read back has the QDate type, not a string or a timestamp.
    EXPECT_EQ(invoices->value("DATELE").typeId(), QMetaType::QDate);
}

TEST_F(DatasetTest, LocateCalculatedFieldsAndProcedures)
{
    base.exec("insert into client (client, identite, ville) values (1, 'BEN SALAH', 'SFAX')");
    base.exec("insert into client (client, identite, ville) values (2, 'TRABELSI', 'TUNIS')");
    auto ds = std::make_unique<Dataset>(conn, "clients");
    ds->setSql("select * from client order by client");
    ds->setUpdateTable("CLIENT");
    // LIBELLE exists only in the dataset; the CalcFields handler builds it from two real columns
    // of the row being computed.
    ds->addCalculatedField("LIBELLE", db::FieldType::String);
    ds->addHandler(Dataset::Event::CalcFields, [](Dataset& d) {
        d.setValue("LIBELLE", d.field("IDENTITE").asString() + " (" + d.field("VILLE").asString() + ")");
    });
    ds->open();
    // value(row, column) reads row 1 without moving the cursor, which stays on row 0, and that
    // row's calculated field is already filled.
    EXPECT_EQ(ds->value(1, ds->field("LIBELLE").index()).toString(), "TRABELSI (TUNIS)");
    EXPECT_EQ(ds->currentRow(), 0);
    // locate ignores case and surrounding spaces and moves to the match; the text "1" also matches
    // the integer CLIENT column, and no match returns false.
    EXPECT_TRUE(ds->locate("IDENTITE", "  trabelsi "));
    EXPECT_EQ(ds->field("CLIENT").asInteger(), 2);
    EXPECT_TRUE(ds->locate("CLIENT", "1"));
    EXPECT_FALSE(ds->locate("IDENTITE", "INCONNU"));

    conn.executeAndCommit("create procedure DOUBLER (X double precision) returns (Y double precision, T varchar(10)) "
                          "as begin y = x * 2; t = 'fait'; end");
    Dataset proc(conn, "proc");
    // An execute procedure statement yields its output parameters as one row read like columns:
    // 21.5 doubled gives 43.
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
    // With a closed connection, open reports the database as not open, while field access and
    // append on the never-opened dataset report it as closed.
    EXPECT_TRUE(errorOf([&] { ds.open(); }).contains("n'est pas ouverte"));
    EXPECT_TRUE(errorOf([&] { ds.field("IDENTITE").asString(); }).contains("fermé"));
    EXPECT_TRUE(errorOf([&] { ds.append(); }).contains("fermé"));
}

// Every column of a row written, changed and cleared to empty through the dataset, then read back
// from the database: none is left at its old value.
TEST_F(DatasetTest, EveryColumnIsWrittenChangedAndClearedToEmpty)
{
    // Builds a value per field and round that differs between rounds: n = index + 10 × round, so
    // in round 1 a field at index 3 gets 14, 13.25 or B13, and a blob gets three bytes of one
    // letter per round.
    auto valueFor = [](const db::Field& f, int round) -> QVariant {
        const int n = f.index() + round * 10;
        switch (f.type()) {
        case db::FieldType::Integer:
            return n + 1;
        case db::FieldType::Float:
            return n + 0.25;
        case db::FieldType::Date:
            // The day is 1 + index mod 28, so every date is valid whatever the month.
            return QDate(2024, 1 + round, 1 + f.index() % 28);
        case db::FieldType::Memo:
            return QStringLiteral("Mémo %1").arg(n);
        case db::FieldType::Blob:
            return QByteArray(3, char('a' + round));
        default: {
            const QString text = QStringLiteral("%1%2").arg(QChar(u'A' + round)).arg(n);
            // Text is cut to the column size so setValue does not refuse it as too long.
            return f.size() > 0 ? text.left(f.size()) : text;
        }
        }
    };
    for (const char* name : {"CLIENT", "CLIFACTURE", "ARTICLE"}) {
        SCOPED_TRACE(name);
        // Sorted by the first column; only fields that are not read-only are written.
        auto ds = table(QString::fromLatin1(name), QStringLiteral("1"));
        std::vector<db::Field*> writable;
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (!ds->field(i).isReadOnly())
                writable.push_back(&ds->field(i));
        ASSERT_GT(writable.size(), 3u);
        auto readBack = [&] {
            ds->reopen();
            EXPECT_EQ(ds->rowCount(), 1);
        };
        ds->append();
        for (db::Field* f : writable)
            f->setValue(valueFor(*f, 0));
        ds->post();
        // Round 1 changes every writable field, keys included, to round-1 values; round 2 clears
        // every non-key field to null while keys keep their round-1 values.
        for (int round = 1; round <= 2; ++round) {
            ds->edit();
            for (db::Field* f : writable)
                if (round == 1 || !f->isKey())
                    f->setValue(round == 1 ? valueFor(*f, 1) : QVariant());
            ds->post();
            readBack();
            for (db::Field* f : writable) {
                // Null for a non-key field after round 2, the round-1 value otherwise.
                const QVariant expected = round == 2 && !f->isKey() ? QVariant() : valueFor(*f, 1);
                const std::string column = f->name().toStdString();
                // Text is compared trimmed so padding of fixed-length columns does not count;
                // floats use a tolerance, dates and blobs their own types.
                if (expected.isNull())
                    EXPECT_TRUE(f->isNull()) << column;
                else if (f->type() == db::FieldType::Date)
                    EXPECT_EQ(f->asDate(), expected.toDate()) << column;
                else if (f->type() == db::FieldType::Float)
                    EXPECT_DOUBLE_EQ(f->asDouble(), expected.toDouble()) << column;
                else if (f->type() == db::FieldType::Blob)
                    EXPECT_EQ(f->value().toByteArray(), expected.toByteArray()) << column;
                else
                    EXPECT_EQ(f->value().toString().trimmed(), expected.toString()) << column;
            }
        }
    }
}

// An update or a delete that finds no row is refused; the delete's list no longer shows the row,
// and what follows a delete does not run. A refresh drops a row that is gone.
TEST_F(DatasetTest, AnUpdateOrDeleteThatFindsNoRowIsRefusedAndRefreshDropsTheRow)
{
    base.exec("insert into client (client, identite) values (1, 'UN')");
    base.exec("insert into client (client, identite) values (2, 'DEUX')");
    base.exec("insert into client (client, identite) values (3, 'TROIS')");
    auto clients = table("CLIENT", "client");
    int afterDelete = 0;
    // Counts AfterDelete calls, to show that a refused delete runs no handler.
    clients->addHandler(Dataset::Event::AfterDelete, [&](Dataset&) { ++afterDelete; });
    // Client 1, the current row, is edited and then renumbered to 10 elsewhere, so the update
    // through key 1 finds nothing.
    clients->edit();
    clients->setValue("IDENTITE", "MODIFIE");
    base.exec("update client set client = 10 where client = 1"); // renumbered elsewhere
    EXPECT_EQ(failureOf([&] { clients->post(); }).kind(), db::ErrorKind::RowGone);
    // The refused update stays in Edit; after cancel, refresh drops the vanished row, leaving 2
    // rows with DEUX current.
    EXPECT_EQ(clients->state(), Dataset::State::Edit);
    clients->cancel();
    clients->refresh();
    ASSERT_EQ(clients->rowCount(), 2);
    EXPECT_EQ(clients->value("IDENTITE").toString(), "DEUX");

    base.exec("delete from client where client = 2"); // deleted elsewhere
    // Client 2, now current, was deleted elsewhere: remove is refused as RowGone, yet the row
    // leaves the list, leaving client 3 current, and AfterDelete does not fire.
    const db::Error e = failureOf([&] { clients->remove(); });
    EXPECT_EQ(e.kind(), db::ErrorKind::RowGone);
    EXPECT_EQ(e.message(), "Cette ligne n'existe plus : un autre poste l'a supprimée ou a changé son code.");
    EXPECT_EQ(e.dataset(), "client");
    EXPECT_EQ(afterDelete, 0);
    ASSERT_EQ(clients->rowCount(), 1);
    EXPECT_EQ(clients->value("IDENTITE").toString(), "TROIS");
    clients->remove();
    EXPECT_EQ(afterDelete, 1);
    EXPECT_TRUE(clients->isEmpty());
}

// A number taken again and again, for longer than the renumbering may take: the user is asked to
// validate again, and the row stays being inserted.
TEST_F(DatasetTest, RenumberingGivesUpAfterSomeSecondsAndAsksToValidateAgain)
{
    base.exec("insert into client (client, identite) values (1, 'UN')");
    auto clients = table("CLIENT", "client");
    int tries = 0;
    clients->setRenumbering([&](Dataset&) { return ++tries > 0; }); // as if taken again each time
    clients->append();
    clients->setValue("CLIENT", 1);
    QElapsedTimer waited;
    waited.start();
    // Post keeps renumbering while the callback says the number is taken and gives up only after
    // renumberingSeconds: at least that long, under 3 seconds more, with more than five attempts.
    const db::Error e = failureOf([&] { clients->post(); });
    EXPECT_GE(waited.elapsed(), Dataset::renumberingSeconds * 1000);
    EXPECT_LT(waited.elapsed(), Dataset::renumberingSeconds * 1000 + 3000);
    EXPECT_GT(tries, 5);
    // The refusal is a DuplicateKey asking to validate again, and the row stays in Insert so
    // nothing typed is lost.
    EXPECT_EQ(e.kind(), db::ErrorKind::DuplicateKey);
    EXPECT_TRUE(e.message().endsWith("Validez à nouveau.")) << e.message().toStdString();
    EXPECT_EQ(clients->state(), Dataset::State::Insert);
}
