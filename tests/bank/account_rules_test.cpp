// Cheque books, movements and the agreement of statement, balances and COMPTE.SOLDE, over a real
// database through the program's own datasets.
#include "account_reports.h"
#include "account_rules.h"
#include "screen_fixture.h"

#include "db/dataset.h"
#include "db/error.h"

#include <QDate>

namespace {

// books is the program's own icarnetcheque dataset, taken from the fixture when it is built. The
// tests store books through it the way the screen does.
struct ChequeBookTest : ScreenTest {
    db::Dataset& books = ds("icarnetcheque");

    // Lists one ATLAS book's cheques through the screen's own filter. fetchAll loads every row
    // before counting. The numbers are compared as sorted strings, which matches numeric order
    // here because they have equal length.
    QStringList chequeNumbers(int book)
    {
        db::Dataset& cheques = ds("icheques");
        bank::showCheques(cheques, "ATLAS", book);
        cheques.fetchAll();
        QStringList numbers;
        for (int r = 0; r < cheques.rowCount(); ++r)
            numbers << cheques.value(r, cheques.field("NUMEROCHEQUE").index()).toString();
        numbers.sort();
        return numbers;
    }
    void newBook(const QVariant& debut, const QVariant& fin)
    {
        books.append();
        books.setValue("DEBUT", debut);
        books.setValue("FIN", fin);
        // postChequeBook stores the pending book and makes its cheques. It throws db::Error when a
        // rule refuses the book.
        bank::postChequeBook(books);
    }
};

} // namespace

TEST_F(ChequeBookTest, PostingABookMakesItsChequesAndARepostOnlyTheMissingOnes)
{
    // With the books opened for ATLAS, a new book takes that account, and posting fills today's
    // date.
    bank::openChequeBooks(books, "ATLAS");
    newBook("1200", "1204");
    const int book = books.value("NUMERO").toInt();
    EXPECT_EQ(books.value("COMPTE").toString(), "ATLAS");
    EXPECT_EQ(books.value("DATECARNET").toDate(), QDate::currentDate());
    EXPECT_EQ(chequeNumbers(book), (QStringList{"1200", "1201", "1202", "1203", "1204"}));

    // What was written on a cheque survives the repost.
    base.exec(QStringLiteral("update cheques set libelle = 'LOYER', montant = 10 where numerocheque = '1201'"));
    // Widening the range to 1206 adds only 1205 and 1206. Existing cheques such as 1201 keep what
    // was written on them.
    books.edit();
    books.setValue("FIN", "1206");
    bank::postChequeBook(books);
    EXPECT_EQ(chequeNumbers(book), (QStringList{"1200", "1201", "1202", "1203", "1204", "1205", "1206"}));
    EXPECT_EQ(scalar("select libelle from cheques where numerocheque = '1201'").toString(), "LOYER");

    // Narrowing deletes nothing.
    books.edit();
    // With FIN lowered to 1202, the count stays at seven because the cheques past the new end
    // remain.
    books.setValue("FIN", "1202");
    bank::postChequeBook(books);
    EXPECT_EQ(chequeNumbers(book).size(), 7);
}

TEST_F(ChequeBookTest, LeadingZerosAreDroppedAndAReversedRangeMakesNothing)
{
    bank::openChequeBooks(books, "ATLAS");
    // The bounds are read as integers, so 0001200 and 01202 give 1200 to 1202 with no leading
    // zeros.
    newBook("0001200", "01202");
    EXPECT_EQ(chequeNumbers(books.value("NUMERO").toInt()), (QStringList{"1200", "1201", "1202"}));
    // A start above the end stores the book but makes no cheque, and so do null bounds.
    newBook("1300", "1299");
    EXPECT_TRUE(chequeNumbers(books.value("NUMERO").toInt()).isEmpty());
    newBook(QVariant(), QVariant()); // numbers not known yet
    EXPECT_TRUE(chequeNumbers(books.value("NUMERO").toInt()).isEmpty());
}

