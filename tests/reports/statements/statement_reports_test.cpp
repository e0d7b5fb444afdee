// The six reports of the clients' situation over the fixture, read back from the files written:
// the statement agrees with the balances whatever its start date, the due amounts, the filters of
// the balances and of the unpaid invoices, the VAT breakdown and the command line.
#include "client_fixture.h"
#include "command_run.h"
#include "readers.h"

#include "account_statement.h"
#include "client_balances.h"
#include "db/dataset.h"
#include "db/error.h"
#include "due_dates.h"
#include "outputs.h"
#include "report_commands.h"
#include "statement_commands.h"
#include "turnover.h"
#include "unpaid_invoices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Fixture for the report tests: each test gets its own database filled by addClientMovements and a
// temporary directory that holds the files the reports and commands write.
struct StatementReportTest : ::testing::Test {
    TestDatabase base;
    QTemporaryDir dir;
    void SetUp() override
    {
        addClientMovements(base);
        // Registers the report commands, which the command-line tests below then invoke by name.
        statements::registerReportCommands();
    }

    // Every call writes to the same r.pdf, replacing the previous report, and a failed write is
    // only recorded so the test goes on. Pages are joined with form feeds and the whole text
    // simplified, which turns every run of whitespace, page breaks included, into one space;
    // expected strings are therefore written single-spaced and may span printed lines.
    QString pdf(const reports::PageModel& pages)
    {
        const QString path = dir.filePath("r.pdf");
        QString why;
        EXPECT_TRUE(reports::writePdf(pages, path, &why)) << why.toStdString();
        // The font joins "ff" into one glyph, which pdftotext gives back as such.
        return pdfPages(path).join("\f").replace(QChar(0xFB00), "ff").simplified();
    }
    // Reference figures: runs SITUATIONCLIENT for the client and date and returns one named
    // output, VSOLDE, VENCOURS or VECHEANCE, from the row it yields.
    double situation(int client, const QDate& date, const char* output)
    {
        db::Dataset q(base.connection(), QStringLiteral("Test"));
        q.setSql("execute procedure SITUATIONCLIENT :VCLIENT, :VDATELE");
        q.setParam("VCLIENT", client);
        q.setParam("VDATELE", date);
        q.open();
        return q.value(QString::fromLatin1(output)).toDouble();
    }
    // One balances row as space-separated text in a fixed column order; a null value gives an
    // empty string, so a client with no ECHEANCE ends in a trailing space, as in '4 DELTA SOLDE 10
    // 0 10 0 '.
    static QString row(const reports::MemorySource& rows, int r)
    {
        QStringList values;
        for (const char* c : {"CLIENT", "IDENTITE", "DEBIT", "CREDIT", "SOLDE", "ENCOURS", "ECHEANCE"})
            values << rows.value(r, QString::fromLatin1(c)).toString();
        return values.join(' ');
    }
};

} // namespace

