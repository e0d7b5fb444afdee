// Files imported into the demonstration database, by talvo-admin and from the ribbon's
// "Importation": all rows or none, each refused row named, receipts corrected.
#include "areas.h"
#include "db/connection.h"
#include "db/statement.h"
#include "import_rules.h"
#include "import_screen.h"
#include "main_window_fixture.h"
#include "program_run.h"
#include "screen_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Opens a new connection to the database file for every query, so it reads what talvo-admin
// committed, and returns the first column of the first row, or a null QVariant when no row comes
// back, which the checks below read as 0 or an empty string.
QVariant scalarIn(const QString& database, const QString& sql)
{
    db::Connection conn;
    conn.open(database);
    db::Statement st(conn, sql);
    st.open();
    return st.next() ? st.value(0) : QVariant();
}

// The text is written as UTF-8, and the accented names checked below depend on that. ASSERT_TRUE
// can be used here because the helper returns void.
void write(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // WriteOnly truncates, so writing to a path again replaces its content. The file is closed
    // when f goes out of scope.
    f.write(text.toUtf8());
}

} // namespace

TEST(ImportCommand, TwoClientsKeepTheirAccentsAndABadRowImportsNothing)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("demo.gdb");
    // Each test builds a fresh demonstration database in its own temporary directory, so the
    // client counts are checked against `before` rather than against fixed numbers.
    ASSERT_EQ(runAdmin({"create", base, "--demo"}).status, 0);
    const int before = scalarIn(base, "select count(*) from client").toInt();

    const QString good = dir.filePath("clients.csv");
    // Mixed-case, accented headers with a semicolon separator. Client 901 leaves Report empty, and
    // client 902 gives it with a decimal comma; both values are checked below.
    write(good, "Client;Identité;Ville;Report\n901;Société Générale d'Études;Sfax;\n902;Hôtel Éden;Sousse;150,5\n");
    ProgramRun run = runAdmin({"import", base, "clients", good});
    ASSERT_EQ(run.status, 0) << run.all().toStdString();
    // The summary on standard output counts the rows imported, here 2.
    EXPECT_TRUE(run.out.contains("2 ligne(s) importée(s)")) << run.out.toStdString();
    EXPECT_EQ(scalarIn(base, "select count(*) from client").toInt(), before + 2);
    EXPECT_EQ(scalarIn(base, "select identite from client where client = 901").toString(), "Société Générale d'Études");
    EXPECT_EQ(scalarIn(base, "select identite from client where client = 902").toString(), "Hôtel Éden");
    // A new client's defaults: no opening balance given is 0, dated today.
    EXPECT_DOUBLE_EQ(scalarIn(base, "select report from client where client = 901").toDouble(), 0.0);
    // The decimal comma is accepted: "150,5" is stored as 150.5.
    EXPECT_DOUBLE_EQ(scalarIn(base, "select report from client where client = 902").toDouble(), 150.5);
    EXPECT_EQ(scalarIn(base, "select datereport from client where client = 901").toDate(), QDate::currentDate());

    const QString bad = dir.filePath("bad.csv");
    write(bad, "CLIENT;IDENTITE;REPORT\n903;Bon Client;10\n904;Mauvais Client;dix\n905;Autre;5\n");
    run = runAdmin({"import", base, "clients", bad});
    EXPECT_EQ(run.status, 1) << run.all().toStdString();
    EXPECT_TRUE(run.err.contains("Ligne 3, colonne REPORT")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("« dix » n'est pas un nombre")) << run.err.toStdString();
    // Still before + 2: rows 903 and 905 were valid, but no row of the file is kept once one is
    // refused.
    EXPECT_EQ(scalarIn(base, "select count(*) from client").toInt(), before + 2);

    // A code already taken is refused by the database, named by its line.
    run = runAdmin({"import", base, "clients", good});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Ligne 2")) << run.err.toStdString();
    // An unknown import target gives status 2. A file with a refused row gives 1.
    EXPECT_EQ(runAdmin({"import", base, "voitures", good}).status, 2);
}