TEST_F(ChequeBookTest, NumbersThatAreNotNumbersAreRefusedBeforeAnythingIsStored)
{
    bank::openChequeBooks(books, "ATLAS");
    const struct {
        const char* debut;
        const char* fin;
        const char* says;
    } cases[] = {{"12A0", "1204", "N°Début"}, {"1200", "12.5", "N°Fin"}, {"-3", "4", "N°Début"},
                 {"1", "9999999999", "N°Fin"}, {"1", "20000", "10000"}, {"1", "10001", "10000"}};
    // The cases are a letter, a decimal, a negative number, a number too large, and a range over
    // 10000 cheques. Each must be refused with the same text by chequeBookProblem and by the post.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debut);
        // The program's own check, which the database's only backs up.
        EXPECT_TRUE(bank::chequeBookProblem(c.debut, c.fin).contains(QString::fromUtf8(c.says)));
        books.append();
        books.setValue("DEBUT", c.debut);
        books.setValue("FIN", c.fin);
        try {
            bank::postChequeBook(books);
            ADD_FAILURE() << "accepted";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::RuleRefused);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
        // A refused post leaves the row in insert state. cancel drops it before the next case
        // appends.
        EXPECT_EQ(books.state(), db::Dataset::State::Insert);
        books.cancel();
    }
    // Not one book or cheque was stored for any of the six cases.
    EXPECT_EQ(scalar("select count(*) from carnetcheque").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from cheques").toInt(), 0);
    // The database refuses them too, whoever writes.
    EXPECT_THROW(base.exec("insert into carnetcheque (numero, compte, debut, fin) values (9, 'ATLAS', 'X', '3')"),
                 db::Error);
    EXPECT_THROW(base.exec("insert into carnetcheque (numero, compte, debut, fin) values (9, 'ATLAS', '1', '10001')"),
                 db::Error);

    // Ten thousand cheques is the largest book.
    newBook("1", "10000");
    // The limit is inclusive: 1 to 10000 gives exactly 10000 cheques.
    EXPECT_EQ(scalar("select count(*) from cheques").toInt(), 10000);
}

TEST_F(ChequeBookTest, AFilledBookCannotBeDeletedAnEmptyOneTakesItsCheques)
{
    bank::openChequeBooks(books, "ATLAS");
    // The two books hold 3 and 2 cheques, 5 in all. full is the second book, and giving its cheque
    // 21 a date makes it a used book.
    newBook("10", "12");
    newBook("20", "21");
    const int full = books.value("NUMERO").toInt();
    base.exec(QStringLiteral("update cheques set datecheque = '2026-12-01' where numerocarnet = %1 and numerocheque = '21'")
                  .arg(full));
    // reopen reads back the direct SQL change before the book is located.
    books.reopen();
    ASSERT_TRUE(books.locate("NUMERO", full));
    try {
        bank::deleteChequeBook(books);
        ADD_FAILURE() << "deleted";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::RuleRefused) << e.message().toStdString();
    }
    EXPECT_EQ(scalar("select count(*) from cheques").toInt(), 5);
    // The database refuses the delete as well when it is done directly.
    EXPECT_THROW(base.exec(QStringLiteral("delete from carnetcheque where numero = %1").arg(full)), db::Error);

    // full - 1 relies on consecutive book numbers and selects the first book. Deleting it removes
    // the book and its 3 cheques, leaving 1 book and 2 cheques.
    ASSERT_TRUE(books.locate("NUMERO", full - 1));
    bank::deleteChequeBook(books);
    EXPECT_EQ(scalar("select count(*) from carnetcheque").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from cheques").toInt(), 2);
}

TEST_F(ChequeBookTest, AMovementWithoutDueDateFallsDueOnItsOperationDate)
{
    db::Dataset& movements = ds("imvtcomptes");
    movements.open();
    // startMovement fills in a debit dated today. The movement is posted with no due date set.
    bank::startMovement(movements);
    EXPECT_EQ(movements.value("TYPEMVT").toString(), "Débit");
    EXPECT_EQ(movements.value("DATEMVT").toDate(), QDate::currentDate());
    movements.setValue("DATEMVT", QDate(2026, 10, 3));
    movements.setValue("COMPTE", "CAISSE");
    movements.setValue("MONTANT", 40.0);
    movements.post();
    const int n = movements.value("NUM_MVT").toInt();
    EXPECT_EQ(scalar(QStringLiteral("select echeance from mvtdescomptes where num_mvt = %1").arg(n)).toDate(),
              QDate(2026, 10, 3));
    // The account code given in COMPTE is stored in numerocompte as well.
    EXPECT_EQ(scalar(QStringLiteral("select numerocompte from mvtdescomptes where num_mvt = %1").arg(n)).toString(),
              "CAISSE");
}

TEST(AccountType, OnlyABankAccountKeepsChequeBooks)
{
    EXPECT_TRUE(bank::isBankAccount("Banque"));
    // Surrounding spaces are ignored, and only the exact type "Banque" counts.
    EXPECT_TRUE(bank::isBankAccount(" Banque  "));
    EXPECT_FALSE(bank::isBankAccount("Espèce"));
    EXPECT_FALSE(bank::isBankAccount("Autre"));
    EXPECT_FALSE(bank::isBankAccount(""));
}

