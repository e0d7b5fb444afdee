// Totals that the database keeps on document headers while lines come and go.
#include "schema_fixture.h"

namespace {

// One invoice line as the tests type it. REMISE, TVA and RETENUE are percentages, and TVAREEL is
// the rate counted even when TVA is 0. For example, {3, 100, 10, 19, 19, 1} is 300 gross, 30 off
// and 270 net.
struct Line {
    double quantite, prix, remise, tva, tvareel, retenue;
};

// The amounts the header must hold once its lines are posted, each compared within millime.
struct InvoiceTotals {
    double remise, htaxe, tva, tvareel, baseretenue, mtretenue, total;
};

// A named scenario: the stamp duty put on the header, the lines posted in order as LG 1, 2 and so
// on, and the totals expected afterwards.
struct InvoiceCase {
    const char* what;
    double timbre;
    std::vector<Line> lines;
    InvoiceTotals out;
};

// First case traced: HTAXE 270, TVA 19% of 270 = 51.3, BASERETENUE 270 + 51.3 = 321.3, MTRETENUE
// 1% = 3.213, TOTAL 270 + 51.3 + 1 stamp = 322.3, so the withholding is not taken off TOTAL. In
// the third case only the 3% line forms the base: 1000 + 190 = 1190, and 3% of that is 35.7.
const InvoiceCase invoiceCases[] = {
    {"one line with discount, VAT and withholding", 1.0, {{3, 100, 10, 19, 19, 1}},
     {30.0, 270.0, 51.3, 51.3, 321.3, 3.213, 322.3}},
    {"exempt: no VAT, the VAT in suspension kept", 1.0, {{2, 100, 0, 0, 19, 1}},
     {0.0, 200.0, 0.0, 38.0, 200.0, 2.0, 201.0}},
    {"only lines with a rate make the withholding base", 1.0,
     {{1, 1000, 0, 19, 19, 3}, {2, 450, 0, 7, 7, 0}},
     {0.0, 1900.0, 253.0, 253.0, 1190.0, 35.7, 2154.0}},
    {"no stamp duty", 0.0, {{1, 250, 0, 19, 19, 0}},
     {0.0, 250.0, 47.5, 47.5, 0.0, 0.0, 297.5}},
    {"no lines: the stamp duty alone", 1.0, {}, {0, 0, 0, 0, 0, 0, 1.0}},
};

// Both datasets stay open for the whole test, so position and edit state carry from one helper
// call to the next.
struct InvoiceTest : SchemaTest {
    std::unique_ptr<db::Dataset> invoices = table("CLIFACTURE", "nfacture");
    std::unique_ptr<db::Dataset> lines = table("CLIFACTUREDETAIL", "nfacture, lg");

    void newInvoice(int n, double timbre)
    {
        invoices->append();
        invoices->setValue("NFACTURE", n);
        invoices->setValue("NTYPE", 1);
        // Each kept total starts at an explicit zero, and the line posts then move them.
        for (const char* column : {"REMISE", "HTAXE", "TVA", "REGLE", "TVAREEL", "BASERETENUE", "MTRETENUE"})
            invoices->setValue(column, 0);
        invoices->setValue("TIMBRE", timbre);
        invoices->post();
    }

    void addLine(int n, int lg, const Line& l)
    {
        lines->append();
        lines->setValue("NFACTURE", n);
        lines->setValue("LG", lg);
        lines->setValue("QUANTITE", l.quantite);
        lines->setValue("PRIX", l.prix);
        lines->setValue("REMISE", l.remise);
        lines->setValue("TVA", l.tva);
        lines->setValue("TVAREEL", l.tvareel);
        lines->setValue("RETENUE", l.retenue);
        lines->post();
    }

    // The invoice as a screen shows it after the commit-and-refresh of a line.
    db::Dataset& invoice(int n)
    {
        // A failed locate is reported but the test goes on, so the checks that follow read
        // whatever row is current.
        EXPECT_TRUE(invoices->locate("NFACTURE", n));
        // The line posts change the header in the database, not in this buffer, so without the
        // refresh the dataset would show the values it last posted.
        invoices->refresh();
        return *invoices;
    }

