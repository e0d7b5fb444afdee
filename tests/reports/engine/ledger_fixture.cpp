/*
 * Builds the rows and the report that the layout and output tests share: a client ledger in which
 * each group of rowsPerClient consecutive rows belongs to one client, and rows alternate between
 * debits and credits. The report totals the rows per client and over the whole report, keeps a
 * running balance, and places a closing line on the last page. The amounts the tests expect come
 * from these rows: with 40 rows per client, 20 debits of 1234.5 make 24690 and 20 credits of
 * 100.25 make 2005.
 */
#include "ledger_fixture.h"

#include <QDate>

using namespace reports;

// rowsPerClient is used as a divisor, so it must not be zero when rows is above zero.
MemorySource ledgerRows(int rows, int rowsPerClient)
{
    MemorySource s({"CLIENT", "NOM", "DATEE", "LIBELLE", "DEBIT", "CREDIT"});
    s.reserve(rows);
    const QDate start(2024, 1, 1);
    for (int i = 0; i < rows; ++i) {
        // With 40 rows per client, rows 0 to 39 belong to client 0, rows 40 to 79 to client 1, and
        // so on.
        const int client = i / rowsPerClient;
        const bool debit = i % 2 == 0;
        // The client number is padded to four digits, so client 7 is C0007; dates start on 1
        // January 2024 and wrap back to it after 365 rows.
        s.addRow({QStringLiteral("C%1").arg(client, 4, 10, QChar(u'0')), QStringLiteral("Client numéro %1").arg(client),
                  start.addDays(i % 365), QStringLiteral("Mouvement %1").arg(i), debit ? 1234.5 : 0.0,
                  debit ? 0.0 : 100.25});
    }
    return s;
}

Report ledgerReport()
{
    Report r;
    r.title = QStringLiteral("Relevé des mouvements");
    r.page = PageSetup::a4();
    const double w = r.page.contentWidth(); // 190 mm
    // All amounts use this mask, so they print with three decimals and grouped thousands, as in 24
    // 690.000.
    const QString money = QStringLiteral("# ##0.000");

    r.pageHeader.height = 16;
    r.pageHeader.text({0, 0, w, 8}, QStringLiteral("Relevé des mouvements")).size(14).bold().center();
    r.pageHeader.field({0, 9, w, 6}, [](const Context& c) {
        return QVariant(QStringLiteral("Du : %1  Au : %2").arg(c.param("du").toString(), c.param("au").toString()));
    }).center();

    r.columnHeader.height = 7;
    r.columnHeader.text({0, 0, 25, 7}, QStringLiteral("Date")).bold().framed();
    r.columnHeader.text({25, 0, 70, 7}, QStringLiteral("Libellé")).bold().framed();
    r.columnHeader.text({95, 0, 32, 7}, QStringLiteral("Débit")).bold().framed().right();
    r.columnHeader.text({127, 0, 32, 7}, QStringLiteral("Crédit")).bold().framed().right();
    r.columnHeader.text({159, 0, 31, 7}, QStringLiteral("Solde")).bold().framed().right();

    // The three totals tied to "client" reset at each client group; solde adds DEBIT minus CREDIT
    // row by row, which gives each line its running balance: 1234.5, then 1134.25.
    r.addTotal("debitClient", col("DEBIT"), "client");
    r.addTotal("creditClient", col("CREDIT"), "client");
    r.addTotal("solde", [](const Context& c) { return QVariant(c.number("DEBIT") - c.number("CREDIT")); }, "client");
    // Without a group name, these two totals run over the whole report; they feed the "Cumul
    // débit" line and the summary.
    r.addTotal("debitCumul", col("DEBIT"));
    r.addTotal("creditCumul", col("CREDIT"));

    Group& g = r.addGroup("client", col("CLIENT"));
    g.header.height = 7;
    g.header.field({0, 1, w, 6}, [](const Context& c) {
        return QVariant(QStringLiteral("Client : ") + c.text("CLIENT") + QStringLiteral("  ") + c.text("NOM"));
    }).bold();
    g.footer.height = 13;
    // The footer's six items come in this order: the line, the two labels and the three numbers;
    // the layout test reads them by index.
    g.footer.line({95, 0.5}, {w, 0.5});
    g.footer.text({25, 1, 70, 6}, QStringLiteral("Total client")).bold();
    g.footer.number({95, 1, 32, 6}, total("debitClient"), money).bold();
    g.footer.number({127, 1, 32, 6}, total("creditClient"), money).bold();
    g.footer.text({25, 7, 70, 6}, QStringLiteral("Cumul débit"));
    g.footer.number({95, 7, 32, 6}, total("debitCumul"), money);

    r.detail.height = 5;
    r.detail.field({0, 0, 25, 5}, col("DATEE"));
    r.detail.field({25, 0, 70, 5}, col("LIBELLE"));
    // hideZero leaves the empty side of each movement blank, so a line holds four items instead of
    // five.
    r.detail.number({95, 0, 32, 5}, col("DEBIT"), money).hideZero();
    r.detail.number({127, 0, 32, 5}, col("CREDIT"), money).hideZero();
    r.detail.number({159, 0, 31, 5}, total("solde"), money);

    r.summary.height = 10;
    r.summary.line({0, 1}, {w, 1}).width(0.4);
    r.summary.text({25, 2, 70, 7}, QStringLiteral("Totaux")).bold();
    r.summary.number({95, 2, 32, 7}, total("debitCumul"), money).bold();
    r.summary.number({127, 2, 32, 7}, total("creditCumul"), money).bold();

    r.pageFooter.height = 12;
    r.pageFooter.text({0, 1, 120, 5}, QStringLiteral("Fin de l'état, arrêté sans réserve"))
        .when([](const Context& c) { return c.isLastPage(); });
    r.pageFooter.pageNumber({w - 40, 6, 40, 5}).right();

    // The page header's "Du"/"Au" field reads these two parameters.
    r.params.insert("du", "01/01/2024");
    r.params.insert("au", "31/12/2024");
    return r;
}
