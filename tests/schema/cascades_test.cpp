// What goes with a deleted or renumbered header, and the links kept between documents.
#include "db/error.h"
#include "schema_fixture.h"

namespace {

// A header and one of its line tables, joined on the header's number.
struct Family {
    const char* header;
    const char* key;       // the header's number column
    const char* headerRow; // the other required columns of a header, as "COLUMNS|VALUES"
    const char* lines;
    const char* lineKey;   // the line's column holding the header's number
    const char* lineRow;   // the other required columns of a line
};

const Family families[] = {
    {"CLIFACTURE", "NFACTURE", "", "CLIFACTUREDETAIL", "NFACTURE", "LG|1"},
    {"CLIAVOIR", "NFACTURE", "", "CLIAVOIRDETAIL", "NFACTURE", "LG|1"},
    {"CLIENTDEVIS", "NFACTURE", "", "CLIDEVISDETAIL", "NFACTURE", "LG|1"},
    {"FRSFACTURE", "NFACTURE", "NTYPE|1", "FRSFACTUREDETAIL", "NFACTURE", "LG|1"},
    {"BONTRANSPORT", "NUMERO", "", "BONTRANPORTDETAIL", "NUMERO", "LG|1"},
    {"ENTRETIEN", "NUMERO", "", "ENTRETIENDETAIL", "NUMERO", "LG|1"},
    {"RAPPORTJOURNALIER", "NUMERO", "", "RAPPORTDETAIL", "NUMERO", "LG|1"},
    {"RAPPORTJOURNALIER", "NUMERO", "", "DEPENSECAMION", "NUMERO", "LG, DATELE|1, '2026-12-01'"},
    {"VISITEMATERIEL", "NUMERO", "", "VISITEMATERIELDETAIL", "NUMERO", "LG|1"},
    {"CLIENTREG", "NREGLEMENT", "CLIENT|1", "CLIENTREGDETAIL", "NREGLEMENT", "LG|1"},
    {"CLIENTREG", "NREGLEMENT", "CLIENT|1", "CLIENTREGFACT", "NREGLEMENT", "LG|1"},
    {"CLIENTREG", "NREGLEMENT", "CLIENT|1", "CLIENTREENCOURS", "NREGLEMENT", "LG|1"},
    {"FRSREG", "NREGLEMENT", "", "FRSREGDETAIL", "NREGLEMENT", "LG|1"},
    {"FRSREG", "NREGLEMENT", "", "FRSREGFACT", "NREGLEMENT", "LG|1"},
    {"UTILISATEUR", "MATRICULE", "", "UTILISATEURAUTORISATION", "MATRICULE", "MENU|'Clients'"},
    {"CAMION", "MATRICULE", "", "CAMIONPROGRAM", "CAMION", "ACTIONAFAIRE|'VIDANGE'"},
};

// Numbers of the headers: 1 has lines and is renumbered to 2; 3 is another header.
QVariant keyValue(const Family& f, int n)
{
    if (QString(f.key) == "MATRICULE")
        return QString("ABCDEF").mid(2 * (n - 1), 2);
    return n;
}

QString keyText(const Family& f, int n)
{
    const QVariant v = keyValue(f, n);
    return v.typeId() == QMetaType::QString ? "'" + v.toString() + "'" : v.toString();
}

QString insert(const char* table, const QString& key, const QString& value, const char* rest)
{
    const QString more = rest;
    if (more.isEmpty())
        return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, key, value);
    const QStringList parts = more.split('|');
    return QStringLiteral("insert into %1 (%2, %3) values (%4, %5)")
        .arg(table, key, parts[0], value, parts[1]);
}

struct CascadeTest : SchemaTest, ::testing::WithParamInterface<Family> {
    int linesOf(const Family& f, int n)
    {
        return count(QStringLiteral("select count(*) from %1 where %2 = %3")
                         .arg(f.lines, f.lineKey, keyText(f, n)));
    }
};

} // namespace

TEST_P(CascadeTest, LinesFollowTheirHeader)
{
    const Family& f = GetParam();
    for (int n : {1, 3}) {
        exec(insert(f.header, f.key, keyText(f, n), f.headerRow));
        exec(insert(f.lines, f.lineKey, keyText(f, n), f.lineRow));
    }

    // Renumbered through a dataset, keyed on the old number as the program's update is.
    auto headers = rows(f.header, QStringLiteral("%1 = %2").arg(f.key, keyText(f, 1)));
    headers->edit();
    headers->setValue(f.key, keyValue(f, 2));
    headers->post();
    EXPECT_EQ(linesOf(f, 1), 0);
    EXPECT_EQ(linesOf(f, 2), 1);

    headers->remove();
    EXPECT_EQ(linesOf(f, 2), 0);
    EXPECT_EQ(linesOf(f, 3), 1) << "another header's lines went too";
}

