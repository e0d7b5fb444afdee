// The transport note reports, written by the report command over the carrier's demonstration and
// read back from the PDF: each total against the database, and the client's statement of notes
// to invoice against the invoice the database computes from the same notes.
#include "command_run.h"
#include "db/statement.h"
#include "fleet_reports.h"
#include "format/mask.h"
#include "readers.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString march = QStringLiteral("datele between '2026-03-01' and '2026-03-31'");

struct TransportNoteReportsTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::DemoTransport};
    QTemporaryDir dir;

    void SetUp() override { fleet::registerFleetReports(); }

    // The report of March, its words on one line each apart.
    QString text(QStringList arguments)
    {
        const QString path = dir.filePath("report.pdf");
        arguments.prepend(base.path());
        arguments << "--from" << "01/03/2026" << "--to" << "31/03/2026" << "--out" << path;
        const ProgramRun r = runReport(arguments);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // The ligature the PDF reader makes of "ff" ("Chauffeur") back as two letters.
        return pdfPages(path).join('\f').replace(QChar(0xFB00), QStringLiteral("ff")).simplified();
    }

    double number(const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        return st.next() ? st.value(0).toDouble() : 0;
    }
    QStringList column(const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        QStringList values;
        while (st.next())
            values << st.value(0).toString().trimmed();
        return values;
    }

    // As the mask prints it, with an ordinary space between thousands as simplified() leaves it.
    static QString amount(double value)
    {
        return format::formatMask(value, QStringLiteral("# ##0.000")).replace(format::thousands, u' ');
    }

    // An invoice of the client billing these notes, its lines as the import writes them: the
    // database computes its totals and marks the notes.
    void invoice(int number, int client, const QString& notes)
    {
        base.exec(QStringLiteral("insert into clifacture (nfacture, ntype, datele, client, identite, exonore, timbre, "
                                 "regle) select %1, 1, '2026-04-01', client, identite, exonore, 0, 0 from client "
                                 "where client = %2")
                      .arg(number)
                      .arg(client));
        base.exec(QStringLiteral("insert into clifacturedetail (nfacture, lg, article, libelleservice, quantite, prix, "
                                 "remise, tva, tvareel, client, numbontransport, datebontransport) "
                                 "select %1, numero, codeservice, libelleservice, quantite, prix, remise, tvafacturee, "
                                 "tva, client, numero, datele from bontransport where %2")
                      .arg(number)
                      .arg(notes));
    }
};

} // namespace

// The demonstration holds what the reports must show: a discount, a quantity whose amount has
// to be rounded to the millime, both trucks, both drivers, a note on the period's last day; the
// notes numbered from 101 are those the carrier's invoices bill.
TEST_F(TransportNoteReportsTest, TheDemonstrationHoldsTheCasesTheReportsShow)
{
    EXPECT_EQ(number("select count(*) from bontransport where remise > 0 and " + march), 1);
    EXPECT_EQ(number("select count(*) from bontransport where quantite * prix <> htaxebrut and " + march), 2);
    EXPECT_EQ(number("select count(*) from bontransport where datele = '2026-03-31'"), 1);
    EXPECT_EQ(number("select count(*) from bontransport where nfacture is not null and numero < 101"), 0);
    EXPECT_GT(number("select count(*) from bontransport where nfacture is not null"), 0);
    EXPECT_EQ(column("select distinct matricule from bontransport where numero < 101 order by 1"),
              QStringList({"10254 TUNIS 215", "8452 TU 201"}));
    // What the notes bill is what an invoice line with their values bills.
    invoice(9001, 2, "client = 2 and " + march);
    EXPECT_EQ(number("select count(*) from bontransport b join clifacturedetail d on d.numbontransport = b.numero "
                     "where d.nfacture = 9001 and (abs(d.htaxe - b.htaxe) > 0.0001 or abs(d.mtva - b.mtva) > 0.0001)"),
              0);
}