TEST(ImportCommand, ReceiptsGetTheInvoiceRulesAndTheCorrectionAddsWhatTheyNameOnce)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("demo.gdb");
    ASSERT_EQ(runAdmin({"create", base, "--demo"}).status, 0);
    // The invoice count and the highest invoice number are read before the import, so the new
    // receipts can be checked as coming after them.
    const int invoices = scalarIn(base, "select count(*) from clifacture").toInt();
    const int last = scalarIn(base, "select max(nfacture) from clifacture").toInt();
    const QString file = dir.filePath("quittances.csv");
    // There is no NFACTURE column, so the import numbers the receipts. Client 7001 is not in the
    // demonstration data. The branch is written "AUTO" and "auto". Family F1 comes with two risks,
    // and the last row has an empty client.
    write(file, "CLIENT;IDENTITE;DATELE;BRANCHE;RISQUE;FAMILLE;PRIMES;TAXE\n"
                "7001;Assuré Nouveau;15/03/2026;AUTO;Incendie;F1;100;10\n"
                "7001;Assuré Nouveau;16/03/2026;auto;Vol;F1;50;5\n"
                ";Sans Client;17/03/2026;;;;20;2\n");
    // --corriger adds the clients, branches, risks and families that the receipts name but the
    // database lacks.
    ProgramRun run = runAdmin({"import", base, "quittances", file, "--corriger"});
    ASSERT_EQ(run.status, 0) << run.all().toStdString();
    // All three rows are kept, including the one with no client.
    EXPECT_EQ(scalarIn(base, "select count(*) from clifacture").toInt(), invoices + 3);
    // The smallest number among the new receipts, picked out by date and premium, continues the
    // existing numbering at last + 1.
    EXPECT_EQ(scalarIn(base, "select min(nfacture) from clifacture where datele >= '2026-03-15' and datele <= '2026-03-17' "
                             "and primes in (100, 50, 20)").toInt(),
              last + 1);
    // Every receipt numbered after `last` gets type 1, the exercise of its date's year and no
    // discount, as an invoice would.
    EXPECT_EQ(scalarIn(base, "select count(*) from clifacture where nfacture > " + QString::number(last)
                             + " and ntype = 1 and exercice = 2026 and remise = 0").toInt(),
              3);
    // After the correction, no receipt points at a missing client, so 7001 was created.
    EXPECT_EQ(scalarIn(base, "select count(*) from clifacture f where f.client is not null and not exists "
                             "(select 1 from client c where c.client = f.client)").toInt(),
              0);
    EXPECT_EQ(scalarIn(base, "select identite from client where client = 7001").toString(), "Assuré Nouveau");
    // The created client takes its identity from the rows naming it and a zero opening balance.
    EXPECT_DOUBLE_EQ(scalarIn(base, "select report from client where client = 7001").toDouble(), 0.0);
    // "AUTO" and "auto" give one branch, not two.
    EXPECT_EQ(scalarIn(base, "select count(*) from branche where upper(branche) = 'AUTO'").toInt(), 1);
    // F1 appears with the risks Incendie and then Vol, and the stored label is the second row's.
    EXPECT_EQ(scalarIn(base, "select libelle from famillecontrat where code = 'F1'").toString(), "Vol");
    // The row with an empty client is reported on standard output rather than refused.
    EXPECT_TRUE(run.out.contains("client vide")) << run.out.toStdString();
    // These counts are taken after the first correction, so the second import can be compared
    // against them.
    const int clients = scalarIn(base, "select count(*) from client").toInt();
    const int risks = scalarIn(base, "select count(*) from risque").toInt();

    // Twice: nothing more is added.
    run = runAdmin({"import", base, "quittances", dir.filePath("vide.csv")});
    // vide.csv is never written.
    EXPECT_EQ(run.status, 1); // no such file
    {
        // One receipt for the client the first import already created, naming no branch, risk or
        // family.
        write(dir.filePath("une.csv"), "CLIENT;DATELE;PRIMES\n7001;18/03/2026;1\n");
        run = runAdmin({"import", base, "quittances", dir.filePath("une.csv"), "--corriger"});
        ASSERT_EQ(run.status, 0) << run.all().toStdString();
    }
    // A second --corriger finds client 7001 present and no risk named, so neither table grows.
    EXPECT_EQ(scalarIn(base, "select count(*) from client").toInt(), clients);
    EXPECT_EQ(scalarIn(base, "select count(*) from risque").toInt(), risks);
}