INSTANTIATE_TEST_SUITE_P(Headers, CascadeTest, ::testing::ValuesIn(families),
                         [](const auto& info) {
                             return std::string(info.param.header) + "_" + info.param.lines;
                         });

// An invoice line that bills a work item or a transport note marks it as invoiced. A transport
// note is billed by one line only.
struct Link {
    const char* lineColumn;
    const char* table;
    bool billedOnce;
};

class LinkTest : public SchemaTest, public ::testing::WithParamInterface<Link> {
protected:
    QVariant invoiceOf(int item)
    {
        return scalar(QStringLiteral("select nfacture from %1 where numero = %2")
                          .arg(GetParam().table).arg(item));
    }
};

TEST_P(LinkTest, InvoicedItemsCarryTheInvoiceNumber)
{
    const Link& l = GetParam();
    for (int item : {11, 12})
        exec(QStringLiteral("insert into %1 (numero) values (%2)").arg(l.table).arg(item));
    for (int n : {1, 2})
        exec(QStringLiteral("insert into clifacture (nfacture, timbre) values (%1, 1)").arg(n));

    auto lines = table("CLIFACTUREDETAIL", "nfacture, lg");
    lines->append();
    lines->setValue("NFACTURE", 1);
    lines->setValue("LG", 1);
    lines->setValue(l.lineColumn, 11);
    lines->post();
    EXPECT_EQ(invoiceOf(11).toInt(), 1);
    EXPECT_TRUE(invoiceOf(12).isNull());

    // Another item on the same line frees the first.
    lines->edit();
    lines->setValue(l.lineColumn, 12);
    lines->post();
    EXPECT_TRUE(invoiceOf(11).isNull());
    EXPECT_EQ(invoiceOf(12).toInt(), 1);

    // Two lines of the invoice bill the same item: it stays invoiced until both go.
    lines->append();
    lines->setValue("NFACTURE", 1);
    lines->setValue("LG", 2);
    lines->setValue(l.lineColumn, 12);
    if (l.billedOnce) {
        EXPECT_THROW(lines->post(), db::Error);
        lines->cancel();
    } else {
        lines->post();
        lines->remove();
    }
    EXPECT_EQ(invoiceOf(12).toInt(), 1);

    // A renumbered invoice takes its items along.
    exec("update clifacture set nfacture = 5 where nfacture = 1");
    EXPECT_EQ(invoiceOf(12).toInt(), 5);

    // An item invoiced again elsewhere keeps its newer invoice when the old line goes; a note is
    // billed again only once its first line is gone.
    const QString again = QStringLiteral("insert into clifacturedetail (nfacture, lg, %1) values (2, 1, 12)").arg(l.lineColumn);
    if (l.billedOnce) {
        EXPECT_THROW(exec(again), db::Error);
        exec("delete from clifacturedetail where nfacture = 5");
        EXPECT_TRUE(invoiceOf(12).isNull());
        exec(again);
    } else {
        exec(again);
        EXPECT_EQ(invoiceOf(12).toInt(), 2);
        exec("delete from clifacturedetail where nfacture = 5");
    }
    EXPECT_EQ(invoiceOf(12).toInt(), 2);

    // Deleting the invoice frees what it billed.
    exec("delete from clifacture where nfacture = 2");
    EXPECT_TRUE(invoiceOf(12).isNull());
}

INSTANTIATE_TEST_SUITE_P(Links, LinkTest,
                         ::testing::Values(Link{"NUMEROENCOURS", "ENCOURSDETAIL", false},
                                           Link{"NUMBONTRANSPORT", "BONTRANSPORT", true}),
                         [](const auto& info) { return std::string(info.param.table); });

