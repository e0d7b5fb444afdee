// The rules of a maintenance record over a real database: the previous record of the truck, the
// part line taken from a programme row or a product, and the serial numbers already fitted.
#include "columns.h"
#include "maintenance_rules.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace {

namespace l = col::entretiendetail;

// Inserts the catalogue product HUILE, three records (1 and 4 for truck A, 2 for truck B) and five
// part lines, whose serials are spread so that each serial-clash case below has a row to hit or
// miss.
struct MaintenanceRulesTest : ::testing::Test {
    TestDatabase base;
    void SetUp() override
    {
        for (const char* sql : {
                 "insert into produit_charge (code, designation, prix, tva, typecharge) values ('HUILE', 'HUILE', 12.3456, 19, 'ENTRETIEN')",
                 "insert into entretien (numero, camion, indexkm, nbheure, montant) values (1, 'A', 1000, 10, 0)",
                 "insert into entretien (numero, camion, indexkm, nbheure) values (2, 'B', 7000, 70)",
                 "insert into entretien (numero, camion, indexkm, nbheure) values (4, 'A', 3000, 30)",
                 "insert into entretiendetail (numero, lg, article, numeroserie, quantite, prix, tva) values (1, 1, 'PNEU', 'X1', 1, 5, 0)",
                 "insert into entretiendetail (numero, lg, article, numeroserie) values (4, 1, 'PNEU', 'X2')",
                 "insert into entretiendetail (numero, lg, article, numeroserie) values (4, 2, 'PNEU', 'X2')",
                 "insert into entretiendetail (numero, lg, article, numeroserie) values (4, 3, 'PNEU', '')",
                 "insert into entretiendetail (numero, lg, article, numeroserie) values (4, 4, null, 'Z')",
             })
            base.exec(QString::fromLatin1(sql));
    }
};

} // namespace

TEST_F(MaintenanceRulesTest, ThePreviousRecordIsTheTrucksLatestEarlierOne)
{
    // Record 1 is A's only record numbered below 3. Its amount is expected as 5, the value of its
    // one line (1 × 5 at 0 VAT), not the 0 inserted into montant.
    const auto p = maintenance::previousMaintenance(base.connection(), QStringLiteral("A"), 3);
    EXPECT_EQ(p.index, 1000);
    EXPECT_EQ(p.hours, 10);
    EXPECT_EQ(p.amount, 5);
    // Below 5, record 4 (index 3000) beats record 1; record 2 is skipped because it belongs to
    // truck B.
    EXPECT_EQ(maintenance::previousMaintenance(base.connection(), QStringLiteral("A"), 5).index, 3000);
    const auto first = maintenance::previousMaintenance(base.connection(), QStringLiteral("A"), 1);
    // With nothing earlier than record 1, index, hours and amount all come back as zero.
    EXPECT_EQ(first.index + first.hours + first.amount, 0);
}

TEST_F(MaintenanceRulesTest, ASerialAlreadyFittedIsFoundOnlyWithAnArticleAndASerial)
{
    struct Case {
        const char* article;
        const char* serial;
        int numero, lg;
        // Number of the record that already holds the serial.
        int clashWith; // 0: none
        // Whether that record is the one being edited, which selects the message.
        bool sameRecord;
    };
    // A clash needs the same article and a non-empty serial on some other line, whether in another
    // record or in this one. The line at (numero, lg) is never compared with itself.
    const Case cases[] = {
        {"PNEU", "X1", 4, 5, 1, false}, // fitted on another record
        {"PNEU", "X2", 4, 5, 4, true},  // twice on this one
        {"PNEU", "X2", 4, 2, 4, true},  // the other line of this record
        {"PNEU", "X1", 1, 1, 0, false}, // the line itself
        {"PNEU", "", 4, 5, 0, false},   // no serial: empty serials never clash
        {"", "Z", 4, 5, 0, false},      // no article
        {"FILTRE", "X1", 4, 5, 0, false},
    };
    for (const Case& c : cases) {
        const auto clash = maintenance::serialClash(base.connection(), QString::fromLatin1(c.article),
                                                    QString::fromLatin1(c.serial), c.numero, c.lg);
        SCOPED_TRACE(std::string(c.article) + "/" + c.serial);
        ASSERT_EQ(clash.has_value(), c.clashWith != 0);
        if (clash) {
            EXPECT_EQ(clash->numero, c.clashWith);
            EXPECT_EQ(clash->sameRecord, c.sameRecord);
        }
    }
    // An earlier record names its number; a clash inside the record asks the user to check for a
    // double entry.
    EXPECT_EQ((maintenance::SerialClash{7, false}.message()), "Cet article est déjà affecté dans le bon N° 7");
    EXPECT_EQ((maintenance::SerialClash{4, true}.message()), "Vérifier que vous n'avez pas déjà saisie ce numéro");
}

TEST_F(MaintenanceRulesTest, AProgrammeLineTakesItsNextChangeAndTheCataloguePriceCut)
{
    PickedRow programme;
    programme.values = {{"ARTICLE", "HUILE"}, {"LIBELLEARTICLE", "HUILE MOTEUR"}, {"DUREEJOUR", 180}, {"NBKM", 0}};
    // The day interval counts from the given date: 2026-03-01 plus 180 days is 2026-08-28. An NBKM
    // of 0 sets no next index.
    PickedRow line = maintenance::lineFromProgramme(base.connection(), programme, QDate(2026, 3, 1), 110000);
    EXPECT_EQ(line.code, "HUILE");
    EXPECT_EQ(line.value(l::DESIGNATION), "HUILE MOTEUR");
    EXPECT_EQ(line.value(l::DATEPROCHAINENTRETIEN).toDate(), QDate(2026, 8, 28));
    EXPECT_FALSE(line.values.contains(l::PROCHAINENTRETIENKM)) << "no km interval: no next index";
    // Price and VAT come from the catalogue row for HUILE, and the price is cut rather than
    // rounded: 12.3456 becomes 12.345, not 12.346.
    EXPECT_EQ(line.value(l::PRIX).toDouble(), 12.345);
    EXPECT_EQ(line.value(l::TVA).toDouble(), 19);

    // With no day interval and a 10000 km one, only the next index is set: 110000 + 10000 =
    // 120000.
    programme.values["DUREEJOUR"] = QVariant();
    programme.values["NBKM"] = 10000;
    line = maintenance::lineFromProgramme(base.connection(), programme, QDate(2026, 3, 1), 110000);
    EXPECT_FALSE(line.values.contains(l::DATEPROCHAINENTRETIEN));
    EXPECT_EQ(line.value(l::PROCHAINENTRETIENKM).toInt(), 120000);

    PickedRow product;
    // Prices with three decimals must come back exactly. This includes 1.005 and 2.675, whose
    // nearest doubles lie just below the written value.
    for (const double price : {1.005, 2.675, 12.3456}) {
        product.values = {{"CODE", "P"}, {"DESIGNATION", "D"}, {"PRIX", price}, {"TVA", 7}};
        const double cut = maintenance::lineFromProduct(product).value(l::PRIX).toDouble();
        EXPECT_EQ(cut, price == 12.3456 ? 12.345 : price) << price;
    }
}
