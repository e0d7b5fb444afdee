// The database refuses an allocation that would settle a document beyond its total, whoever
// writes it: the screens read the unpaid amount before another workstation's allocation lands.
#include "db/error.h"
#include "schema_fixture.h"

namespace {

db::Error failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::Error& e) {
        return e;
    }
    return db::Error(QStringLiteral("(no error)"));
}

} // namespace

TEST_F(SchemaTest, AnAllocationNeverSettlesADocumentBeyondItsTotal)
{
    struct Case {
        const char* document; // makes document 1 with a total of 100
        const char* table;
        const char* key;
        const char* allocations;
        const char* number; // the allocation's column naming the document
    };
    const Case cases[] = {
        {"insert into clifacture (nfacture, htaxe, tva, timbre) values (1, 80, 19, 1)", "CLIFACTURE", "NFACTURE",
         "CLIENTREGFACT", "NFACTURE"},
        {"insert into encoursdetail (numero, quantite, prix) values (1, 4, 25)", "ENCOURSDETAIL", "NUMERO",
         "CLIENTREENCOURS", "NENCOURS"},
        {"insert into frsfacture (nfacture, ntype, htaxe, tva) values (1, 1, 81, 19)", "FRSFACTURE", "NFACTURE",
         "FRSREGFACT", "NFACTURE"},
    };
    const QString refusal = QStringLiteral("Ce règlement dépasse le total de la pièce");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allocations);
        exec(QString::fromLatin1(c.document));
        const auto regle = [&] {
            return number(QStringLiteral("select regle from %1 where %2 = 1").arg(QLatin1String(c.table), QLatin1String(c.key)));
        };
        ASSERT_NEAR(number(QStringLiteral("select total from %1 where %2 = 1").arg(QLatin1String(c.table), QLatin1String(c.key))),
                    100.0, millime);
        auto rows = table(QString::fromLatin1(c.allocations), "nreglement, lg");
        const auto allocate = [&](int lg, double amount) {
            rows->append();
            rows->setValue("NREGLEMENT", lg);
            rows->setValue("LG", lg);
            rows->setValue(QString::fromLatin1(c.number), 1);
            rows->setValue("IMPUTATION", amount);
            rows->post();
        };
        allocate(1, 60);
        // A millime beyond the total is refused, in French, and the row stays to be corrected.
        db::Error e = failureOf([&] { allocate(2, 40.001); });
        EXPECT_TRUE(e.message().startsWith(refusal)) << e.message().toStdString() << "\n" << e.detail().toStdString();
        EXPECT_NE(e.detail(), e.message());
        EXPECT_EQ(rows->state(), db::Dataset::State::Insert);
        rows->cancel();
        EXPECT_NEAR(regle(), 60.0, millime);
        allocate(2, 40.0004); // within half a millime: the rounding of the amounts
        EXPECT_NEAR(regle(), 100.0, millime);

        // Raising an allocation beyond the total is refused too; lowering it is not.
        ASSERT_TRUE(rows->locate("LG", 1));
        rows->edit();
        rows->setValue("IMPUTATION", 61.0);
        e = failureOf([&] { rows->post(); });
        EXPECT_TRUE(e.message().startsWith(refusal)) << e.message().toStdString();
        rows->cancel();
        rows->edit();
        rows->setValue("IMPUTATION", 50.0);
        rows->post();
        EXPECT_NEAR(regle(), 90.0, millime);
    }
}
