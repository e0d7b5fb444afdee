// The rules of premium receipts and cash sheets over the demonstration agency, through the
// program's datasets: a receipt's amount and year, the receipts a sheet is offered, attaching and
// freeing them (their mark taken off, the sheet's payment carried), and a deleted sheet.
#include "assurance_fixture.h"
#include "receipt_rules.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Fixture for the receipt and sheet rules. column() turns a query's v column into one string.
struct ReceiptSheetRulesTest : AssuranceTest {
    // Firebird's list() joins the values with a space, e.g. rows 5406 and 5408 give "5406 5408".
    QString column(const QString& sql) { return scalar("select list(v, ' ') from (" + sql + ")").toString(); }
};

} // namespace

TEST_F(ReceiptSheetRulesTest, AReceiptIsItsPremiumTaxesAndFeesAndTakesTheYearOfItsDate)
{
    db::Dataset& receipts = ds("ifacture");
    receipts.open();
    // A new row is appended, and post() stores it. NFACTURE is read after the post.
    receipts.append();
    receipts.setValue("CLIENT", 3);
    receipts.setValue("DATELE", QDate(2009, 3, 15));
    receipts.setValue("PRIMES", 100.0);
    receipts.setValue("TAXE", 10.0);
    receipts.setValue("FRAISQUITTANCE", 5.0);
    // A stamp of 1 makes the total 116 against htaxe 115 (100 + 10 + 5).
    receipts.setValue("TIMBRE", 1.0);
    receipts.post();
    const int number = receipts.field("NFACTURE").asInteger();
    // Both sides pass through the database's casts so that the doubles are formatted alike; spaces
    // are removed from both.
    EXPECT_EQ(scalar(QStringLiteral("select htaxe || '|' || total || '|' || exercice from clifacture where nfacture = %1")
                         .arg(number))
                  .toString()
                  .remove(' '),
              scalar("select cast(115 as double precision) || '|' || cast(116 as double precision) || '|2009' "
                     "from rdb$database")
                  .toString()
                  .remove(' '));
    // A year typed stays.
    receipts.edit();
    // A year set by hand overrides the one taken from DATELE.
    receipts.setValue("EXERCICE", 2010);
    receipts.post();
    EXPECT_EQ(scalar(QStringLiteral("select exercice from clifacture where nfacture = %1").arg(number)).toInt(), 2010);
}

TEST_F(ReceiptSheetRulesTest, AFamilyGivesItsLabelAsRiskOnlyWhenItExists)
{
    db::Connection& c = module.connection();
    EXPECT_EQ(familyRisk(c, QStringLiteral("AUTO")), std::optional<QString>(QStringLiteral("AUTOMOBILE")));
    // " IRD " with surrounding spaces still finds its label, while an unknown code and an empty
    // code both give nullopt.
    EXPECT_EQ(familyRisk(c, QStringLiteral(" IRD ")), std::optional<QString>(QStringLiteral("INCENDIE ET RISQUES DIVERS")));
    EXPECT_EQ(familyRisk(c, QStringLiteral("XYZ")), std::nullopt);
    EXPECT_EQ(familyRisk(c, QString()), std::nullopt);
}

TEST_F(ReceiptSheetRulesTest, ASheetIsOfferedTheReceiptsOfItsDatesThatAreOnNoSheet)
{
    // January's receipts 5401-5405 are on sheet 1; 5406-5410 are dated 19 to 31 January.
    const struct {
        // A null QDate stands for a missing bound.
        QDate du, au;
        const char* offered;
    } cases[] = {
        {{2026, 1, 19}, {2026, 1, 29}, "5406 5407 5408 5409"}, // both ends included
        {{2026, 1, 1}, {2026, 1, 15}, ""},                     // already on a sheet
        {{}, {2026, 1, 22}, "5406 5407"},                      // no lower bound
        {{2026, 1, 1}, {}, ""},                                // no end: nothing
        {{2026, 1, 20}, {2026, 3, 31}, "5407 5408 5409 5410 5521 5522"},
    };
    // The test owns this dataset, and offerReceipts fills it again for each case.
    auto offered = module.ownDataset(QStringLiteral("ifeuilledetail"));
    for (const auto& c : cases) {
        // Failures are labelled with the case's bounds; a null date prints as an empty string.
        SCOPED_TRACE(c.du.toString(Qt::ISODate).toStdString() + " " + c.au.toString(Qt::ISODate).toStdString());
        offerReceipts(*offered, c.du, c.au);
        QStringList numbers;
        // fetchAll makes rowCount count every row the query returns.
        offered->fetchAll();
        for (int r = 0; r < offered->rowCount(); ++r)
            numbers << offered->value(r, offered->field("NUMQUITTANCE").index()).toString();
        EXPECT_EQ(numbers.join(' '), QString::fromLatin1(c.offered));
    }
}