// The statement's closing balance is the client's balance at the period's end, whatever the start
// date: a credit note before the period is in the opening balance as one inside it is a line.
TEST_F(StatementReportTest, TheStatementClosesOnTheBalanceAtItsEndWhateverItsStart)
{
    // 725 is client 1's debits 2 225 less its credits 1 500 at 30 November.
    const double balance = situation(1, novemberLast, "VSOLDE");
    ASSERT_EQ(balance, 725);
    auto all = statements::clientBalances(base.connection(), {novemberLast, false});
    ASSERT_GE(all->rowCount(), 1);
    EXPECT_EQ(all->value(0, "CLIENT").toInt(), 1);
    EXPECT_EQ(all->value(0, "SOLDE").toDouble(), balance);

    // A movement dated on the start day is a line, not part of what is brought forward; an
    // instrument due on the start day is no longer brought forward as due.
    const struct {
        // Worked from the fixture for each start date du: from 21 October the balance brought
        // forward is 500 opening - 500 cash + 1 190 invoice - 100 credit note = 1 090; from 1
        // November the October cheque of 300 brings it to 790 and is still due; from 15 November
        // the invoice of 535 gives 1 325 and the work rises to 80 + 40 = 120.
        QDate du;
        const char* opening;
    } starts[] = {
        {{2026, 1, 1}, "Report Solde : Report Echéances : Report Encours: Date"},
        {{2026, 9, 16}, "Report Solde : 500.000 Report Echéances : Report Encours: Date"},
        {{2026, 10, 21}, "Report Solde : 1 090.000 Report Echéances : Report Encours: Date"},
        {novemberFirst, "Report Solde : 790.000 Report Echéances : 300.000 Report Encours: 80.000"},
        {{2026, 11, 10}, "Report Solde : 790.000 Report Echéances : 300.000 Report Encours: 80.000"},
        {{2026, 11, 15}, "Report Solde : 1 325.000 Report Echéances : Report Encours: 120.000"},
        {{2026, 11, 16}, "Report Solde : 1 325.000 Report Echéances : Report Encours: 120.000"},
    };
    // Every start must end on the same closing line: balance 725 and 400 still to fall due, the
    // STB cheque due in January.
    for (const auto& s : starts) {
        const QString text = pdf(statements::statementPages(base.connection(), {1, "ALPHA SERVICES", s.du, novemberLast}));
        SCOPED_TRACE(s.du.toString(Qt::ISODate).toStdString() + "\n" + text.toStdString());
        EXPECT_TRUE(text.contains(QString::fromUtf8(s.opening))) << s.opening;
        EXPECT_TRUE(text.contains("Solde : 725.000 Echéances : 400.000"));
    }

    // Running balance of the November statement: 790 + 535 = 1 325, then - 180 = 1 145, - 20 = 1
    // 125, - 400 = 725; the footer holds debit 535, credit 180 + 20 + 400 = 600 and work 40, and
    // Solde Réel 845 = 725 + 120 work not yet invoiced.
    const QString text = pdf(statements::statementPages(base.connection(), {1, "ALPHA SERVICES", novemberFirst, novemberLast}));
    for (const char* expected : {
             "Relevé de compte Client", "Du : 01/11/2026 Au : 30/11/2026", "Client : 1 ALPHA SERVICES",
             // The cheque received in October and due on 15 November is brought forward, not listed.
             "Report Solde : 790.000 Report Echéances : 300.000 Report Encours: 80.000",
             "10/11/2026 Fact.N°: 2 535.000 1 325.000", "12/11/2026 Encoursb.N°: 2 1 325.000 40.000",
             "20/11/2026 Règ.N°:3 Espèce CAISSE 180.000 1 145.000", "Règ.N°:3 Remise CAISSE 20.000 1 125.000",
             "Règ.N°:3 Chèque STB 2002 400.000 10/01/2027 725.000",
             "535.000 600.000 40.000 Solde : 725.000 Echéances : 400.000 Solde Réel : 845.000", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("BIAT")) << "dated before the period";

    // Before the client's first movement nothing is brought forward: the amounts print empty.
    const QString early = pdf(statements::statementPages(base.connection(), {1, "ALPHA SERVICES", {2026, 1, 1}, {2026, 9, 30}}));
    EXPECT_TRUE(early.contains("Report Solde : Report Echéances : Report Encours: Date")) << early.toStdString();
    // The opening balance is then a dated line of its own, 500 with a running balance of 500.
    EXPECT_TRUE(early.contains("15/09/2026 Report:1 Solde Initial 500.000 500.000")) << early.toStdString();
}

// Each client's row is SITUATIONCLIENT at that date; without "Solde Nul" only the clients whose
// balance, work and instruments not yet due add up to nothing are left out.
TEST_F(StatementReportTest, TheBalancesAreTheSituationOfEachClientAndLeaveOutOnlyWhatNetsToNothing)
{
    // Each row listed with the flag set, at dates before, inside and after November, must match
    // the procedure for that client and date on all three figures.
    for (const QDate date : {QDate(2026, 10, 31), QDate(2026, 11, 15), novemberLast, QDate(2026, 12, 31)}) {
        auto rows = statements::clientBalances(base.connection(), {date, true});
        for (int r = 0; r < rows->rowCount(); ++r) {
            const int client = rows->value(r, "CLIENT").toInt();
            const std::string at = row(*rows, r).toStdString() + " at " + date.toString().toStdString();
            EXPECT_DOUBLE_EQ(rows->value(r, "SOLDE").toDouble(), situation(client, date, "VSOLDE")) << at;
            EXPECT_DOUBLE_EQ(rows->value(r, "ENCOURS").toDouble(), situation(client, date, "VENCOURS")) << at;
            EXPECT_DOUBLE_EQ(rows->value(r, "ECHEANCE").toDouble(), situation(client, date, "VECHEANCE")) << at;
        }
    }

    auto listed = statements::clientBalances(base.connection(), {novemberLast, false});
    QStringList rows;
    for (int r = 0; r < listed->rowCount(); ++r)
        rows << row(*listed, r);
    // Client 3, all paid, is left out; client 2 nets to zero on 100 debit and 100 credit yet keeps
    // its 100 bill not yet due, so it stays. Clients 4 and 5 print no ECHEANCE, hence the trailing
    // space.
    EXPECT_EQ(rows, QStringList({"1 ALPHA SERVICES 2225 1500 725 120 400", "2 BETA CONSEIL 100 100 0 0 100",
                                 "4 DELTA SOLDE 10 0 10 0 ", "5 EPSILON REPORT 20 0 20 0 "}))
        << "client 2 nets to zero but its bill is not yet due; client 3 owes nothing";
    // With the flag set all five clients are listed, client 3 included.
    EXPECT_EQ(statements::clientBalances(base.connection(), {novemberLast, true})->rowCount(), 5);

    // Totals over clients 1, 2, 4 and 5: debit 2 225 + 100 + 10 + 20 = 2 355, credit 1 600,
    // balance 755, work 120, due 400 + 100 = 500, and Solde Réel 755 + 120 = 875.
    const QString text = pdf(statements::balancesPages(base.connection(), {novemberLast, false}));
    for (const char* expected : {"Etat des soldes Clients Situation au : 30/11/2026",
                                 "Code Nom /Raison Sociale Debit Credit Solde Encours N. Echu Solde Réel",
                                 "1 ALPHA SERVICES 2 225.000 1 500.000 725.000 120.000 400.000 845.000",
                                 "Totaux 2 355.000 1 600.000 755.000 120.000 500.000 875.000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(StatementReportTest, TheDueDatesListTheChequesAndBillsFallingDueInThePeriod)
{
    // The date printed as 'Situation du' in the header, separate from the period itself.
    const QDate today(2026, 12, 1);
    // From 1 November to 31 January the three instruments with a due date come out, 300 + 100 +
    // 400 = 800; client 0 with an empty name lists every client.
    const QString all = pdf(statements::dueDatesPages(base.connection(), {novemberFirst, {2027, 1, 31}, 0, {}, today}));
    for (const char* expected : {"Echéances des Clients Situation du: 01/12/2026 Du: 01/11/2026 Au: 31/01/2027",
                                 "Echéance Nom Client Pièce Montant", "15/11/2026 ALPHA SERVICES BIAT 300.000",
                                 "31/12/2026 BETA CONSEIL UIB 100.000", "10/01/2027 ALPHA SERVICES STB 400.000",
                                 "Total 800.000"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains("CAISSE")) << "cash has no due date";

    // The instrument due on the period's first day is in it.
    for (const QDate du : {novemberFirst, QDate(2026, 11, 15)}) {
        // For client 1 up to 30 November only the BIAT cheque due on the 15th qualifies; the STB
        // cheque due in January falls outside the period.
        const QString one = pdf(statements::dueDatesPages(base.connection(), {du, novemberLast, 1, "ALPHA SERVICES", today}));
        for (const char* expected : {"Echéances Client Situation du: 01/12/2026", "Client: 1 ALPHA SERVICES",
                                     "Echéance Pièce Montant 15/11/2026 BIAT 300.000 Total 300.000"})
            EXPECT_TRUE(one.contains(QString::fromUtf8(expected))) << expected << "\n" << one.toStdString();
    }
}

// An opening balance on which nothing was settled is listed; one settled, or settled to within a
// millime, is not; months of a year break the list in number order.
TEST_F(StatementReportTest, TheUnpaidInvoicesLeaveOutWhatIsSettledAndBreakOnTheMonth)
{
    // The company row supplies the name printed at the head of the report.
    base.exec("insert into societe (sigle, societe) values ('TC', 'TALVO CONSEIL')");
    // Worked totals: 1 190 + 535 + 357 + 10 + 20 = 2 112 invoiced, 800 settled, 390 + 535 + 357 +
    // 30 = 1 312 left.
    const QString text = pdf(statements::unpaidInvoicesPages(base.connection(), {2026, 12, 1}));
    for (const char* expected : {
             "TALVO CONSEIL Etat des Factures Non Reglées Situation du: 01/12/2026",
             "N°Facture Date Code Nom ou Raison Sociale Total Facture Montant Reg. Reste Non Reg.",
             "Mois: 01/2026 Solde. In. 01/01/2026 4 DELTA SOLDE 10.000 0.000 10.000 "
             "Solde. In. 01/01/2026 5 EPSILON REPORT 20.000 0.000 20.000 Totaux du Mois: 30.000 0.000 30.000",
             "Mois: 10/2026 1 05/10/2026 1 ALPHA SERVICES 1 190.000 800.000 390.000",
             "Mois: 11/2026 2 10/11/2026 1 ALPHA SERVICES 535.000 0.000 535.000",
             "Mois: 12/2026 3 15/12/2026 1 ALPHA SERVICES 357.000 0.000 357.000",
             "Totaux 2 112.000 800.000 1 312.000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // ALPHA's payments, allocated to nothing, cover its opening balance; DELTA's is paid by nothing.
    for (const char* absent : {"BETA", "GAMMA", "Solde. In. 15/09/2026"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
}

// A rate used only by lines of no amount gets no breakdown line; the spreadsheet holds numbers.
TEST_F(StatementReportTest, TheTurnoverBreaksTheVatDownByRateAndExportsNumbers)
{
    // A discounted line counts for what is left after its discount: 2 x 100.000 less 10 %.
    base.exec("insert into clifacture (nfacture, ntype, datele, client, identite, timbre) "
              "values (6, 1, '2027-02-10', 2, 'BETA CONSEIL', 0)");
    // 2 x 100 = 200 less 10 % is a base of 180, and 19 % of 180 is 34.2.
    base.exec("insert into clifacturedetail (nfacture, lg, quantite, prix, remise, tva) values (6, 1, 2, 100, 10, 19)");
    const statements::Period november{novemberFirst, novemberLast};
    const struct {
        statements::Period period;
        // November lines: rate 0 on invoices 4 and 5, 100 + 50 = 150; rate 7 on 500 giving 35; the
        // 13 % line has quantity 0 and so gets no line.
        QStringList lines; // rate base vat
    } periods[] = {
        {november, {"0 150 0", "7 500 35"}},
        {{{2027, 2, 1}, {2027, 2, 28}}, {"19 180 34.2"}},
    };
    for (const auto& p : periods) {
        QStringList lines;
        // Values go through QString::arg's default formatting for doubles, so 34.2 and 150 appear
        // without trailing zeros.
        for (const auto& l : statements::vatBreakdown(base.connection(), p.period))
            lines << QStringLiteral("%1 %2 %3").arg(l.rate).arg(l.base).arg(l.vat);
        EXPECT_EQ(lines, p.lines) << p.period.du.toString(Qt::ISODate).toStdString();
    }

    const auto pages = statements::turnoverPages(base.connection(), november);
    // The same November figures on the report: base 150 + 500 = 650, VAT 35, total 685.
    const QString text = pdf(pages);
    for (const char* expected : {"Chiffre d'Affaire / Facture Du : 01/11/2026 Au : 30/11/2026",
                                 "N° Date Client Identité HTAXE Remise TVA Timbre Valeur TTC",
                                 "2 10/11/2026 1 ALPHA SERVICES 500.000 0.000 35.000 0.000 535.000",
                                 "Total Hors Taxe Total Remises Total TVA Total Timbre Total TTC",
                                 "650.000 0.000 35.000 0.000 685.000", "Base T.V.A. Taux Mt T.V.A.",
                                 "150.000 0.00 0.000 500.000 7.00 35.000 650.000 35.000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // No rate line for 13 %, the rate of the zero-quantity line.
    EXPECT_FALSE(text.contains("13.00")) << text.toStdString();

    const QString xlsx = dir.filePath("ca.xlsx");
    QString why;
    ASSERT_TRUE(reports::writeXlsx(pages, xlsx, &why)) << why.toStdString();
    const QStringList cells = xlsxCells(xlsx);
    // A value counts only if some cell's second tab-separated field is the numeric type 'n' and
    // its third field equals it as a number, so 535 written as text would not match.
    const auto number = [&](const QString& value) {
        for (const QString& c : cells) {
            const QStringList parts = c.split('\t');
            if (parts.size() >= 3 && parts[1] == "n" && parts[2].toDouble() == value.toDouble())
                return true;
        }
        return false;
    };
    for (const char* v : {"535", "685", "650", "35"})
        EXPECT_TRUE(number(QString::fromLatin1(v))) << v << "\n" << cells.join('\n').toStdString();
}

TEST_F(StatementReportTest, TheSixCommandsWriteTheirReportsAndRefuseWhatIsWrongInFrench)
{
    const QString out = dir.filePath("c.pdf");
    // Runs the report program with the database path first and --out last, hands back its error
    // output and returns its exit status.
    const auto run = [&](QStringList args, QString* err) {
        const ProgramRun r = runReport(QStringList{base.path()} + args + QStringList{"--out", out});
        *err = r.err;
        return r.status;
    };
    // One accepted run per command; dates are taken as dd/MM/yyyy and, for echeances-client, as
    // yyyy-MM-dd.
    const struct {
        QStringList args;
        const char* expected;
    } cases[] = {
        {{"releve-client", "--client", "1", "--from", "01/11/2026", "--to", "30/11/2026"}, "Solde Réel : 845.000"},
        {{"soldes-clients", "--to", "30/11/2026"}, "EPSILON REPORT"},
        {{"soldes-clients", "--to", "30/11/2026", "--zero"}, "GAMMA ETUDES"},
        {{"echeances-clients", "--from", "01/11/2026", "--to", "31/12/2026"}, "BETA CONSEIL UIB 100.000"},
        {{"echeances-client", "--client", "2", "--from", "2026-11-01", "--to", "2026-12-31"}, "Client: 2 BETA CONSEIL"},
        {{"factures-non-reglees"}, "Totaux 2 112.000"},
        {{"chiffre-affaire", "--from", "01/11/2026", "--to", "30/11/2026"}, "685.000"},
    };
    QString err;
    for (const auto& c : cases) {
        // Removed first so that a file left by the previous case cannot satisfy the check.
        QFile::remove(out);
        ASSERT_EQ(run(c.args, &err), 0) << err.toStdString();
        EXPECT_TRUE(pdfPages(out).join(' ').simplified().contains(QString::fromUtf8(c.expected)))
            << c.args.join(' ').toStdString() << ": " << c.expected;
    }
    // Without --zero the balances leave client 3 out, while the --zero case above listed it.
    EXPECT_FALSE(pdf(statements::balancesPages(base.connection(), {novemberLast, false})).contains("GAMMA"));

    // Removed so that each refusal below can be checked by the absence of the file.
    QFile::remove(out);
    const struct {
        QStringList args;
        const char* message;
    } refused[] = {
        {{"releve-client", "--from", "01/11/2026", "--to", "30/11/2026"}, "--client est obligatoire"},
        {{"releve-client", "--client", "99", "--from", "01/11/2026", "--to", "30/11/2026"}, "Client inconnu : 99"},
        {{"echeances-client", "--client", "X", "--from", "01/11/2026", "--to", "30/11/2026"}, "--client"},
        {{"chiffre-affaire", "--from", "31/02/2026", "--to", "30/11/2026"}, "date invalide pour --from : 31/02/2026"},
        {{"soldes-clients", "--zero"}, "--to est obligatoire"},
        {{"chiffre-affaire", "--from", "01/12/2026", "--to", "30/11/2026"},
         "la période est invalide : --from 01/12/2026 est après --to 30/11/2026."},
        {{"echeances-clients", "--from", "2026-12-31", "--to", "01/12/2026"}, "la période est invalide"},
    };
    for (const auto& c : refused) {
        // A refusal exits with 1, names the problem in the error output and writes no file; a
        // non-numeric client, 31 February and a period starting after its end are all refused.
        EXPECT_EQ(run(c.args, &err), 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << c.message << ": " << err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_TRUE(reports::reportUsage().contains("releve-client --client N --from DATE --to DATE --out FICHIER"))
        << reports::reportUsage().toStdString();
}

// A date the database cannot hold is refused by name before any query runs.
TEST_F(StatementReportTest, ADateTheDatabaseCannotHoldIsNamedInTheMessage)
{
    try {
        // A call that returns instead of throwing fails the test; the error must be of the
        // date-out-of-range kind and quote the date as dd/MM/yyyy.
        statements::turnoverPages(base.connection(), {novemberFirst, QDate(10000, 1, 1)});
        FAIL() << "accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::DateOutOfRange);
        EXPECT_TRUE(e.message().contains("01/01/10000")) << e.message().toStdString();
    }
}

// The program itself, as a user runs it: the statement as rich text, and a refusal in French.
TEST_F(StatementReportTest, TalvoAdminWritesTheStatementAndRefusesAnUnknownClient)
{
    const QString file = dir.filePath("releve.rtf");
    const auto run = [&](const QStringList& args, QString* err) {
        // Runs the admin program's report subcommand, with the database path before the arguments
        // and --out after them.
        const ProgramRun p = runAdmin(QStringList{"report", base.path()} + args + QStringList{"--out", file});
        *err = p.err;
        return p.status;
    };
    base.connection().close(); // the command opens the database on its own
    QString err;
    // An unknown client exits with 1 and leaves no file behind, before the valid run writes one.
    EXPECT_EQ(run({"releve-client", "--client", "99", "--from", "01/11/2026", "--to", "30/11/2026"}, &err), 1);
    EXPECT_TRUE(err.contains("Client inconnu : 99")) << err.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(run({"releve-client", "--client", "1", "--from", "01/11/2026", "--to", "30/11/2026"}, &err), 0)
        << err.toStdString();
    // The RTF is read back as plain text and simplified before the title and the closing balance
    // 725 are sought.
    const QString text = rtfText(file).simplified();
    EXPECT_TRUE(text.contains("Relevé de compte Client")) << text.toStdString();
    EXPECT_TRUE(text.contains("725.000")) << text.toStdString();
}
