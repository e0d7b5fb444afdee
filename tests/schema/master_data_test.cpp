// Clients, suppliers, accounts, services and products that documents name: deleting one is
// refused with the documents named, and a changed code follows to every row that copies it.
// Written through the data module's own datasets over the demonstration company.
#include "screen_fixture.h"

#include "db/dataset.h"
#include "db/error.h"

namespace {

// Reads and writes through the data module's named datasets, and checks the result with direct
// SQL.
struct MasterDataTest : ScreenTest {
    // The dataset, reread so that fixture rows show, on the row with this key.
    db::Dataset& onRow(const char* dataset, const char* key, const QVariant& value)
    {
        db::Dataset& d = ds(dataset);
        // Closing and reopening rereads the dataset, so rows inserted by SQL after it was opened
        // can be located.
        d.close();
        d.open();
        // A failed locate is recorded, but the dataset is still returned, so the later checks run
        // on whatever row is current.
        EXPECT_TRUE(d.locate(QString::fromLatin1(key), value)) << dataset << " " << value.toString().toStdString();
        return d;
    }
    // Reads the query's single value as an integer.
    int count(const QString& sql) { return scalar(sql).toInt(); }
    // Fixture rows; %1 stands for the case's own number, so that the cases share one database.
    void insert(const QStringList& rows, int n)
    {
        // %1 in every statement becomes n, so all rows of a case share its number.
        for (const QString& sql : rows)
            base.exec(sql.arg(n));
    }
};

} // namespace

