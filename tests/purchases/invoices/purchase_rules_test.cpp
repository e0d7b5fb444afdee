// The rules of ifrsfacture and ifrsfacturedetail through the data module's own datasets, over the
// demonstration database (suppliers 1 to 4, invoices 1 and 2, five products).
#include "purchase_rules.h"
#include "screen_fixture.h"

#include "db/dataset.h"
#include "db/error.h"

#include <QDate>

namespace {

struct PurchaseRulesTest : ScreenTest {
    db::Dataset& invoices = ds("ifrsfacture");
    db::Dataset& lines = ds("ifrsfacturedetail");

    void openLines(int invoice)
    {
        lines.close();
        lines.setParam(0, invoice);
        lines.open();
    }
};

} // namespace

// A new invoice is numbered after the last one, of type 1 and dated today, with the company's
// stamp duty; without lines its amounts stay 0 and its total is its stamp, also when its only line
// is deleted. A stamp changed by hand counts in the total.
TEST_F(PurchaseRulesTest, AnInvoiceStartsWithTheCompanysStampWhichCountsInItsTotal)
{
    invoices.open();
    invoices.append();
    EXPECT_EQ(invoices.field("NFACTURE").asInteger(), 3);
    EXPECT_EQ(invoices.field("NTYPE").asInteger(), 1);
    EXPECT_EQ(invoices.field("DATELE").value().toDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(invoices.field("TIMBRE").asDouble(), 1.0) << "the company's stamp duty";
    invoices.setValue("FOURNIS", 4);
    invoices.post();
    const auto totals = [&] {
        QStringList values;
        for (const char* column : {"htaxe", "tva", "timbre", "total"})
            values << scalar(QStringLiteral("select %1 from frsfacture where nfacture = 3").arg(column)).toString();
        return values.join('/');
    };
    EXPECT_EQ(totals(), "0/0/1/1") << "stored with 0, not empty";

    openLines(3);
    lines.append();
    lines.setValue("ARTICLE", "ENTETE");
    lines.setValue("QUANTITE", 2);
    lines.setValue("PRIX", 180);
    lines.setValue("TVA", 19);
    lines.post();
    EXPECT_DOUBLE_EQ(invoices.field("TOTAL").asDouble(), 429.4) << "the header is re-read after its line";
    invoices.edit();
    invoices.setValue("TIMBRE", 0.6);
    invoices.post();
    EXPECT_NEAR(scalar("select total from frsfacture where nfacture = 3").toDouble(), 429.0, 1e-9);
    EXPECT_NEAR(scalar("select sum(credit) from situation_fournis where fournis = 4 and typee = 2 and numero = 3").toDouble(),
                429.0, 1e-9) << "the supplier owes what the invoice totals";
    lines.remove();
    EXPECT_EQ(totals(), "0/0/0.6/0.6");
    EXPECT_DOUBLE_EQ(invoices.field("TOTAL").asDouble(), 0.6);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// Empty amounts are stored as 0; a line without its product is refused and never stored.
TEST_F(PurchaseRulesTest, EmptyAmountsAreStoredAsZeroAndALineWithoutArticleIsNotStored)
{
    invoices.open();
    ASSERT_TRUE(invoices.locate("NFACTURE", 2));
    openLines(2);
    lines.append();
    EXPECT_EQ(lines.field("LG").asInteger(), 2);
    lines.setValue("ARTICLE", "GASOIL");
    lines.post();
    for (const char* column : {"quantite", "prix", "remise", "tva"}) {
        const QVariant v = scalar(QStringLiteral("select %1 from frsfacturedetail where nfacture = 2 and lg = 2").arg(column));
        EXPECT_FALSE(v.isNull()) << column;
        EXPECT_DOUBLE_EQ(v.toDouble(), 0.0) << column;
    }

    for (const QVariant& article : {QVariant(), QVariant("   ")}) {
        lines.append();
        lines.setValue("ARTICLE", article);
        lines.setValue("QUANTITE", 5);
        try {
            lines.post();
            ADD_FAILURE() << "a line without article was posted";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Required);
        }
        lines.cancel();
    }
    EXPECT_EQ(scalar("select count(*) from frsfacturedetail where nfacture = 2").toInt(), 2);
}

// What the supplier payments write on the invoice (REGLE and the allocation mark) survives editing
// the invoice, posting it and posting one of its lines.
TEST_F(PurchaseRulesTest, ASupplierPaymentSurvivesEditingAndPostingTheInvoiceAndItsLines)
{
    invoices.open();
    ASSERT_TRUE(invoices.locate("NFACTURE", 1));
    invoices.edit();
    invoices.setValue("REFERENCE", "BT-2026/1200");
    base.exec("update frsfacture set regle = 300, imputation = '-->' where nfacture = 1"); // meanwhile
    invoices.post();
    openLines(1);
    lines.append();
    lines.setValue("ARTICLE", "PAP-A4");
    lines.setValue("QUANTITE", 1);
    lines.setValue("PRIX", 10);
    lines.post();
    invoices.edit();
    invoices.post();
    EXPECT_EQ(scalar("select reference from frsfacture where nfacture = 1").toString(), "BT-2026/1200");
    EXPECT_DOUBLE_EQ(scalar("select regle from frsfacture where nfacture = 1").toDouble(), 300.0);
    EXPECT_EQ(scalar("select imputation from frsfacture where nfacture = 1").toString(), "-->");
    // 40 x 11.5 less 5 % and 2 x 265 at 19 %, and 10.000 without VAT: 977.000 and 183.730.
    EXPECT_NEAR(scalar("select total from frsfacture where nfacture = 1").toDouble(), 1160.73, 1e-9);
    EXPECT_NEAR(scalar("select impaye from frsfacture where nfacture = 1").toDouble(), 860.73, 1e-9);
    EXPECT_DOUBLE_EQ(invoices.field("REGLE").asDouble(), 300.0) << "the screen shows the payment";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// A product is found by its code as typed, spaces and case aside; a chosen product brings its
// price cut (not rounded) to three decimals.
TEST_F(PurchaseRulesTest, ProductsAreFoundByCodeAndAChosenOneBringsItsPriceCutToThreeDecimals)
{
    db::Connection& c = module.connection();
    const std::optional<PurchasedProduct> found = findProduct(c, " toner-hp ");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code, "TONER-HP");
    EXPECT_FALSE(findProduct(c, ""));
    EXPECT_FALSE(findProduct(c, "TONER"));

    invoices.open();
    ASSERT_TRUE(invoices.locate("NFACTURE", 2));
    openLines(2);
    lines.append();
    applyChosenProduct(lines, {"ENTETE", "PAPIER A ENTETE", 19, 12.3456});
    EXPECT_DOUBLE_EQ(lines.field("PRIX").asDouble(), 12.345);
    lines.setValue("PRIX", QVariant());
    lines.setValue("ARTICLE", "pc-port ");
    applyTypedProduct(lines, *findProduct(c, lines.field("ARTICLE").asString()));
    EXPECT_EQ(lines.field("ARTICLE").asString(), "PC-PORT") << "as the stock matches it";
    EXPECT_EQ(lines.field("DESIGNATION").asString(), "ORDINATEUR PORTABLE 15 POUCES");
    EXPECT_TRUE(lines.field("PRIX").isNull()) << "nor does it bring a price";
    lines.cancel();
}