TEST_F(SchemaTest, DeletingAClientPaymentGivesItsAllocationsBack)
{
    // The allocation rows raise REGLE themselves.
    exec("insert into clifacture (nfacture, htaxe, timbre) values (1, 500, 1)");
    exec("insert into clifacture (nfacture, htaxe, timbre) values (2, 300, 1)");
    exec("insert into encoursdetail (numero, quantite, prix) values (7, 1, 80)");
    exec("insert into clientreg (nreglement, client, totalreg, imputation) values (1, 1, 731, 0)");
    exec("insert into clientregdetail (nreglement, lg, nature, motant) values (1, 1, 'Espèce', 731)");
    exec("insert into clientregfact (nreglement, lg, nfacture, imputation) values (1, 1, 1, 501)");
    exec("insert into clientregfact (nreglement, lg, nfacture, imputation) values (1, 2, 2, 150)");
    exec("insert into clientreencours (nreglement, lg, nencours, imputation) values (1, 1, 7, 80)");
    // Another payment's allocation stays.
    exec("insert into clientreg (nreglement, client, totalreg) values (2, 1, 50)");
    exec("insert into clientregfact (nreglement, lg, nfacture, imputation) values (2, 3, 2, 50)");
    ASSERT_NEAR(number("select regle from clifacture where nfacture = 2"), 200.0, millime);

    auto payments = rows("CLIENTREG", "nreglement = 1");
    payments->remove();
    EXPECT_NEAR(number("select regle from clifacture where nfacture = 1"), 0.0, millime);
    EXPECT_NEAR(number("select regle from clifacture where nfacture = 2"), 50.0, millime);
    EXPECT_NEAR(number("select regle from encoursdetail where numero = 7"), 0.0, millime);
    EXPECT_NEAR(number("select impaye from clifacture where nfacture = 1"), 501.0, millime);
    EXPECT_EQ(count("select count(*) from clientregfact"), 1);
    EXPECT_EQ(count("select count(*) from clientreencours"), 0);
    EXPECT_EQ(count("select count(*) from clientregdetail"), 0);
}

