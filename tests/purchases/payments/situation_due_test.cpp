// The supplier's situation that the payment screen reads (SITUATIONFRS) against what the supplier
// reports read, and the two due-date reports written by the report command, read back by pdftotext.
#include "command_run.h"
#include "db/dataset.h"
#include "readers.h"
#include "report_commands.h"
#include "supplier_due_reports.h"
#include "supplier_reports.h"
#include "test_database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Situation {
    double solde, encours, echeance;
};

struct SupplierSituationTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    QTemporaryDir dir;

    Situation situation(int supplier, const QDate& date)
    {
        db::Dataset p(base.connection(), QStringLiteral("iSITUATIONFRS"));
        p.setSql(QStringLiteral("execute procedure SITUATIONFRS :VCLIENT, :VDATELE"));
        p.setParam(QStringLiteral("VCLIENT"), supplier);
        p.setParam(QStringLiteral("VDATELE"), date);
        p.open();
        return {p.value("VSOLDE").toDouble(), p.value("VENCOURS").toDouble(), p.value("VECHEANCE").toDouble()};
    }
    double scalar(const QString& sql)
    {
        db::Dataset q(base.connection(), QStringLiteral("q"));
        q.setSql(sql);
        q.open();
        return q.field(0).asDouble();
    }

    static ProgramRun command(const QStringList& args) { return runReport(args); }
};

} // namespace

// SFAX INFORMATIQUE: an opening balance of 480, an invoice of 17 November, and on 2 December a
// cheque of 1200 due 15 January and a bill of 800 due 28 February.
TEST_F(SupplierSituationTest, TheSituationAtADateCountsWhatTheReportsCount)
{
    const double invoice = scalar("select total from frsfacture where nfacture = 2");
    ASSERT_GT(invoice, 0);
    const struct {
        QDate date;
        double solde, encours, echeance;
    } cases[] = {
        {{2026, 12, 1}, -480 - invoice, 0, 0},          // before the payment
        {{2026, 12, 2}, 2000 - 480 - invoice, 1200, 800}, // given that day, both still to fall due
        {{2027, 1, 15}, 2000 - 480 - invoice, 0, 800},    // the cheque falls due that day
        {{2027, 3, 1}, 2000 - 480 - invoice, 0, 0},
        {{2025, 12, 31}, 0, 0, 0},                        // nothing yet, not null
    };
    for (const auto& c : cases) {
        const Situation s = situation(2, c.date);
        const std::string when = c.date.toString(Qt::ISODate).toStdString();
        EXPECT_NEAR(s.solde, c.solde, 0.0005) << when;
        EXPECT_NEAR(s.encours, c.encours, 0.0005) << when;
        EXPECT_NEAR(s.echeance, c.echeance, 0.0005) << when;
        // The statement starting the next day brings forward the same balance.
        const purchases::StatementOpening o =
            purchases::statementOpening(base.connection(), {2, {}, c.date.addDays(1), c.date.addDays(1)});
        EXPECT_NEAR(o.balance, s.solde, 0.0005) << when;
    }
    // The balances report's amount not yet due is the same figure.
    const auto balances = purchases::supplierBalances(base.connection(), {QDate(2026, 12, 13), true});
    int found = 0;
    for (int i = 0; i < balances->rowCount(); ++i) {
        if (balances->value(i, "FOURNIS").toInt() != 2)
            continue;
        ++found;
        EXPECT_NEAR(balances->value(i, "ECHEANCE").toDouble(), situation(2, QDate(2026, 12, 13)).echeance, 0.0005);
    }
    EXPECT_EQ(found, 1);

    // A credit note spent by a payment line is already counted as the credit note itself.
    base.exec("insert into frsregdetail (nreglement, lg, piece, nature, montant, remise, echeance) "
              "values (2, 3, 'AVOIR 7', 'Avoir', 100, 0, '2026-12-02')");
    EXPECT_NEAR(situation(2, QDate(2026, 12, 13)).solde, 2000 - 480 - invoice, 0.0005);
}

TEST_F(SupplierSituationTest, TheDueDateReportsListTheChequesAndBillsOfThePeriodWithTheirTotal)
{
    purchases::registerSupplierDueCommands();
    const QString all = dir.filePath("echeances.pdf");
    ProgramRun r = command({base.path(), "echeances-fournisseurs", "--from", "15/11/2026", "--to", "2027-01-15", "--out", all});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QString text = pdfPages(all).join(' ').simplified();
    EXPECT_TRUE(text.contains("Engagements envers les Fournisseurs")) << text.toStdString();
    EXPECT_TRUE(text.contains("Situation du: " + QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_TRUE(text.contains("Du: 15/11/2026 Au: 15/01/2027"));
    EXPECT_TRUE(text.contains("Echéance Nom Fournisseur Pièce Montant"));
    // Both ends of the period count; cash lines and the bill due later do not.
    EXPECT_TRUE(text.contains("15/11/2026 BUROTEC SOLDE FACTURE BT-2026/1187 500.000")) << text.toStdString();
    EXPECT_TRUE(text.contains("15/01/2027 SFAX INFORMATIQUE FACTURE SI-26-0342 1 200.000"));
    EXPECT_FALSE(text.contains("ACOMPTE"));
    EXPECT_FALSE(text.contains("800.000"));
    EXPECT_TRUE(text.contains("Total 1 700.000"));
    EXPECT_TRUE(text.contains("Page 1"));

    const QString one = dir.filePath("echeances-2.pdf");
    r = command({base.path(), "echeances-fournisseur", "--supplier", "2", "--from", "01/11/2026", "--to", "31/03/2027",
                 "--out", one});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    text = pdfPages(one).join(' ').simplified();
    EXPECT_TRUE(text.contains("Engagements Fournisseurs")) << text.toStdString();
    EXPECT_TRUE(text.contains("Fournisseur: 2 SFAX INFORMATIQUE"));
    EXPECT_TRUE(text.contains("Echéance Pièce Montant"));
    EXPECT_TRUE(text.contains("28/02/2027 FACTURE SI-26-0342 800.000"));
    EXPECT_FALSE(text.contains("BUROTEC"));
    EXPECT_TRUE(text.contains("Total 2 000.000"));

    const QString none = dir.filePath("none.pdf");
    r = command({base.path(), "echeances-fournisseur", "--supplier", "99", "--from", "01/11/2026", "--to", "31/03/2027",
                 "--out", none});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("fournisseur inconnu : 99")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(none));
    r = command({base.path(), "echeances-fournisseur", "--from", "01/11/2026", "--to", "31/03/2027", "--out", none});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("--supplier est obligatoire")) << r.err.toStdString();
}