TEST_F(MasterDataTest, ARowThatDocumentsNameIsNotDeletedAndTheMessageNamesTheDocuments)
{
    // Each message lists only the kinds of document that name the row, in its own order. The
    // second case inserts an invoice, a payment and work in progress, and its message names
    // invoices, work in progress and payments. A client payment line names its account by label
    // ('COMPTE T907'), not by code.
    const struct {
        const char* what;
        const char* dataset;
        const char* table;
        const char* key;
        bool numbered;         // the key is the case's number, else 'T' and the number
        QStringList rows;      // the master row, then the documents that name it
        const char* message;   // empty: the delete goes through
    } cases[] = {
        {"client with an invoice", "iclient", "client", "CLIENT", true,
         {"insert into client (client, identite) values (%1, 'T')",
          "insert into clifacture (nfacture, client) values (%1, %1)"},
         "Ce client a des factures : suppression impossible."},
        {"client with an invoice, a payment and work in progress", "iclient", "client", "CLIENT", true,
         {"insert into client (client, identite) values (%1, 'T')",
          "insert into clifacture (nfacture, client) values (%1, %1)",
          "insert into clientreg (nreglement, client) values (%1, %1)",
          "insert into encoursdetail (numero, client) values (%1, %1)"},
         "Ce client a des factures, des encours et des règlements : suppression impossible."},
        {"client with a quote and a credit note", "iclient", "client", "CLIENT", true,
         {"insert into client (client, identite) values (%1, 'T')",
          "insert into clientdevis (nfacture, client) values (%1, %1)",
          "insert into cliavoir (nfacture, client) values (%1, %1)"},
         "Ce client a des avoirs et des devis : suppression impossible."},
        {"client without documents", "iclient", "client", "CLIENT", true,
         {"insert into client (client, identite) values (%1, 'T')"}, ""},
        {"supplier with a purchase and a payment", "ifournis", "fournis", "FOURNIS", true,
         {"insert into fournis (fournis, identite) values (%1, 'T')",
          "insert into frsfacture (nfacture, ntype, fournis) values (%1, 0, %1)",
          "insert into frsreg (nreglement, fournis) values (%1, %1)"},
         "Ce fournisseur a des factures d'achat et des règlements : suppression impossible."},
        {"account with a movement and a cheque book", "icompte", "compte", "COMPTE", false,
         {"insert into compte (compte, libelle) values ('T%1', 'COMPTE T%1')",
          "insert into mvtdescomptes (num_mvt, compte, montant, typemvt) values (%1, 'T%1', 5, 'Débit')",
          "insert into carnetcheque (numero, compte) values (%1, 'T%1')"},
         "Ce compte a des mouvements et des carnets de chèques : suppression impossible."},
        {"account a client payment line was paid into", "icompte", "compte", "COMPTE", false,
         {"insert into compte (compte, libelle) values ('T%1', 'COMPTE T%1')",
          "insert into clientreg (nreglement, client) values (%1, 1)",
          "insert into clientregdetail (nreglement, lg, nature, motant, compte) values (%1, 1, 'Espèce', 5, 'COMPTE T%1')"},
         "Ce compte a des règlements clients : suppression impossible."},
        {"account without movements", "icompte", "compte", "COMPTE", false,
         {"insert into compte (compte, libelle) values ('T%1', 'COMPTE T%1')"}, ""},
        {"service on an invoice line", "iarticle", "article", "ARTICLE", false,
         {"insert into article (article, libelle) values ('T%1', 'T')",
          "insert into clifacture (nfacture) values (%1)",
          "insert into clifacturedetail (nfacture, lg, article) values (%1, 1, 'T%1')"},
         "Ce service figure dans des factures : suppression impossible."},
        {"product bought and used", "iproduitscharge", "produit_charge", "CODE", false,
         {"insert into produit_charge (code, typecharge) values ('T%1', 'T')",
          "insert into frsfacture (nfacture, ntype) values (%1, 0)",
          "insert into frsfacturedetail (nfacture, lg, article) values (%1, 1, 'T%1')",
          "insert into entretien (numero) values (%1)",
          "insert into entretiendetail (numero, lg, article) values (%1, 1, 'T%1')"},
         "Ce produit figure dans des factures d'achat et des entretiens : suppression impossible."},
    };
    // Cases take 901, 902 and so on in turn, so codes never meet within the shared database.
    int n = 900;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        insert(c.rows, n);
        // Numbered keys are the number itself, such as 901; text keys put T before it, such as
        // 'T906'.
        const QVariant key = c.numbered ? QVariant(n) : QVariant(QStringLiteral("T%1").arg(n));
        db::Dataset& rows = onRow(c.dataset, c.key, key);
        // Taken before the delete, to show that a refused delete leaves the dataset's list as it
        // was.
        const int listed = rows.rowCount();
        // The key is quoted even when it is a number, and the query counts the master rows that
        // hold it.
        const QString stored = QStringLiteral("select count(*) from %1 where %2 = '%3'").arg(c.table, c.key, key.toString());
        // An empty message means that nothing names the row, so the delete must go through and the
        // row must leave the table.
        if (QString::fromUtf8(c.message).isEmpty()) {
            EXPECT_NO_THROW(rows.remove());
            EXPECT_EQ(count(stored), 0);
            continue;
        }
        // A refused delete must throw a db::Error of kind RuleRefused carrying exactly the
        // expected message. The error's detail is printed when the kind differs.
        try {
            rows.remove();
            ADD_FAILURE() << "deleted";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::RuleRefused) << e.detail().toStdString();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // After a refusal the row stays stored, and the dataset stays on it with the same count.
        EXPECT_EQ(count(stored), 1) << "the row stays";
        EXPECT_EQ(rows.rowCount(), listed) << "and the list keeps it";
        EXPECT_EQ(rows.value(QString::fromLatin1(c.key)), key);
    }
}