namespace {

// One account with an opening balance and movements of every kind before, inside and after March.
struct AgreementTest : ScreenTest {
    // BQT opens at 1000 on 1/1/2026. Client lines name their account by label, and most supplier
    // lines by code. Both Avoir lines, 100 and 40, must stay out of every total below.
    void SetUp() override
    {
        base.exec("insert into compte (compte, libelle, type_compte, report, datereport) "
                  "values ('BQT', 'BANQUE TEST', 'Banque', 1000, '2026-01-01')");
        // Each movement is labelled "MVT" followed by its number, and belongs to BQT.
        const auto mvt = [&](int n, const char* date, const char* type, double amount) {
            base.exec(QStringLiteral("insert into mvtdescomptes (num_mvt, datemvt, typemvt, libelle, montant, compte) "
                                     "values (%1, '%2', '%3', 'MVT %1', %4, 'BQT')")
                          .arg(n).arg(QString::fromLatin1(date), QString::fromUtf8(type)).arg(amount));
        };
        mvt(101, "2026-02-10", "Débit", 200);
        mvt(102, "2026-03-05", "Crédit", 50);
        mvt(103, "2026-04-20", "Débit", 30);
        base.exec("insert into clientreg (nreglement, client, datele, identite) values (501, 1, '2026-03-10', 'CLIENT UN')");
        base.exec("insert into clientregdetail (nreglement, lg, nature, motant, compte) values (501, 1, 'Chèque', 300, 'BANQUE TEST')");
        base.exec("insert into clientregdetail (nreglement, lg, nature, motant, compte) values (501, 2, 'Avoir', 100, 'BANQUE TEST')");
        base.exec("insert into clientregdetail (nreglement, lg, nature, motant, compte) values (501, 3, 'Espèce', 70, 'CAISSE BUREAU')");
        base.exec("insert into frsreg (nreglement, fournis, datele, identite) values (601, 1, '2026-03-15', 'FOURNISSEUR')");
        base.exec("insert into frsregdetail (nreglement, lg, nature, montant, numerocompte) values (601, 1, 'Virement', 120, 'BQT')");
        base.exec("insert into frsregdetail (nreglement, lg, nature, montant, compte) values (601, 2, 'Effet', 80, 'BANQUE TEST')");
        base.exec("insert into frsregdetail (nreglement, lg, nature, montant, numerocompte) values (601, 3, 'Avoir', 40, 'BQT')");
        base.exec("insert into frsreg (nreglement, fournis, datele, identite) values (602, 1, '2026-05-01', 'FOURNISSEUR')");
        base.exec("insert into frsregdetail (nreglement, lg, nature, montant, numerocompte) values (602, 1, 'Chèque', 25, 'BQT')");
    }
    // Searches the balances at date au for one account code. It returns 0 when that account is not
    // listed.
    double balanceOf(const QString& compte, const QDate& au)
    {
        for (const bank::Balance& b : bank::balances(base.connection(), au))
            if (b.compte == compte)
                return b.solde;
        return 0;
    }
};

} // namespace

TEST_F(AgreementTest, StatementBalancesAndTheStoredBalanceCountTheSameMovementsOnce)
{
    // 1000 + 200 before March; -50 +300 -120 -80 in March; +30 -25 after.
    const bank::Statement march = bank::statement(base.connection(), "BQT", QDate(2026, 3, 1), QDate(2026, 3, 31));
    // 1000 opening + 200 debit in February = 1200 brought forward.
    EXPECT_DOUBLE_EQ(march.broughtForward, 1200.0);
    // The four March lines are the 50 credit, the 300 client cheque, the 120 transfer and the 80
    // bill. The first is dated 5/3.
    ASSERT_EQ(march.lines.size(), 4);
    EXPECT_EQ(march.lines.first().date, QDate(2026, 3, 5));
    EXPECT_DOUBLE_EQ(march.lines.last().solde, 1250.0);
    // Rebuilding the balance from each line's debit minus credit must reach the last line's
    // balance.
    double sum = march.broughtForward;
    for (const bank::StatementLine& l : march.lines)
        sum += l.debit - l.credit;
    EXPECT_DOUBLE_EQ(sum, 1250.0);

    EXPECT_DOUBLE_EQ(balanceOf("BQT", QDate(2026, 3, 31)), 1250.0);
    EXPECT_DOUBLE_EQ(balanceOf("BQT", QDate(2026, 2, 28)), march.broughtForward);
    // 1250 + 30 on 20/4 − 25 on 1/5 = 1255, which equals the stored COMPTE.SOLDE.
    EXPECT_DOUBLE_EQ(balanceOf("BQT", QDate(2027, 1, 1)), 1255.0);
    EXPECT_DOUBLE_EQ(scalar("select solde from compte where compte = 'BQT'").toDouble(), 1255.0);
    const bank::Statement all = bank::statement(base.connection(), "BQT", QDate(2000, 1, 1), QDate(2030, 1, 1));
    // This period starts before the opening date, so nothing is brought forward, and the lines
    // alone reach 1255.
    EXPECT_DOUBLE_EQ(all.broughtForward, 0.0);
    EXPECT_DOUBLE_EQ(all.lines.last().solde, 1255.0);

    // The cash box's share of the client payment reaches it and only it, beside the demonstration's
    // cash payment of 200.
    EXPECT_DOUBLE_EQ(scalar("select solde from compte where compte = 'CAISSE'").toDouble(), 350 + 500 + 70 + 200);
    // The stored balance and the balance at a date after every movement agree on 1120.
    EXPECT_DOUBLE_EQ(balanceOf("CAISSE", QDate(2027, 1, 1)), 1120.0);
}