// Every note of the period, the last day's included; the totals as the invoices will bill them,
// the discount off.
TEST_F(TransportNoteReportsTest, TheGlobalReportTotalsEveryNoteAsInvoiced)
{
    const QString all = text({"bons-transport"});
    EXPECT_TRUE(all.contains("Etat des Bons de Transport Du : 01/03/2026 Au : 31/03/2026")) << all.toStdString();
    EXPECT_TRUE(all.contains("Date Cmion Chauffeur Client Service Qté Prix Total")) << all.toStdString();
    EXPECT_TRUE(all.contains("31/03/2026")) << "the period's last day";
    EXPECT_FALSE(all.contains("02/04/2026")) << "April's note";
    EXPECT_EQ(all.count("CIMENTS DU SAHEL") + all.count("MONASTIR TEXTILE SA"),
              number("select count(*) from bontransport where " + march));
    const double ht = number("select sum(htaxe) from bontransport where " + march);
    const double vat = number("select sum(mtva) from bontransport where " + march);
    EXPECT_LT(ht, number("select sum(quantite * prix) from bontransport where " + march)) << "the discount is off";
    EXPECT_TRUE(all.contains("Total " + amount(ht))) << all.toStdString();
    EXPECT_TRUE(all.contains("TVA " + amount(vat))) << all.toStdString();
    EXPECT_TRUE(all.contains("Total TTC " + amount(ht + vat))) << all.toStdString();
    // The discounted line's total: 650 less 5 %.
    EXPECT_TRUE(all.contains("1.000 650.000 617.500")) << all.toStdString();
    // 12.345 t at 18.500: 228.3825, billed 228.383.
    EXPECT_TRUE(all.contains("12.345 18.500 228.383")) << all.toStdString();
}

// A client's notes with and without those already invoiced; the statement he is sent is the
// invoice made from it, to the millime.
TEST_F(TransportNoteReportsTest, AClientsNotesLeaveOutTheInvoicedOnesAndAddUpToTheirInvoice)
{
    invoice(9001, 1, "numero in (1, 3)");
    ASSERT_EQ(column("select numero from bontransport where nfacture = 9001 order by numero"), QStringList({"1", "3"}));
    const QString client = "client = 1 and " + march;

    const QString every = text({"bons-transport-client", "--client", "1"});
    EXPECT_TRUE(every.contains("Client: CIMENTS DU SAHEL")) << every.toStdString();
    EXPECT_FALSE(every.contains("MONASTIR")) << every.toStdString();
    EXPECT_TRUE(every.contains("Total HT " + amount(number("select sum(htaxe) from bontransport where " + client))))
        << every.toStdString();
    EXPECT_TRUE(every.contains("02/03/2026")) << "note 1, invoiced";

    const QString open = text({"bons-transport-client-non-factures", "--client", "1"});
    EXPECT_TRUE(open.contains("Etat des Bons de Transport non Facturés")) << open.toStdString();
    EXPECT_FALSE(open.contains("02/03/2026")) << "note 1, invoiced";
    EXPECT_FALSE(open.contains("05/03/2026")) << "note 3, invoiced";
    const QString rest = client + " and nfacture is null";
    EXPECT_TRUE(open.contains("Total HT " + amount(number("select sum(htaxe) from bontransport where " + rest))))
        << open.toStdString();

    const QString statement = text({"bons-a-facturer", "--client", "1"});
    EXPECT_TRUE(statement.contains("Bons de Transport Non Facturés")) << statement.toStdString();
    EXPECT_TRUE(statement.contains("Situation du: " + QDate::currentDate().toString("dd/MM/yyyy")))
        << statement.toStdString();
    EXPECT_TRUE(statement.contains("Client: 1 CIMENTS DU SAHEL")) << statement.toStdString();
    EXPECT_TRUE(statement.contains("Ordre N° Dossier N Date Désignation Service Qté P.U.HT TVA Total HT"))
        << statement.toStdString();
    QStringList orders;
    for (const QString& order : column("select ordredemission from bontransport where " + rest + " order by numero"))
        if (statement.contains(order))
            orders << order;
    EXPECT_EQ(orders.size(), number("select count(*) from bontransport where " + rest));
    EXPECT_FALSE(statement.contains("OM-2601")) << "invoiced";

    invoice(9002, 1, rest);
    const double ht = number("select htaxe from clifacture where nfacture = 9002");
    const double vat = number("select tva from clifacture where nfacture = 9002");
    EXPECT_GT(ht, 0);
    EXPECT_TRUE(statement.contains("TOTAL HT " + amount(ht))) << statement.toStdString();
    EXPECT_TRUE(statement.contains("Tva " + amount(vat))) << statement.toStdString();
    EXPECT_TRUE(statement.contains("Total TTC " + amount(ht + vat))) << statement.toStdString();
}