// Each allocation table keeps its documents' REGLE: every insert, change and delete of a row
// moves it once, so REGLE stays the sum of the rows, whatever statement wrote them.
TEST_F(SchemaTest, AllocationRowsKeepTheirDocumentsRegle)
{
    struct Case {
        const char* documents; // two documents, 1 and 2, with 100 already settled on 1 by hand
        const char* allocations;
        const char* document;
        const char* key;    // the document's number
        const char* number; // the allocation's column naming it
    };
    const Case cases[] = {
        {"insert into clifacture (nfacture, htaxe, timbre, regle) values (%1, 500, 0, %2)", "clientregfact", "clifacture",
         "nfacture", "nfacture"},
        {"insert into encoursdetail (numero, quantite, prix, regle) values (%1, 1, 500, %2)", "clientreencours",
         "encoursdetail", "numero", "nencours"},
        {"insert into frsfacture (nfacture, ntype, htaxe, tva, regle) values (%1, 1, 500, 0, %2)", "frsregfact",
         "frsfacture", "nfacture", "nfacture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allocations);
        const auto regle = [&](int doc) {
            return number(QStringLiteral("select regle from %1 where %2 = %3").arg(QLatin1String(c.document), QLatin1String(c.key)).arg(doc));
        };
        const auto run = [&](const QString& sql) { exec(sql.arg(QLatin1String(c.allocations), QLatin1String(c.number))); };
        exec(QString::fromLatin1(c.documents).arg(1).arg(100));
        exec(QString::fromLatin1(c.documents).arg(2).arg(0));

        run("insert into %1 (nreglement, lg, %2, imputation) values (1, 1, 1, 150.25)");
        run("insert into %1 (nreglement, lg, %2, imputation) values (2, 2, 1, 40)");
        EXPECT_NEAR(regle(1), 290.25, millime) << "each insert raises REGLE once";
        run("update %1 set imputation = 50.25 where lg = 1");
        EXPECT_NEAR(regle(1), 190.25, millime) << "a changed amount moves by the difference";
        run("update %1 set %2 = 2 where lg = 2");
        EXPECT_NEAR(regle(1), 150.25, millime) << "an allocation pointed at another document takes its amount along";
        EXPECT_NEAR(regle(2), 40, millime);
        run("update %1 set nreglement = 7 where lg = 1");
        EXPECT_NEAR(regle(1), 150.25, millime) << "another payment number changes nothing";
        run("delete from %1 where lg = 1");
        EXPECT_NEAR(regle(1), 100, millime) << "the delete gives back exactly what the row held";
        run("delete from %1");
        EXPECT_NEAR(regle(2), 0, millime);
        EXPECT_NEAR(regle(1), 100, millime) << "what was settled without an allocation row stays";
    }
}

TEST_F(SchemaTest, DeletingASupplierPaymentGivesItsAllocationsBack)
{
    exec("insert into frsfacture (nfacture, ntype, htaxe, tva) values (1, 1, 100, 19)");
    exec("insert into frsreg (nreglement, totalreg) values (1, 119)");
    exec("insert into frsregdetail (nreglement, lg, nature, montant) values (1, 1, 'Chèque', 119)");
    exec("insert into frsregfact (nreglement, lg, nfacture, imputation) values (1, 1, 1, 119)");
    exec("delete from frsreg where nreglement = 1");
    EXPECT_NEAR(number("select regle from frsfacture where nfacture = 1"), 0.0, millime);
    EXPECT_NEAR(number("select impaye from frsfacture where nfacture = 1"), 119.0, millime);
    EXPECT_EQ(count("select count(*) from frsregfact"), 0);
    EXPECT_EQ(count("select count(*) from frsregdetail"), 0);
}

// The money of a deleted document's allocations is free to allocate again, and no allocation is
// left for a document that takes the same number later.
TEST_F(SchemaTest, DeletingASettledDocumentFreesItsAllocations)
{
    struct Case {
        const char* payment;
        const char* document;
        const char* allocation;
        const char* renumber;
        const char* allocated; // the document number the allocation names
        const char* remove;
        const char* allocations;
        const char* toAllocate;
    };
    const Case cases[] = {
        {"insert into clientreg (nreglement, client, totalreg, imputation) values (1, 1, 100, 10)",
         "insert into clifacture (nfacture, htaxe) values (4, 90)",
         "insert into clientregfact (nreglement, lg, nfacture, imputation) values (1, 1, 4, 90)",
         "update clifacture set nfacture = 6 where nfacture = 4",
         "select nfacture from clientregfact",
         "delete from clifacture",
         "select count(*) from clientregfact",
         "select imputation from clientreg"},
        {"insert into clientreg (nreglement, client, totalreg, imputation) values (2, 1, 100, 10)",
         "insert into encoursdetail (numero, quantite, prix) values (4, 1, 90)",
         "insert into clientreencours (nreglement, lg, nencours, imputation) values (2, 1, 4, 90)",
         "update encoursdetail set numero = 6 where numero = 4",
         "select nencours from clientreencours",
         "delete from encoursdetail",
         "select count(*) from clientreencours",
         "select imputation from clientreg where nreglement = 2"},
        {"insert into frsreg (nreglement, totalreg, imputation) values (1, 100, 10)",
         "insert into frsfacture (nfacture, ntype, htaxe, tva) values (4, 1, 90, 0)",
         "insert into frsregfact (nreglement, lg, nfacture, imputation) values (1, 1, 4, 90)",
         "update frsfacture set nfacture = 6 where nfacture = 4",
         "select nfacture from frsregfact",
         "delete from frsfacture",
         "select count(*) from frsregfact",
         "select imputation from frsreg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allocation);
        exec(c.payment);
        exec(c.document);
        exec(c.allocation);
        exec(c.renumber);
        EXPECT_EQ(count(c.allocated), 6);
        exec(c.remove);
        EXPECT_EQ(count(c.allocations), 0);
        EXPECT_NEAR(number(c.toAllocate), 100.0, millime);
    }
}

TEST_F(SchemaTest, DeletingACashSheetFreesItsReceipts)
{
    exec("insert into feuillecaisse (numero) values (1)");
    exec("insert into feuillecaisse (numero) values (2)");
    exec("insert into clifacture (nfacture, numerofeuille) values (1, 1)");
    exec("insert into clifacture (nfacture, numerofeuille) values (2, 1)");
    exec("insert into clifacture (nfacture, numerofeuille) values (3, 2)");

    auto sheets = rows("FEUILLECAISSE", "numero = 1");
    sheets->edit();
    sheets->setValue("NUMERO", 5);
    sheets->post();
    EXPECT_EQ(count("select count(*) from clifacture where numerofeuille = 5"), 2);

    sheets->remove();
    EXPECT_EQ(count("select count(*) from clifacture where numerofeuille is null"), 2);
    EXPECT_EQ(count("select count(*) from clifacture where numerofeuille = 2"), 1);
}

// The article is part of the programme's key but may be left out: an empty text is stored. The
// dataset has to let that key field be empty.
TEST_F(SchemaTest, AProgrammeRowWithoutArticle)
{
    auto programme = table("CAMIONPROGRAM", "camion");
    programme->field("ARTICLE").setRequired(false);
    programme->append();
    programme->setValue("CAMION", "123 TU 4567");
    programme->setValue("ARTICLE", "");
    programme->setValue("ACTIONAFAIRE", "VIDANGE");
    programme->post();
    programme->edit();
    programme->setValue("NBKM", 10000);
    programme->post();
    EXPECT_EQ(count("select count(*) from camionprogram where article = '' and nbkm = 10000"), 1);

    // A writer that leaves it null gets the same.
    exec("insert into camionprogram (camion, article, actionafaire) values ('123 TU 4567', null, 'GRAISSAGE')");
    EXPECT_EQ(count("select count(*) from camionprogram where article = '' and actionafaire = 'GRAISSAGE'"), 1);
}
