/*
 * Lays out the currency list report from three DEVISE rows, writes it to PDF and reads the text
 * back. The test checks the title, the column headings, one line per currency in the dataset's
 * order, the count line and the page number.
 */
#include "currency_list.h"
#include "db/dataset.h"
#include "outputs.h"
#include "readers.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CurrencyList, PrintsTheCurrenciesOfTheDatabase)
{
    TestDatabase database;
    database.exec("insert into DEVISE (DEVISE, PRINCIPAL, SECONDAIRE, NBDECIMAL, SYMBOLE, COURS) "
                  "values ('TND', 'DINAR', 'MILLIME', 3, 'DT', 1)");
    database.exec("insert into DEVISE (DEVISE, PRINCIPAL, SECONDAIRE, NBDECIMAL, SYMBOLE, COURS) "
                  "values ('EUR', 'EURO', 'CENTIME', 2, 'E', 3.35)");
    database.exec("insert into DEVISE (DEVISE, PRINCIPAL, SECONDAIRE, NBDECIMAL, SYMBOLE, COURS) "
                  "values ('USD', 'DOLLAR', 'CENT', 2, '$', 3.1)");

    db::Dataset devise(database.connection(), "iDEVISE");
    // Ordering by DEVISE puts EUR, TND and USD in that order, which the position checks below rely
    // on.
    devise.setSql("select  * from DEVISE order by DEVISE");
    devise.open();
    const reports::PageModel pages = frame::currencyListPages(devise);
    ASSERT_EQ(pages.pageCount(), 1);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("devises.pdf");
    ASSERT_TRUE(reports::writePdf(pages, pdf));
    // Joining the pages with form feeds lets one search cover the whole file.
    const QString text = pdfPages(pdf).join(u'\f');
    EXPECT_TRUE(text.contains("Liste Devises"));
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("Nom de la Monnaie\\s+Unité principale\\s+Unité sécondaire\\s+Symbole"))));
    // Each currency line must keep its code, both unit names and its symbol together; the indexes
    // of the matches must rise in sort order.
    const int eur = text.indexOf(QRegularExpression("EUR\\s+EURO\\s+CENTIME\\s+E\\b"));
    const int tnd = text.indexOf(QRegularExpression("TND\\s+DINAR\\s+MILLIME\\s+DT\\b"));
    const int usd = text.indexOf(QRegularExpression("USD\\s+DOLLAR\\s+CENT\\s+\\$"));
    EXPECT_GE(eur, 0);
    EXPECT_GT(tnd, eur);
    EXPECT_GT(usd, tnd);
    EXPECT_TRUE(text.contains("Nombre de devises : 3"));
    EXPECT_TRUE(text.contains("Page 1"));
}