// A client exempt from VAT is billed none: neither are his notes.
TEST_F(TransportNoteReportsTest, AnExemptClientsNotesCarryNoVat)
{
    base.exec("update client set exonore = 1 where client = 2");
    const QString open = text({"bons-a-facturer", "--client", "2"});
    const double ht = number("select sum(htaxe) from bontransport where client = 2 and " + march);
    EXPECT_TRUE(open.contains("Tva 0.000")) << open.toStdString();
    EXPECT_TRUE(open.contains("Total TTC " + amount(ht))) << open.toStdString();
}

// The truck's 15-character registration whole; the driver's name and his pallet-truck bonuses.
TEST_F(TransportNoteReportsTest, OneTrucksAndOneDriversNotes)
{
    const QString truck = text({"bons-transport-camion", "--camion", "10254 TUNIS 215"});
    EXPECT_TRUE(truck.contains("Camion: 10254 TUNIS 215")) << truck.toStdString();
    EXPECT_TRUE(truck.contains("Date Client Chauffeur Service Qté Prix Total")) << truck.toStdString();
    EXPECT_FALSE(truck.contains("MOKHTAR JLASSI")) << "the other truck's driver";
    EXPECT_TRUE(truck.contains("Total HT " + amount(number(
                    "select sum(htaxe) from bontransport where matricule = '10254 TUNIS 215' and " + march))))
        << truck.toStdString();

    const QString driver = text({"bons-transport-chauffeur", "--chauffeur", "CH03"});
    EXPECT_TRUE(driver.contains("Chauffeur: HEDI TRABELSI")) << driver.toStdString();
    EXPECT_TRUE(driver.contains("Date Client Camion Service Qté Prix Total P.Transp.")) << driver.toStdString();
    const double bonuses = number("select sum(primetranspalette) from bontransport where chauffeur = 'CH03' and " + march);
    EXPECT_GT(bonuses, 0);
    EXPECT_TRUE(driver.contains("Total Primes Transpalette " + amount(bonuses))) << driver.toStdString();
    EXPECT_TRUE(driver.contains("Total HT " + amount(number(
                    "select sum(htaxe) from bontransport where chauffeur = 'CH03' and " + march))))
        << driver.toStdString();
}

TEST_F(TransportNoteReportsTest, AnUnknownPartyIsRefusedInFrench)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    for (const Case& c : {Case{{"bons-transport-camion", "--camion", "0000 TU 000"}, "camion inconnu : 0000 TU 000"},
                          Case{{"bons-transport-chauffeur", "--chauffeur", "ZZ"}, "chauffeur inconnu : ZZ"},
                          Case{{"bons-a-facturer", "--client", "77"}, "client inconnu : 77"}}) {
        QStringList all = {base.path()};
        all << c.arguments << "--from" << "01/03/2026" << "--to" << "31/03/2026" << "--out" << dir.filePath("x.pdf");
        const ProgramRun r = runReport(all);
        EXPECT_EQ(r.status, 1) << c.message.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}