    void expectTotals(int n, const InvoiceTotals& t)
    {
        db::Dataset& f = invoice(n);
        EXPECT_NEAR(f.field("REMISE").asDouble(), t.remise, millime);
        EXPECT_NEAR(f.field("HTAXE").asDouble(), t.htaxe, millime);
        EXPECT_NEAR(f.field("TVA").asDouble(), t.tva, millime);
        EXPECT_NEAR(f.field("TVAREEL").asDouble(), t.tvareel, millime);
        EXPECT_NEAR(f.field("BASERETENUE").asDouble(), t.baseretenue, millime);
        EXPECT_NEAR(f.field("MTRETENUE").asDouble(), t.mtretenue, millime);
        EXPECT_NEAR(f.field("TOTAL").asDouble(), t.total, millime);
    }
};

} // namespace

TEST_F(InvoiceTest, TotalsFollowTheLines)
{
    // Invoices are numbered 1 to 5 in one database, so each case also shows that earlier invoices'
    // lines do not leak in.
    int n = 0;
    for (const InvoiceCase& c : invoiceCases) {
        SCOPED_TRACE(c.what);
        newInvoice(++n, c.timbre);
        int lg = 0;
        for (const Line& l : c.lines)
            addLine(n, ++lg, l);
        expectTotals(n, c.out);

        // The gross total and the net to pay that the printed invoice shows.
        db::Dataset& f = invoice(n);
        double gross = 0;
        for (const Line& l : c.lines)
            gross += l.quantite * l.prix;
        // HTAXE is net of discount, so adding REMISE back gives the gross: 270 + 30 = 300 in the
        // first case.
        EXPECT_NEAR(f.field("HTAXE").asDouble() + f.field("REMISE").asDouble(), gross, millime);
        // TOTAL keeps the withholding in, so the printed net to pay is TOTAL less MTRETENUE, for
        // example 322.3 - 3.213 = 319.087.
        EXPECT_NEAR(f.field("TOTAL").asDouble() - f.field("MTRETENUE").asDouble(),
                    c.out.total - c.out.mtretenue, millime);
    }
}

TEST_F(InvoiceTest, ChangingAndDeletingLinesKeepsTheTotals)
{
    newInvoice(1, 1.0);
    addLine(1, 1, {3, 100, 10, 19, 19, 1});
    addLine(1, 2, {1, 50, 0, 19, 19, 0});
    expectTotals(1, {30.0, 320.0, 60.8, 60.8, 321.3, 3.213, 381.8});

    ASSERT_TRUE(lines->locate("LG", 2));
    lines->edit();
    lines->setValue("QUANTITE", 2);
    lines->post();
    expectTotals(1, {30.0, 370.0, 70.3, 70.3, 321.3, 3.213, 441.3});

    ASSERT_TRUE(lines->locate("LG", 1));
    lines->remove();
    expectTotals(1, {0.0, 100.0, 19.0, 19.0, 0.0, 0.0, 120.0});

    // After the remove, the cursor is brought back to the first row, which is the only one left.
    lines->first();
    lines->remove();
    // With no lines every total is zero, and TOTAL is the 1.0 stamp alone.
    expectTotals(1, {0, 0, 0, 0, 0, 0, 1.0});
}

TEST_F(InvoiceTest, LinesOfOtherInvoicesDoNotCount)
{
    newInvoice(1, 1.0);
    newInvoice(2, 1.0);
    addLine(1, 1, {1, 100, 0, 19, 19, 0});
    addLine(2, 1, {1, 300, 0, 19, 19, 0});
    expectTotals(1, {0, 100.0, 19.0, 19.0, 0, 0, 120.0});

    // A line moved to another invoice leaves the first one's totals.
    ASSERT_TRUE(lines->locate("NFACTURE", 1));
    lines->edit();
    lines->setValue("NFACTURE", 2);
    // LG changes too, so the moved line does not take the pair (2, 1) already held by invoice 2's
    // own line.
    lines->setValue("LG", 2);
    lines->post();
    expectTotals(1, {0, 0, 0, 0, 0, 0, 1.0});
    // Invoice 2 now holds 300 + 100, so TVA is 76 and TOTAL is 400 + 76 + 1 = 477.
    expectTotals(2, {0, 400.0, 76.0, 76.0, 0, 0, 477.0});
}

// The invoice screen posts its header with the totals it read before the lines changed.
TEST_F(InvoiceTest, AStaleHeaderDoesNotOverwriteTheTotals)
{
    newInvoice(1, 1.0);
    db::Dataset& f = invoice(1);
    // The edit opens before the line is posted, so the header buffer still holds the zero totals
    // that newInvoice set.
    f.edit(); // the header on screen, before the lines
    addLine(1, 1, {3, 100, 10, 19, 19, 1});
    f.setValue("TIMBRE", 0.6);
    f.post();
    // The stale zeros do not replace the line totals, yet the new stamp applies: 270 + 51.3 + 0.6
    // = 321.9.
    expectTotals(1, {30.0, 270.0, 51.3, 51.3, 321.3, 3.213, 321.9});
}