// Client payment lines keep the code of the account they were paid into: a new label changes
// nothing in its movements, and a second account given the same label takes none of them.
TEST_F(AgreementTest, RenamingAnAccountKeepsItsMovementsAndTwoAccountsWithOneLabelDoNotShareThem)
{
    const auto lineCount = [&](const char* compte) {
        // Counts the rows that the database function mouvements_compte returns for an account
        // code.
        return scalar(QStringLiteral("select count(*) from mouvements_compte('%1')").arg(compte)).toInt();
    };
    const int movements = lineCount("BQT");
    EXPECT_EQ(scalar("select numerocompte from clientregdetail where nreglement = 501 and lg = 1").toString(), "BQT");

    db::Dataset& accounts = ds("icompte");
    accounts.open();
    ASSERT_TRUE(accounts.locate("COMPTE", "BQT"));
    // The label is changed through the program's own dataset. The balance, the balance at a date
    // and the line count must all stay as before.
    accounts.edit();
    accounts.setValue("LIBELLE", "BANQUE RENOMMEE");
    accounts.post();
    EXPECT_DOUBLE_EQ(scalar("select solde from compte where compte = 'BQT'").toDouble(), 1255.0);
    EXPECT_DOUBLE_EQ(balanceOf("BQT", QDate(2027, 1, 1)), 1255.0);
    EXPECT_EQ(lineCount("BQT"), movements);
    // The lines show the new label, so that an edit of the line later still finds the account.
    EXPECT_EQ(scalar("select compte from clientregdetail where nreglement = 501 and lg = 1").toString(),
              "BANQUE RENOMMEE");
    EXPECT_EQ(scalar("select compte from frsregdetail where nreglement = 601 and lg = 2").toString(), "BANQUE RENOMMEE");

    // A second account gets the same label and opens at 10. It starts with only its own 10, and
    // BQT keeps 1255.
    accounts.append();
    accounts.setValue("COMPTE", "BQU");
    accounts.setValue("LIBELLE", "BANQUE RENOMMEE");
    accounts.setValue("REPORT", 10.0);
    accounts.post();
    EXPECT_DOUBLE_EQ(scalar("select solde from compte where compte = 'BQU'").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(scalar("select solde from compte where compte = 'BQT'").toDouble(), 1255.0);

    // A line written through the payment's dataset names its account by label; with the code of
    // the second account it goes there, without a code to the first account of that label.
    db::Dataset& payments = ds("iclientreg");
    payments.open();
    ASSERT_TRUE(payments.locate("NREGLEMENT", 501));
    db::Dataset& lines = ds("iclientregdetail");
    // The parameter takes effect when the dataset is opened, so it is set between close and open
    // to show payment 501's lines.
    lines.close();
    lines.setParam(QStringLiteral("numero"), 501);
    lines.open();
    // With code BQU, the 5 goes to BQU (10 → 15). With no code, the lower-case label goes to BQT
    // (1255 → 1260), so the label is matched regardless of case.
    for (const char* code : {"BQU", ""}) {
        lines.append();
        lines.setValue("NREGLEMENT", 501);
        lines.setValue("NATURE", "Virement");
        lines.setValue("MOTANT", 5.0);
        lines.setValue("COMPTE", "banque renommee");
        if (*code)
            lines.setValue("NUMEROCOMPTE", code);
        lines.post();
    }
    EXPECT_DOUBLE_EQ(scalar("select solde from compte where compte = 'BQU'").toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(scalar("select solde from compte where compte = 'BQT'").toDouble(), 1260.0);
    // A code that names an account of another label is not taken.
    base.exec("update clientregdetail set numerocompte = 'CAISSE' where nreglement = 501 and lg = 1");
    EXPECT_EQ(scalar("select numerocompte from clientregdetail where nreglement = 501 and lg = 1").toString(), "BQT");
}