TEST_F(ReceiptSheetRulesTest, AttachingAndFreeingTakeTheMarkOffAndCarryTheSheetsPayment)
{
    // Sheet 2 is inserted with bordereau BRD-2 and a payment on 5 February.
    base.exec("insert into feuillecaisse (numero, du, au, numerobordereau, datepaiement) "
              "values (2, '2026-01-16', '2026-01-31', 'BRD-2', '2026-02-05')");
    auto offered = module.ownDataset(QStringLiteral("ifeuilledetail"));
    // Offers the receipts of 16 to 31 January that are on no sheet.
    offerReceipts(*offered, QDate(2026, 1, 16), QDate(2026, 1, 31));
    // Two marked (one of them 5406 twice, back to "O"), as the dialog's double-click stores them.
    for (int receipt : {5406, 5408, 5406, 5406}) {
        ASSERT_TRUE(offered->locate("NUMQUITTANCE", receipt));
        const bool marked = offered->field("SELECTION").asString() == "O";
        offered->edit();
        offered->setValue("SELECTION", marked ? "N" : "O");
        // post() writes SELECTION through to clifacture, as the query at 336 reads it there.
        offered->post();
    }
    EXPECT_EQ(column("select numquittance as v from clifacture where selection = 'O' order by 1"), "5406 5408");
    // Returns the number attached: 2.
    EXPECT_EQ(attachMarkedReceipts(*offered, 2), 2);
    // Attached receipts lose their mark and take the sheet's bordereau and the day of its payment
    // date, 5.
    EXPECT_EQ(column("select numquittance || ':' || coalesce(selection, '-') || ':' || numbordereaucompagnie || ':' || "
                     "extract(day from datepaiement) as v from clifacture where numerofeuille = 2 order by numquittance"),
              "5406:N:BRD-2:5 5408:N:BRD-2:5");
    // The sheet's total equals the sum of its receipts' totals, compared as formatted millimes.
    EXPECT_EQ(sheetReceiptsTotal(module.connection(), 2).format(),
              money::Millimes::fromAmount(scalar("select sum(total) from clifacture where numerofeuille = 2").toDouble()).format());

    // The sheet paid again through its dataset: its receipts follow.
    db::Dataset& sheets = ds("IFEUILLE");
    sheets.open();
    ASSERT_TRUE(sheets.locate("NUMERO", 2));
    sheets.edit();
    sheets.setValue("DATEPAIEMENT", QDate(2026, 2, 9));
    sheets.setValue("NUMEROBORDEREAU", "BRD-2B");
    // TOTALPAIEMENT is posted as null; the check at 356 reads 0 back.
    sheets.setValue("TOTALPAIEMENT", QVariant());
    sheets.post();
    // distinct yields a single value only if every receipt of the sheet carries the new bordereau
    // and day.
    EXPECT_EQ(column("select distinct numbordereaucompagnie || ':' || extract(day from datepaiement) as v "
                     "from clifacture where numerofeuille = 2"),
              "BRD-2B:9");
    EXPECT_EQ(scalar("select totalpaiement from feuillecaisse where numero = 2").toDouble(), 0.0) << "empty: 0";

    // Freed one by one or by deleting the sheet: no mark, no payment, the receipt still there.
    detachReceipt(module.connection(), scalar("select nfacture from clifacture where numquittance = 5406").toInt());
    EXPECT_EQ(column("select numquittance || ':' || selection || ':' || coalesce(numbordereaucompagnie, '-') as v "
                     "from clifacture where numquittance = 5406"),
              "5406:N:-");
    // Marks sheet 1's receipts so that the delete must clear the marks.
    base.exec("update clifacture set selection = 'O' where numerofeuille = 1");
    // Sheets are read again before sheet 1 is located.
    sheets.reopen();
    ASSERT_TRUE(sheets.locate("NUMERO", 1));
    sheets.remove();
    EXPECT_EQ(scalar("select count(*) from clifacture where numerofeuille = 1").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from clifacture where selection = 'O'").toInt(), 0);
    // All five receipts dated 1 to 15 January remain, now without a payment date.
    EXPECT_EQ(scalar("select count(*) from clifacture where datele between '2026-01-01' and '2026-01-15' "
                     "and datepaiement is null").toInt(), 5)
        << "the receipts of the deleted sheet, those of the closed 15th included";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