// Premium receipts have no lines: the program sets HTAXE itself.
TEST_F(InvoiceTest, AReceiptKeepsTheAmountsTheProgramSet)
{
    newInvoice(1, 1.0);
    db::Dataset& f = invoice(1);
    f.edit();
    f.setValue("PRIMES", 180.0);
    f.setValue("TAXE", 18.5);
    f.setValue("FRAISQUITTANCE", 1.5);
    // HTAXE equals PRIMES + TAXE + FRAISQUITTANCE (180 + 18.5 + 1.5). With no lines and no VAT,
    // TOTAL is 200 + 1 stamp = 201.
    f.setValue("HTAXE", 200.0);
    f.post();
    EXPECT_NEAR(invoice(1).field("TOTAL").asDouble(), 201.0, millime);

    f.edit();
    f.setValue("REGLE", 150.0);
    f.post();
    // With no lines to sum, the later header post keeps the HTAXE the program wrote.
    EXPECT_NEAR(invoice(1).field("HTAXE").asDouble(), 200.0, millime);
    // IMPAYE is TOTAL less REGLE: 201 - 150.
    EXPECT_NEAR(invoice(1).field("IMPAYE").asDouble(), 51.0, millime);
}

TEST_F(InvoiceTest, UnpaidIsTotalLessSettled)
{
    newInvoice(1, 1.0);
    addLine(1, 1, {1, 100, 0, 19, 19, 0});
    db::Dataset& f = invoice(1);
    EXPECT_NEAR(f.field("IMPAYE").asDouble(), 120.0, millime);
    f.edit();
    f.setValue("REGLE", 120.0);
    f.post();
    EXPECT_NEAR(invoice(1).field("IMPAYE").asDouble(), 0.0, millime);
    // A null REGLE counts as nothing settled, so IMPAYE goes back to the full 120.
    exec("update clifacture set regle = null where nfacture = 1");
    EXPECT_NEAR(invoice(1).field("IMPAYE").asDouble(), 120.0, millime);
}

// Credit notes and quotes keep REMISE, HTAXE, TVA and TVAREEL as invoices do.
class SalesDocumentTest : public SchemaTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SalesDocumentTest, TotalsFollowTheLines)
{
    const QString header = GetParam();
    // Any parameter other than CLIAVOIR uses the quote's line table.
    const QString detail = header == "CLIAVOIR" ? "CLIAVOIRDETAIL" : "CLIDEVISDETAIL";
    auto docs = table(header, "nfacture");
    docs->append();
    docs->setValue("NFACTURE", 7);
    docs->setValue("NTYPE", 1);
    docs->setValue("HTAXE", 0);
    docs->setValue("TIMBRE", 1.0);
    docs->post();

    auto lines = table(detail, "nfacture, lg");
    // The second line is exempt: with TVA 0 and TVAREEL 7 it adds 200 to HTAXE and 14 to TVAREEL
    // only.
    const Line rows[] = {{3, 100, 10, 19, 19, 0}, {2, 100, 0, 0, 7, 0}};
    int lg = 0;
    for (const Line& l : rows) {
        lines->append();
        lines->setValue("NFACTURE", 7);
        lines->setValue("LG", ++lg);
        lines->setValue("QUANTITE", l.quantite);
        lines->setValue("PRIX", l.prix);
        lines->setValue("REMISE", l.remise);
        lines->setValue("TVA", l.tva);
        lines->setValue("TVAREEL", l.tvareel);
        lines->post();
    }
    docs->refresh();
    EXPECT_NEAR(docs->field("REMISE").asDouble(), 30.0, millime);
    EXPECT_NEAR(docs->field("HTAXE").asDouble(), 470.0, millime);
    EXPECT_NEAR(docs->field("TVA").asDouble(), 51.3, millime);
    // TVAREEL is 51.3 + 14 = 65.3, while TOTAL uses TVA: 470 + 51.3 + 1 = 522.3.
    EXPECT_NEAR(docs->field("TVAREEL").asDouble(), 65.3, millime);
    EXPECT_NEAR(docs->field("TOTAL").asDouble(), 522.3, millime);

