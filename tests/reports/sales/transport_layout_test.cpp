// The carrier's invoices written by talvo-admin in their three layouts and read back with
// pdftotext: the database's totals and VAT by rate, the notes' references, the groups of the
// grouped layout adding up to the gross total, and an exempt client's suspended VAT.
#include "command_run.h"
#include "db/statement.h"
#include "format/mask.h"
#include "invoice_print.h"
#include "readers.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TransportLayoutTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::DemoTransport};
    QTemporaryDir dir;

    void SetUp() override { sales::registerInvoiceCommand(); }

    QList<QVariantList> rows(const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        QList<QVariantList> out;
        while (st.next()) {
            QVariantList row;
            for (int i = 0; i < int(st.columns().size()); ++i)
                row << st.value(i);
            out << row;
        }
        st.closeCursor();
        return out;
    }
    double stored(const QString& sql) { return rows(sql).value(0).value(0).toDouble(); }
    // As pdftotext shows an amount: a space between thousands.
    static QString shown(double amount, const char* mask = "#,##0.000")
    {
        return format::formatMask(amount, QString::fromLatin1(mask)).replace(format::thousands, u' ');
    }
    // The invoice written by the command, as its pages read, or nothing when the command failed.
    QString print(int number, const QString& layout = {})
    {
        const QString file = dir.filePath(QStringLiteral("facture%1-%2.pdf").arg(number).arg(layout));
        QStringList args = {base.path(), QString::number(number), "--out", file};
        if (!layout.isEmpty())
            args << "--layout" << layout;
        const ProgramRun r = runDocument(QStringLiteral("invoice"), args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return pdfPages(file).join('\n');
    }
    // The VAT breakdown's lines: base, rate, VAT.
    static QStringList breakdown(const QString& text)
    {
        static const QRegularExpression rateLine(
            "^\\s*(\\d[\\d ]*\\.\\d{3}\\s+\\d+\\.\\d{2}\\s+\\d[\\d ]*\\.\\d{3})(\\s{2,}|$)");
        QStringList found;
        for (const QString& l : text.split('\n'))
            if (const auto m = rateLine.match(l); m.hasMatch())
                found << m.captured(1).simplified();
        return found;
    }
};

} // namespace

TEST_F(TransportLayoutTest, EachLayoutPrintsTheDatabaseTotalAndTheVatOfEachRate)
{
    const double total = stored("select total from clifacture where nfacture = 101");
    QStringList expectedRates;
    for (const QVariantList& r : rows("select sum(htaxe), tva, sum(mtva) from clifacturedetail where nfacture = 101 "
                                      "group by tva having sum(htaxe) <> 0 order by tva"))
        expectedRates << shown(r[0].toDouble()) + ' ' + shown(r[1].toDouble(), "#0.00") + ' ' + shown(r[2].toDouble());
    ASSERT_EQ(expectedRates.size(), 2);
    const QList<QVariantList> notes = rows("select ordremission, numerodossier from clifacturedetail where nfacture = 101");
    for (const QString layout : {"", "transport", "transport-groupe", "transport-chargement"}) {
        const QString text = print(101, layout);
        const QString flat = text.simplified();
        EXPECT_TRUE(flat.contains("TOTAL TTC " + shown(total))) << layout.toStdString() << '\n' << text.toStdString();
        EXPECT_TRUE(flat.contains("TOTAL TVA " + shown(stored("select tva from clifacture where nfacture = 101"))));
        EXPECT_EQ(breakdown(text), expectedRates) << layout.toStdString() << '\n' << text.toStdString();
        EXPECT_TRUE(flat.contains("FACTURE N° : 101"));
        if (layout == "transport-groupe")
            continue;
        EXPECT_TRUE(flat.contains("BC-CS-2026-041")) << "the client's order";
        for (const QVariantList& n : notes) {
            EXPECT_TRUE(flat.contains(n[0].toString())) << layout.toStdString() << n[0].toString().toStdString();
            EXPECT_TRUE(flat.contains(n[1].toString())) << layout.toStdString() << n[1].toString().toStdString();
        }
        EXPECT_EQ(flat.contains("Déchargement"), layout == "transport-chargement") << layout.toStdString();
        EXPECT_EQ(flat.contains("Dossier N"), layout != "transport-chargement") << "the company's layout is the detailed one";
    }
}

// One line per service, designation and rate of the invoice's own lines, a service no longer in
// the catalogue included; the unit price is the amount over the volume; the groups add up to
// "TOTAL BRUT HT", the invoice's amount before discount.
TEST_F(TransportLayoutTest, TheGroupedLayoutGroupsTheInvoicesOwnLinesUpToTheGrossTotal)
{
    base.exec("insert into clifacturedetail (nfacture, lg, article, libelleservice, quantite, prix, remise, tva, tvareel) "
              "values (101, 4, 'TR-ANCIEN', 'SERVICE RETIRE', 2, 10, 0, 7, 7)");
    const QString flat = print(101, "transport-groupe").simplified();
    double groups = 0;
    for (const QVariantList& g : rows("select article, sum(quantite), sum(htaxebrut) from clifacturedetail "
                                      "where nfacture = 101 group by article")) {
        const double volume = g[1].toDouble(), amount = g[2].toDouble();
        groups += amount;
        EXPECT_TRUE(flat.contains(QStringLiteral("%1 %2 %3")
                                      .arg(shown(volume, "# ##0.000"), shown(amount / volume, "# ##0.000"))
                                      .arg(g[0].toString() == "MANUTENTION" ? "19.00" : "7.00")
                                  + ' ' + shown(amount, "# ##0.000")))
            << g[0].toString().toStdString() << '\n' << flat.toStdString();
    }
    EXPECT_TRUE(flat.contains("SERVICE RETIRE"));
    const double gross = stored("select htaxe + remise from clifacture where nfacture = 101");
    EXPECT_NEAR(groups, gross, 0.0005);
    EXPECT_TRUE(flat.contains("TOTAL BRUT HT " + shown(gross, "# ##0.000"))) << flat.toStdString();
}

// An exempt client's invoice: no VAT charged, the lines' real VAT printed as suspended.
TEST_F(TransportLayoutTest, AnExemptClientsInvoicePrintsTheSuspendedVat)
{
    const QList<QVariantList> header = rows("select tva, tvareel, htaxe + timbre, total from clifacture where nfacture = 102");
    ASSERT_EQ(header.size(), 1);
    EXPECT_DOUBLE_EQ(header[0][0].toDouble(), 0);
    EXPECT_GT(header[0][1].toDouble(), 0);
    EXPECT_NEAR(header[0][2].toDouble(), header[0][3].toDouble(), 0.0005);
    const QString flat = print(102, "transport").simplified();
    EXPECT_TRUE(flat.contains("TVA en Suspension " + shown(header[0][1].toDouble()))) << flat.toStdString();
    EXPECT_FALSE(flat.contains("TOTAL TVA"));
    EXPECT_TRUE(flat.contains("TOTAL TTC " + shown(header[0][3].toDouble())));
}
