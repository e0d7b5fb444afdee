// The rules of a work-in-progress item over a real database: numbering and defaults, the client's
// exemption and withholding, the service copied only when its code is new or changed.
#include "encours_rules.h"
#include "screen_fixture.h"

#include "db/dataset.h"

#include <QDate>

namespace {

struct EncoursRulesTest : ScreenTest {
    db::Dataset& items = ds("iencours");
    db::Dataset& clients = ds("iclient");

    void SetUp() override
    {
        items.open();
        clients.open();
    }
    double stored(const char* column, int numero)
    {
        return scalar(QStringLiteral("select %1 from encoursdetail where numero = %2").arg(column).arg(numero)).toDouble();
    }
};

} // namespace

TEST_F(EncoursRulesTest, NewItemsTakeTheNextNumberTodayAndOneAndEmptyAmountsAreStoredAsZero)
{
    items.append();
    EXPECT_EQ(items.field("NUMERO").asInteger(), 6); // the demonstration holds items 1 to 5
    EXPECT_EQ(items.field("DATELE").asDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(items.field("QUANTITE").asDouble(), 1.0);
    items.setValue("CLIENT", 1);
    items.post();
    for (const char* column : {"REMISE", "REGLE", "TVA", "PRIX", "TVAREEL", "RETENUE"}) {
        EXPECT_FALSE(scalar(QStringLiteral("select %1 from encoursdetail where numero = 6").arg(column)).isNull()) << column;
        EXPECT_EQ(stored(column, 6), 0.0) << column;
    }
    EXPECT_EQ(stored("QUANTITE", 6), 1.0);

    // The amounts come back from the database after the post; the net is computed on the row.
    items.edit();
    items.setValue("PRIX", 100.0);
    items.setValue("TVA", 19.0);
    items.setValue("RETENUE", 3.0);
    items.post();
    EXPECT_DOUBLE_EQ(items.field("TOTAL").asDouble(), 119.0);
    EXPECT_DOUBLE_EQ(items.field("MTRETENUE").asDouble(), 3.57);
    EXPECT_NEAR(items.field("NETAPAYER").asDouble(), 115.43, 1e-9);

    base.exec("delete from encoursdetail");
    items.reopen();
    items.append();
    EXPECT_EQ(items.field("NUMERO").asInteger(), 1);
    items.cancel();
}

TEST_F(EncoursRulesTest, TheClientDecidesTheVatAndTheWithholdingOfTheCopiedService)
{
    const struct {
        int client;
        const char* retenueOn;
        int exonore;
        double tva, tvaReel, retenue;
    } cases[] = {
        {1, "1", 0, 19, 19, 3},  // an ordinary client
        {2, "1", 1, 0, 19, 3},   // exempt: no VAT, the service's own rate kept in TVAREEL
        {5, "0", 0, 19, 19, 0},  // no withholding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        items.append();
        ASSERT_TRUE(clients.locate("CLIENT", c.client));
        applyClient(items, pickedRow(clients, "CLIENT", "IDENTITE"));
        EXPECT_EQ(items.field("NOM").asString(), clients.field("IDENTITE").asString());
        EXPECT_EQ(items.field("MFISCAL").asString(), clients.field("MFISCAL").asString());
        EXPECT_EQ(items.field("RETENUEON").asString(), c.retenueOn);
        EXPECT_EQ(items.field("EXONORE").asInteger(), c.exonore);

        ServiceChoice choice(items);
        items.setValue("ARTICLE", "tenue-compta"); // the catalogue's code, in other letters
        EXPECT_EQ(choice.codeLeft(base.connection()), ServiceChoice::Outcome::Copied);
        EXPECT_DOUBLE_EQ(items.field("PRIX").asDouble(), 850.0);
        EXPECT_TRUE(items.field("DESIGNATION").asString().startsWith("Tenue de la comptabilité"));
        items.post();
        const int n = items.field("NUMERO").asInteger();
        EXPECT_EQ(stored("TVA", n), c.tva);
        EXPECT_EQ(stored("TVAREEL", n), c.tvaReel);
        EXPECT_EQ(stored("RETENUE", n), c.retenue);
    }
}

TEST_F(EncoursRulesTest, LeavingTheSameCodeKeepsWhatTheUserChangedAndANewCodeCopiesItsService)
{
    ASSERT_TRUE(items.locate("NUMERO", 1)); // AUDIT-INT at 600.000
    items.edit();
    ServiceChoice choice(items);
    items.setValue("PRIX", 555.0);
    items.setValue("DESIGNATION", "Mission spéciale");
    EXPECT_EQ(choice.codeLeft(base.connection()), ServiceChoice::Outcome::Unchanged);
    EXPECT_DOUBLE_EQ(items.field("PRIX").asDouble(), 555.0);
    EXPECT_EQ(items.field("DESIGNATION").asString(), "Mission spéciale");

    items.setValue("ARTICLE", "FORMATION");
    EXPECT_EQ(choice.codeLeft(base.connection()), ServiceChoice::Outcome::Copied);
    EXPECT_DOUBLE_EQ(items.field("PRIX").asDouble(), 450.0);
    EXPECT_DOUBLE_EQ(items.field("TVA").asDouble(), 7.0);
    items.setValue("PRIX", 400.0);
    EXPECT_EQ(choice.codeLeft(base.connection()), ServiceChoice::Outcome::Unchanged);
    EXPECT_DOUBLE_EQ(items.field("PRIX").asDouble(), 400.0);

    for (const char* code : {"INCONNU", ""}) {
        items.setValue("ARTICLE", code);
        EXPECT_EQ(choice.codeLeft(base.connection()), ServiceChoice::Outcome::NeedsCatalogue) << code;
        EXPECT_DOUBLE_EQ(items.field("PRIX").asDouble(), 400.0) << code;
    }
    items.setValue("ARTICLE", "FORMATION"); // back to the code last copied: nothing is copied again
    EXPECT_EQ(choice.codeLeft(base.connection()), ServiceChoice::Outcome::Unchanged);
    EXPECT_DOUBLE_EQ(items.field("PRIX").asDouble(), 400.0);
    items.post();
    EXPECT_EQ(stored("PRIX", 1), 400.0);
}

// Another workstation invoices the item while it is being edited here: posting the edit must not
// make it uninvoiced again, nor undo a payment made on it meanwhile.
TEST_F(EncoursRulesTest, AnEditNeverWritesBackTheInvoiceNumberOrThePayment)
{
    ASSERT_TRUE(items.locate("NUMERO", 2));
    items.edit();
    base.exec("insert into clifacture (nfacture, client, datele) values (900, 3, '2026-12-10')");
    base.exec("insert into clifacturedetail (nfacture, lg, quantite, prix, numeroencours) values (900, 1, 1, 1, 2)");
    base.exec("update encoursdetail set regle = 100, imputation = '-->' where numero = 2");
    EXPECT_EQ(scalar("select nfacture from encoursdetail where numero = 2").toInt(), 900);
    items.setValue("NUMERODOSSIER", "DOS-2026-045");
    items.post();
    EXPECT_EQ(scalar("select nfacture from encoursdetail where numero = 2").toInt(), 900);
    EXPECT_EQ(stored("REGLE", 2), 100.0);
    EXPECT_EQ(scalar("select numerodossier from encoursdetail where numero = 2").toString(), "DOS-2026-045");
}