    // A stale header post, then the last lines go.
    docs->edit();
    docs->setValue("HTAXE", 1.0);
    docs->post();
    docs->refresh();
    // The posted HTAXE of 1 does not stick, and the value summed from the lines stays.
    EXPECT_NEAR(docs->field("HTAXE").asDouble(), 470.0, millime);
    // A delete through SQL rather than the dataset still reaches the header, leaving only the
    // stamp in TOTAL.
    exec("delete from " + detail);
    docs->refresh();
    EXPECT_NEAR(docs->field("HTAXE").asDouble(), 0.0, millime);
    EXPECT_NEAR(docs->field("TOTAL").asDouble(), 1.0, millime);
}

INSTANTIATE_TEST_SUITE_P(Documents, SalesDocumentTest, ::testing::Values("CLIAVOIR", "CLIENTDEVIS"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SchemaTest, PurchaseInvoiceTotals)
{
    auto invoices = table("FRSFACTURE", "nfacture");
    invoices->append();
    invoices->setValue("NFACTURE", 1);
    invoices->setValue("NTYPE", 1);
    invoices->setValue("HTAXE", 0);
    invoices->setValue("TVA", 0);
    invoices->setValue("TOTAL", 0);
    invoices->post();

    auto lines = table("FRSFACTUREDETAIL", "nfacture, lg");
    lines->append();
    lines->setValue("NFACTURE", 1);
    lines->setValue("LG", 1);
    lines->setValue("ARTICLE", "PAP-A4");
    lines->setValue("QUANTITE", 40);
    lines->setValue("PRIX", 11.5);
    lines->setValue("REMISE", 5);
    lines->setValue("TVA", 19);
    lines->post();
    invoices->refresh();
    // 40 × 11.5 = 460, less 5% = 437. TVA at 19% is 83.03, and TOTAL is 520.03 with no stamp
    // added.
    EXPECT_NEAR(invoices->field("HTAXE").asDouble(), 437.0, millime);
    EXPECT_NEAR(invoices->field("TVA").asDouble(), 83.03, millime);
    EXPECT_NEAR(invoices->field("TOTAL").asDouble(), 520.03, millime);
    EXPECT_NEAR(invoices->field("IMPAYE").asDouble(), 520.03, millime);

    // The screen recomputes TOTAL from what it shows; a stale view must not win.
    invoices->edit();
    // The zeros stand for a screen view taken before the line existed.
    invoices->setValue("HTAXE", 0);
    invoices->setValue("TOTAL", 0);
    invoices->post();
    invoices->refresh();
    EXPECT_NEAR(invoices->field("TOTAL").asDouble(), 520.03, millime);

    exec("update frsfacture set regle = 500 where nfacture = 1");
    invoices->refresh();
    // IMPAYE is 520.03 - 500.
    EXPECT_NEAR(invoices->field("IMPAYE").asDouble(), 20.03, millime);

    lines->remove();
    invoices->refresh();
    EXPECT_NEAR(invoices->field("TOTAL").asDouble(), 0.0, millime);
}

TEST_F(SchemaTest, PaymentTotalsFollowTheLines)
{
    // Each row gives the header table, the line table and the line's amount column, whose name
    // differs: MOTANT for clients, MONTANT for suppliers.
    const char* cases[][3] = {{"CLIENTREG", "CLIENTREGDETAIL", "MOTANT"},
                              {"FRSREG", "FRSREGDETAIL", "MONTANT"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c[0]);
        auto payments = table(c[0], "nreglement");
        payments->append();
        payments->setValue("NREGLEMENT", 1);
        // Only a header that has a CLIENT column gets one.
        if (payments->findField("CLIENT"))
            payments->setValue("CLIENT", 1);
        payments->setValue("TOTALREG", 0);
        payments->setValue("TOTALREMISE", 0);
        payments->post();

        auto lines = table(c[1], "nreglement, lg");
        const double amounts[][2] = {{500.0, 0.0}, {1250.75, 4.25}};
        int lg = 0;
        for (auto& a : amounts) {
            lines->append();
            lines->setValue("NREGLEMENT", 1);
            lines->setValue("LG", ++lg);
            lines->setValue("NATURE", "Chèque");
            lines->setValue(c[2], a[0]);
            lines->setValue("REMISE", a[1]);
            lines->post();
        }
        payments->refresh();
        // TOTALREG sums the amount column (500 + 1250.75) and TOTALREMISE sums the REMISE column
        // (0 + 4.25).
        EXPECT_NEAR(payments->field("TOTALREG").asDouble(), 1750.75, millime);
        EXPECT_NEAR(payments->field("TOTALREMISE").asDouble(), 4.25, millime);

        // A stale header, then a line goes.
        payments->edit();
        payments->setValue("TOTALREG", 0);
        payments->post();
        lines->first();
        // In the "nreglement, lg" order the first row is LG 1, the 500 line.
        lines->remove();
        payments->refresh();
        // The zero posted by the stale header is overridden, so TOTALREG is the remaining 1250.75
        // and the 4.25 remise stays.
        EXPECT_NEAR(payments->field("TOTALREG").asDouble(), 1250.75, millime);
        EXPECT_NEAR(payments->field("TOTALREMISE").asDouble(), 4.25, millime);
    }
}

TEST_F(SchemaTest, MaintenanceAmountIsThePartsTotal)
{
    exec("insert into entretien (numero, montant, mainoeuvre) values (1, 0, 80)");
    exec("insert into entretiendetail (numero, lg, quantite, prix, tva) values (1, 1, 4, 32.5, 19)");
    exec("insert into entretiendetail (numero, lg, quantite, prix, tva) values (1, 2, 1, 100, 0)");
    // MONTANT sums the lines with their VAT: 4 × 32.5 = 130 plus 19% is 154.7, plus 100 at 0%,
    // giving 254.7. The 80 of MAINOEUVRE is not part of it.
    EXPECT_NEAR(number("select montant from entretien where numero = 1"), 254.7, millime);
    exec("update entretien set montant = 0 where numero = 1");
    // The direct write of 0 does not stick, and the sum of the lines stays.
    EXPECT_NEAR(number("select montant from entretien where numero = 1"), 254.7, millime);
    exec("delete from entretiendetail where lg = 1");
    EXPECT_NEAR(number("select montant from entretien where numero = 1"), 100.0, millime);
}

// Opening balance, manual movements, and the payments that name the account.
TEST_F(SchemaTest, AccountBalance)
{
    exec("insert into compte (compte, libelle, report, type_compte) values ('ATLAS', 'BANQUE ATLAS', 1000, 'Banque')");
    exec("insert into compte (compte, libelle, report, type_compte) values ('CAISSE', 'CAISSE BUREAU', null, 'Espèce')");
    // SOLDE starts from REPORT, and a null REPORT counts as 0.
    EXPECT_NEAR(number("select solde from compte where compte = 'ATLAS'"), 1000.0, millime);
    EXPECT_NEAR(number("select solde from compte where compte = 'CAISSE'"), 0.0, millime);

    // Débit movements add to SOLDE and Crédit movements subtract from it.
    exec("insert into mvtdescomptes (num_mvt, typemvt, montant, compte) values (1, 'Débit', 200, 'ATLAS')");
    exec("insert into mvtdescomptes (num_mvt, typemvt, montant, compte) values (2, 'Crédit', 50.5, 'ATLAS')");
    exec("insert into mvtdescomptes (num_mvt, typemvt, montant, compte) values (3, 'Débit', 75, 'CAISSE')");
    // Payment lines belong to a payment, whose date places them in time.
    exec("insert into clientreg (nreglement, client, datele) values (1, 1, '2026-03-01')");
    exec("insert into frsreg (nreglement, fournis, datele) values (1, 1, '2026-03-02')");
    exec("insert into clientregdetail (nreglement, lg, nature, motant, compte) values (1, 1, 'Chèque', 300, 'BANQUE ATLAS')");
    // This 'Avoir' line names the bank too, yet the expected balance counts only the 300 cheque.
    exec("insert into clientregdetail (nreglement, lg, nature, motant, compte) values (1, 2, 'Avoir', 40, 'BANQUE ATLAS')");
    // A supplier payment line takes its amount out of the account.
    exec("insert into frsregdetail (nreglement, lg, nature, montant, compte, numerocompte) values (1, 1, 'Virement', 120, 'BANQUE ATLAS', 'ATLAS')");
    // 1000 + 200 - 50.5 + 300 - 120 = 1329.5. The client lines name the account only by its label
    // 'BANQUE ATLAS'.
    EXPECT_NEAR(number("select solde from compte where compte = 'ATLAS'"), 1000 + 200 - 50.5 + 300 - 120, millime);
    EXPECT_NEAR(number("select solde from compte where compte = 'CAISSE'"), 75.0, millime);
}