TEST_F(MasterDataTest, AChangedCodeFollowsToEveryRowThatCopiesIt)
{
    // %1 is the case's number: the code goes from %1 to %1 + 50 (with a T before a text code).
    const struct {
        // Names the case in the trace.
        const char* what;
        const char* dataset;
        // The key field, set to the new code on the located row.
        const char* key;
        // Whether the code is the number itself, or T followed by the number.
        bool numbered;
        QStringList rows;   // the master row, then the rows that copy its code
        // Several of the account's columns are written by no statement here.
        // mvtdescomptes.numerocompte, cheques.numerocompte and the payment lines' numerocompte are
        // still expected to hold the new code in exactly one row.
        QStringList copies; // "table.column" holding the code, one row each
    } cases[] = {
        {"client", "iclient", "CLIENT", true,
         {"insert into client (client, identite) values (%1, 'T')",
          "insert into clifacture (nfacture, client) values (%1, %1)",
          "insert into clifacturedetail (nfacture, lg, client) values (%1, 1, %1)",
          "insert into cliavoir (nfacture, client) values (%1, %1)",
          "insert into cliavoirdetail (nfacture, lg, client) values (%1, 1, %1)",
          "insert into clientdevis (nfacture, client) values (%1, %1)",
          "insert into clidevisdetail (nfacture, lg, client) values (%1, 1, %1)",
          "insert into encoursdetail (numero, client) values (%1, %1)",
          "insert into clientreg (nreglement, client) values (%1, %1)",
          "insert into bontransport (numero, client) values (%1, %1)",
          "insert into contratabonnement (numero, client) values (%1, %1)",
          "insert into sinistre (numero, client) values (%1, %1)",
          "insert into rapportjournalier (numero) values (%1)",
          "insert into rapportdetail (numero, lg, client) values (%1, 1, %1)"},
         {"clifacture.client", "clifacturedetail.client", "cliavoir.client", "cliavoirdetail.client",
          "clientdevis.client", "clidevisdetail.client", "encoursdetail.client", "clientreg.client",
          "bontransport.client", "contratabonnement.client", "sinistre.client", "rapportdetail.client"}},
        {"supplier", "ifournis", "FOURNIS", true,
         {"insert into fournis (fournis, identite) values (%1, 'T')",
          "insert into frsfacture (nfacture, ntype, fournis) values (%1, 0, %1)",
          "insert into frsreg (nreglement, fournis) values (%1, %1)"},
         {"frsfacture.fournis", "frsreg.fournis"}},
        {"account", "icompte", "COMPTE", false,
         {"insert into compte (compte, libelle) values ('T%1', 'COMPTE T%1')",
          "insert into mvtdescomptes (num_mvt, compte, montant, typemvt) values (%1, 'T%1', 5, 'Débit')",
          "insert into carnetcheque (numero, compte, debut, fin) values (%1, 'T%1', '7', '7')",
          "insert into clientreg (nreglement, client) values (%1, 1)",
          "insert into clientregdetail (nreglement, lg, nature, motant, compte) values (%1, 1, 'Espèce', 5, 'COMPTE T%1')",
          "insert into frsreg (nreglement) values (%1)",
          "insert into frsregdetail (nreglement, lg, nature, montant, compte) values (%1, 1, 'Espèce', 2, 'COMPTE T%1')"},
         {"mvtdescomptes.compte", "mvtdescomptes.numerocompte", "carnetcheque.compte", "cheques.numerocompte",
          "clientregdetail.numerocompte", "frsregdetail.numerocompte"}},
        {"service", "iarticle", "ARTICLE", false,
         {"insert into article (article, libelle) values ('T%1', 'T')",
          "insert into clifacture (nfacture) values (%1)",
          "insert into clifacturedetail (nfacture, lg, article) values (%1, 1, 'T%1')",
          "insert into cliavoir (nfacture) values (%1)",
          "insert into cliavoirdetail (nfacture, lg, article) values (%1, 1, 'T%1')",
          "insert into clientdevis (nfacture) values (%1)",
          "insert into clidevisdetail (nfacture, lg, article) values (%1, 1, 'T%1')",
          "insert into encoursdetail (numero, article) values (%1, 'T%1')",
          "insert into bontransport (numero, codeservice) values (%1, 'T%1')"},
         {"clifacturedetail.article", "cliavoirdetail.article", "clidevisdetail.article", "encoursdetail.article",
          "bontransport.codeservice"}},
        {"product", "iproduitscharge", "CODE", false,
         {"insert into produit_charge (code, typecharge) values ('T%1', 'T')",
          "insert into frsfacture (nfacture, ntype) values (%1, 0)",
          "insert into frsfacturedetail (nfacture, lg, article) values (%1, 1, 'T%1')",
          "insert into entretien (numero) values (%1)",
          "insert into entretiendetail (numero, lg, article) values (%1, 1, 'T%1')",
          "insert into camionprogram (camion, article, actionafaire) values ('C%1', 'T%1', 'VIDANGE')"},
         {"frsfacturedetail.article", "entretiendetail.article", "camionprogram.article"}},
        {"truck", "ICAMION", "MATRICULE", false,
         {"insert into camion (matricule) values ('T%1')",
          "insert into bontransport (numero, matricule) values (%1, 'T%1')",
          "insert into rapportjournalier (numero, camion) values (%1, 'T%1')",
          "insert into depensecamion (numero, lg, datele, camion) values (%1, 1, '2026-03-02', 'T%1')",
          "insert into visitemateriel (numero, camion) values (%1, 'T%1')",
          "insert into entretien (numero, camion) values (%1, 'T%1')",
          "insert into camionprogram (camion, actionafaire) values ('T%1', 'VIDANGE')"},
         {"bontransport.matricule", "rapportjournalier.camion", "depensecamion.camion", "visitemateriel.camion",
          "entretien.camion", "camionprogram.camion"}},
        {"driver", "IPERSON", "MATRICULE", false,
         {"insert into personnel (matricule, nomprenom) values ('T%1', 'MOKHTAR JLASSI')",
          "insert into bontransport (numero, chauffeur, nomchauffeur) values (%1, 'T%1', 'MOKHTAR JLASSI')",
          "insert into rapportjournalier (numero, chauffeur, nomchauffeur) values (%1, 'T%1', 'MOKHTAR JLASSI')",
          "insert into visitemateriel (numero, chauffeur, nomchauffeur) values (%1, 'T%1', 'MOKHTAR JLASSI')",
          "insert into camion (matricule, chauffeur, nomchauffeur) values ('C%1', 'T%1', 'MOKHTAR JLASSI')"},
         {"bontransport.chauffeur", "rapportjournalier.chauffeur", "visitemateriel.chauffeur", "camion.chauffeur"}},
    };
    // n steps by 100 (1000, 1100 and on to 1600), so each new code n + 50 stays clear of the next
    // case. The account goes from T1200 to T1250, and the driver from T1600 to T1650.
    int n = 900;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        n += 100;
        insert(c.rows, n);
        const QVariant from = c.numbered ? QVariant(n) : QVariant(QStringLiteral("T%1").arg(n));
        const QVariant to = c.numbered ? QVariant(n + 50) : QVariant(QStringLiteral("T%1").arg(n + 50));
        db::Dataset& rows = onRow(c.dataset, c.key, from);
        // Only the master row's key is changed; the test expects every copy to follow once it is
        // posted.
        rows.edit();
        rows.setValue(QString::fromLatin1(c.key), to);
        rows.post();
        for (const QString& copy : c.copies) {
            // Splits "table.column" at its first dot.
            const QString table = copy.section('.', 0, 0), column = copy.section('.', 1);
            // A multi-argument arg fills %1 and %2 and leaves %3 for the code, which is filled
            // once for the old code and once for the new.
            const QString holding = QStringLiteral("select count(*) from %1 where %2 = '%3'").arg(table, column);
            // The old code must be gone, and the new code must stand in exactly one row, the one
            // the case inserted.
            EXPECT_EQ(count(holding.arg(from.toString())), 0) << copy.toStdString();
            EXPECT_EQ(count(holding.arg(to.toString())), 1) << copy.toStdString();
        }
    }
    // The payment lines still name the account by its label, which did not change.
    EXPECT_EQ(scalar("select compte from clientregdetail where numerocompte = 'T1250'").toString(), "COMPTE T1200");

    // A driver renamed in code and name: the copies take the code and keep the name as written.
    db::Dataset& driver = onRow("IPERSON", "MATRICULE", QStringLiteral("T1650"));
    // Renames the driver case's row, now T1650, in code and in name together.
    driver.edit();
    driver.setValue("MATRICULE", QStringLiteral("T1660"));
    driver.setValue("NOMPRENOM", QStringLiteral("MOKHTAR BEN JLASSI"));
    driver.post();
    // The driver case wrote one row to each of these tables, and that row must now carry the new
    // code beside the name as first written.
    for (const char* table : {"bontransport", "rapportjournalier", "visitemateriel", "camion"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where chauffeur = 'T1660' and nomchauffeur = "
                                       "'MOKHTAR JLASSI'").arg(table)), 1) << table;
}