namespace {

// SetUp opens the "Importation" screen from the ribbon and then makes the main window active
// again, because the key presses the tests send go to the active window.
struct ImportScreenTest : ScreenTest {
    void SetUp() override
    {
        registerAreas();
        ASSERT_TRUE(main.loggedIn());
        screen = main.openScreen<TfmImpDlg>("Importation");
        ASSERT_NE(screen, nullptr);
        main.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main.window()));
    }
    // "Importation données" with the file named, the proposed columns accepted; the report's text.
    QString importFromScreen(const QString& path, const QString& typedTableName = {})
    {
        main.window().activateWindow(); // back from the last message box
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main.window()));
        // The path is typed into the file field, as a user would enter it.
        typeInto(screen->fileEdit(), path);
        QString said;
        // Each handler is registered before the action that opens its dialog. The dialogs are
        // modal and nested: the column mapping, then the name prompt when emptying is asked, then
        // the report box. Each one therefore registers the next and runs inside the previous one's
        // exec.
        onNextModal([&, typedTableName](QWidget* mapping) {
            EXPECT_EQ(mapping->windowTitle(), "Correspondance des colonnes");
            // With "empty first" checked, the screen asks for the table name after the mapping is
            // accepted. The typed name is set and accepted, and the report box follows.
            if (screen->emptyFirstBox()->isChecked())
                onNextModal([&, typedTableName](QWidget* w) {
                    auto* ask = qobject_cast<QInputDialog*>(w);
                    ASSERT_NE(ask, nullptr);
                    ask->setTextValue(typedTableName);
                    // Registered before ask->accept(), since accepting the prompt goes on to the
                    // message box.
                    onNextModal([&](QWidget* box) {
                        said = qobject_cast<QMessageBox*>(box)->text();
                        qobject_cast<QMessageBox*>(box)->accept();
                    });
                    ask->accept();
                });
            else
                onNextModal([&](QWidget* box) {
                    said = qobject_cast<QMessageBox*>(box)->text();
                    qobject_cast<QMessageBox*>(box)->accept();
                });
            // Return accepts the mapping as proposed.
            key(Qt::Key_Return);
        });
        // The whole modal chain runs inside this click, so `said` holds the report's text when the
        // click returns.
        QTest::mouseClick(button(screen, "Importation données"), Qt::LeftButton);
        return said;
    }
    // main is declared first so it is built before screen is set in SetUp. dir keeps the written
    // files for the whole test.
    LoggedInMainWindow main;
    TfmImpDlg* screen = nullptr;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ImportScreenTest, TheCorrectionShowsOnlyForReceiptsAndAFileIsImportedThroughTheProposedColumns)
{
    EXPECT_EQ(screen->windowTitle(), "Importation de Données");
    // The screen opens on Clients, and the correction button stays hidden for that target.
    EXPECT_EQ(screen->tableChoice()->currentText(), "Clients");
    EXPECT_FALSE(screen->correctButton()->isVisible());
    screen->tableChoice()->setFocus();
    // Each choice is reached with arrow keys: Down while the current index is above the wanted
    // one, Up while it is below. Only Quittance makes the correction button visible.
    for (const char* choice : {"Quittance", "Risque", "Clients"}) {
        while (screen->tableChoice()->currentText() != choice)
            key(screen->tableChoice()->currentIndex() < screen->tableChoice()->findText(choice) ? Qt::Key_Down
                                                                                                : Qt::Key_Up);
        EXPECT_EQ(screen->correctButton()->isVisible(), QString(choice) == "Quittance") << choice;
    }

    const int before = scalar("select count(*) from client").toInt();
    const QString file = dir.filePath("clients.csv");
    write(file, "Numéro client;Identite\n801;Librairie Al Kitab\n802;Café des Nattes\n");
    // "Numéro client" names no column: chosen once, it is proposed again the next time.
    saveMapping(ImportTarget::Clients, {"Numéro client"}, {"CLIENT"});
    EXPECT_EQ(importFromScreen(file), "2 ligne(s) importée(s).");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from client").toInt(), before + 2);
    EXPECT_EQ(scalar("select identite from client where client = 802").toString(), "Café des Nattes");
    // The screen's grid shows at least the clients counted before the import plus the two added,
    // so it was read again.
    EXPECT_GE(screen->rows().rowCount(), before + 2);
}

TEST_F(ImportScreenTest, EmptyingTheTableNeedsItsNameTypedAndGoesWithTheImport)
{
    const QString file = dir.filePath("branches.csv");
    write(file, "BRANCHE\nVIE\nSANTE\n");
    screen->tableChoice()->setCurrentText("Branches");
    // The ANCIENNE row shows whether the emptying took place: it disappears only then.
    base.exec("insert into branche (branche) values ('ANCIENNE')");
    screen->emptyFirstBox()->setChecked(true);

    // "branche" typed in lower case does not match BRANCHE. The import is refused and the old row
    // stays.
    EXPECT_TRUE(importFromScreen(file, "branche").startsWith("Le nom tapé n'est pas BRANCHE"));
    EXPECT_EQ(scalar("select count(*) from branche where branche = 'ANCIENNE'").toInt(), 1);

    // A refused row keeps the table as it was, emptying included.
    write(dir.filePath("doubles.csv"), "BRANCHE\nVIE\nVIE\n");
    // VIE appears twice, so the import fails, and the emptying is undone with it.
    EXPECT_TRUE(importFromScreen(dir.filePath("doubles.csv"), "BRANCHE").startsWith("Aucune ligne importée"));
    EXPECT_EQ(scalar("select count(*) from branche where branche = 'ANCIENNE'").toInt(), 1);

    // With the exact name typed, the table is emptied and both rows come in, leaving exactly 2.
    EXPECT_EQ(importFromScreen(file, "BRANCHE"), "2 ligne(s) importée(s).");
    EXPECT_EQ(scalar("select count(*) from branche").toInt(), 2);
}
