// The carrier's invoices over the demonstration carrier: the notes billed as the invoice lines'
// rules say, the database's guard against billing a note twice or for another client, and the
// screens driven by keys inside the main window.
#include "active_modal.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/error.h"
#include "db/statement.h"
#include "facture_rules.h"
#include "line_grid.h"
#include "line_keys.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "sales_module.h"
#include "screen_fixture.h"
#include "transport_invoice_rules.h"
#include "transport_invoice_screens.h"
#include "transport_note_select.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>

namespace {

struct TransportInvoiceTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::DemoTransport};
    CapturedErrors errors;
    TDataservice module{base.path(), nullptr};
    db::Dataset& invoices = module.dataset(ds::ifacture);
    db::Dataset& lines = module.dataset(ds::ifacturedetail);

    QVariant scalar(const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        const QVariant v = st.next() ? st.value(0) : QVariant();
        st.closeCursor();
        return v;
    }
    // A note of April, not yet invoiced, ticked or not.
    void addNote(int number, int client, const char* service, double quantity, double price, double tva,
                 double remise = 0, const char* selection = "N")
    {
        base.exec(QStringLiteral("insert into bontransport (numero, datele, client, codeservice, libelleservice, "
                                 "quantite, prix, tva, remise, ordredemission, numerodossier, selection) values "
                                 "(%1, '2026-04-25', %2, '%3', 'LIBELLE %3', %4, %5, %6, %7, 'OM-%1', 'DOS-%1', '%8')")
                      .arg(number)
                      .arg(client)
                      .arg(QString::fromLatin1(service))
                      .arg(quantity)
                      .arg(price)
                      .arg(tva)
                      .arg(remise)
                      .arg(QString::fromLatin1(selection)));
    }
    // A new invoice of the client, stored as its screen stores it, and its lines opened.
    int newInvoice(int client)
    {
        db::Dataset& clients = module.dataset(ds::iclient);
        clients.open();
        EXPECT_TRUE(clients.locate("CLIENT", client));
        invoices.open();
        invoices.append();
        applyInvoiceClient(invoices, pickedRow(clients, "CLIENT", "IDENTITE"));
        invoices.post();
        const int number = invoices.field("NFACTURE").asInteger();
        lines.close();
        lines.setParam(0, number);
        lines.open();
        return number;
    }
    // The selector's notes of the client, as listed when it opens.
    std::unique_ptr<db::Dataset> notesOf(int client)
    {
        auto notes = module.ownDataset(ds::ITRANSPORT);
        transportNoteSelectSql(QString(), false).applyTo(*notes);
        notes->setParam(QStringLiteral("client"), client);
        notes->open();
        return notes;
    }
    db::Error failureOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const db::Error& e) {
            return e;
        }
        return db::Error(QString());
    }
};

} // namespace

// A ticked note becomes a line with the note's values: VAT 0 and the real rate kept for an exempt
// client, the service's withholding when the invoice withholds, none for a service no longer in
// the catalogue; the note is then invoiced and no longer ticked.
TEST_F(TransportInvoiceTest, ATickedNoteIsBilledAsTheInvoiceLineRulesSay)
{
    const struct {
        int client;
        const char* service;
        double tva;   // of the note
        double lineTva, tvaReel, retenue;
    } cases[] = {
        {1, "TR-ROUTIER", 7, 7, 7, 1},     // withholds: the service's rate
        {1, "MANUTENTION", 19, 19, 19, 1.5},
        {1, "TR-DISPARU", 19, 19, 19, 0},  // not in the catalogue
        {3, "TR-ROUTIER", 7, 7, 7, 0},     // a client who does not withhold
        {21, "TR-CONTENEUR", 7, 0, 7, 0},  // exempt from VAT
    };
    int number = 200;
    for (const auto& c : cases) {
        ++number;
        addNote(number, c.client, c.service, 2, 100, c.tva, 10, "O");
        const int invoice = newInvoice(c.client);
        const auto notes = notesOf(c.client);
        EXPECT_EQ(importTransportNotes(lines, *notes, invoices), 1) << c.service;
        const QString line = QStringLiteral(" from clifacturedetail where numbontransport = %1").arg(number);
        EXPECT_EQ(scalar("select nfacture" + line).toInt(), invoice) << c.service;
        EXPECT_DOUBLE_EQ(scalar("select tva" + line).toDouble(), c.lineTva) << c.service;
        EXPECT_DOUBLE_EQ(scalar("select tvareel" + line).toDouble(), c.tvaReel) << c.service;
        EXPECT_DOUBLE_EQ(scalar("select retenue" + line).toDouble(), c.retenue) << c.service;
        EXPECT_DOUBLE_EQ(scalar("select htaxe" + line).toDouble(), 180) << "2 x 100 less 10 %";
        EXPECT_EQ(scalar("select ordremission" + line).toString(), QStringLiteral("OM-%1").arg(number));
        EXPECT_EQ(scalar("select numerodossier" + line).toString(), QStringLiteral("DOS-%1").arg(number));
        EXPECT_EQ(scalar(QStringLiteral("select nfacture from bontransport where numero = %1").arg(number)).toInt(),
                  invoice);
        EXPECT_EQ(scalar(QStringLiteral("select selection from bontransport where numero = %1").arg(number)).toString(),
                  "N");
    }
    EXPECT_GT(scalar(QStringLiteral("select tvareel from clifacture where nfacture = %1").arg(invoices.field("NFACTURE").asInteger()))
                  .toDouble(),
              0);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("select tva from clifacture where nfacture = %1").arg(invoices.field("NFACTURE").asInteger()))
            .toDouble(),
        0);
}

// Notes ticked together go in together: one taken by another invoice meanwhile stops them all,
// with its reason, and the invoice keeps what it had.
TEST_F(TransportInvoiceTest, TickedNotesAreImportedAllOrNone)
{
    addNote(301, 1, "TR-ROUTIER", 1, 10, 7, 0, "O");
    addNote(302, 1, "TR-ROUTIER", 1, 20, 7, 0, "O");
    const int other = newInvoice(1);
    const int invoice = newInvoice(1);
    const auto notes = notesOf(1);
    EXPECT_EQ(notes->rowCount(),
              scalar("select count(*) from bontransport where client = 1 and nfacture is null").toInt())
        << "the client's notes not invoiced, 301 and 302 among them";
    base.exec(QStringLiteral("insert into clifacturedetail (nfacture, lg, article, quantite, prix, numbontransport) "
                             "values (%1, 1, 'TR-ROUTIER', 1, 20, 302)").arg(other));
    const db::Error e = failureOf([&] { importTransportNotes(lines, *notes, invoices); });
    EXPECT_EQ(e.kind(), db::ErrorKind::RuleRefused);
    EXPECT_EQ(e.message(), QStringLiteral("Le bon de transport N° 302 est déjà facturé (facture N° %1).").arg(other));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from clifacturedetail where nfacture = %1").arg(invoice)).toInt(), 0);
    EXPECT_TRUE(scalar("select nfacture from bontransport where numero = 301").isNull());
    EXPECT_EQ(lines.rowCount(), 0);
}

// A note number typed on a line must be a note of the invoice's client that no invoice bills.
TEST_F(TransportInvoiceTest, ATypedNoteNumberIsRefusedUnlessTheClientsAndNotInvoiced)
{
    const struct {
        const char* typed;
        const char* refusal; // none: accepted
    } cases[] = {
        {"abc", "« abc » n'est pas un numéro de bon de transport."},
        {"999", "Le bon de transport N° 999 n'existe pas."},
        {"107", "Le bon de transport N° 107 est d'un autre client (client N° 2)."},
        {"101", "Le bon de transport N° 101 est déjà facturé (facture N° 101)."},
        {" 106 ", nullptr},
    };
    for (const auto& c : cases) {
        const db::Error e = failureOf([&] {
            const PickedRow note = billableNote(module.connection(), QString::fromUtf8(c.typed), 1);
            EXPECT_EQ(note.value("LIBELLESERVICE").toString(), "Transport routier de marchandises");
        });
        EXPECT_EQ(e.message(), c.refusal ? QString::fromUtf8(c.refusal) : QString()) << c.typed;
    }
}

// The database keeps each note on one line of an invoice of its client, whatever writes the line;
// a line's own changes pass, and a deleted line gives its note back.
TEST_F(TransportInvoiceTest, TheDatabaseBillsANoteOnceAndForItsOwnClientOnly)
{
    const int invoice = newInvoice(1);
    const struct {
        int note;
        const char* refusal;
    } cases[] = {
        {101, "Le bon de transport N° 101 est déjà facturé (facture N° 101)."},
        {107, "Le bon de transport N° 107 est d'un autre client (client N° 2)."},
        {999, "Le bon de transport N° 999 n'existe pas."},
    };
    for (const auto& c : cases) {
        lines.append();
        lines.setValue("ARTICLE", "TR-ROUTIER");
        lines.setValue("NUMBONTRANSPORT", c.note);
        const db::Error e = failureOf([&] { lines.post(); });
        EXPECT_EQ(e.kind(), db::ErrorKind::RuleRefused) << c.note;
        EXPECT_EQ(e.message(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert) << "the refused line stays as typed";
        lines.cancel();
    }
    base.exec("update bontransport set selection = 'O' where numero = 106");
    lines.append();
    lines.setValue("ARTICLE", "TR-ROUTIER");
    lines.setValue("NUMBONTRANSPORT", 106);
    lines.post();
    EXPECT_EQ(scalar("select nfacture from bontransport where numero = 106").toInt(), invoice);
    EXPECT_EQ(scalar("select selection from bontransport where numero = 106").toString(), "N");
    lines.edit();
    lines.setValue("REMISE", 5.0);
    lines.post();
    lines.append();
    lines.setValue("ARTICLE", "TR-ROUTIER");
    lines.setValue("NUMBONTRANSPORT", 106);
    EXPECT_EQ(failureOf([&] { lines.post(); }).message(),
              QStringLiteral("Le bon de transport N° 106 est déjà facturé (facture N° %1).").arg(invoice))
        << "not even twice on the same invoice";
    lines.cancel();
    EXPECT_THROW(base.exec("update clifacturedetail set numbontransport = 102 where numbontransport = 106"), db::Error)
        << "nor by SQL";
    lines.first();
    lines.remove();
    EXPECT_TRUE(scalar("select nfacture from bontransport where numero = 106").isNull());
}

// " Factures Clients" of a carrier opens its invoices; "Modifier" shows one modally; the selector
// offers the client's notes not invoiced, a double-click twice leaves a note unticked, and
// "Valider" brings the ticked ones. A note typed in "N°BON" brings its values, or is refused.
TEST_F(TransportInvoiceTest, TheInvoiceImportsTheTickedNotesAndATypedOne)
{
    addNote(401, 1, "TR-ROUTIER", 5, 18.5, 7);
    addNote(402, 1, "MANUTENTION", 2, 45, 19);
    addNote(403, 1, "TR-ROUTIER", 1, 18.5, 7);
    addNote(404, 2, "TR-ROUTIER", 1, 18.5, 7);
    registerInvoiceScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    auto* list = main.openScreen<ListScreen>(" Factures Clients");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrmfacturetransport");
    for (const char* name : {"Facture Détaillée Visualiser", "Facture Détaillée Imprimer", "Facture Groupée Visualiser",
                             "Facture Groupée Imprimer", "Fre Lieu Chargement Visualiser"})
        EXPECT_NE(list->findChild<QPushButton*>(name), nullptr) << name;
    ASSERT_TRUE(invoices.locate("NFACTURE", 101));

    const int offered = scalar("select count(*) from bontransport where client = 1 and nfacture is null").toInt();
    onNextActiveModal([&](QWidget* w) {
        auto* edit = qobject_cast<TFRMfacturetransportMAJ*>(w);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), edit) << "Modifier opens the invoice modal";
        EXPECT_EQ(lines.rowCount(), 3);
        onNextActiveModal([&](QWidget* s) {
            auto* selection = qobject_cast<TfrmBONTRANSPORTSelect*>(s);
            ASSERT_NE(selection, nullptr);
            db::Dataset& notes = selection->items();
            EXPECT_EQ(notes.rowCount(), offered) << "the client's notes only, none invoiced";
            for (int n : {401, 402, 402}) {
                ASSERT_TRUE(notes.locate("NUMERO", n));
                selection->toggleCurrent();
            }
            EXPECT_EQ(scalar("select selection from bontransport where numero = 401").toString(), "O");
            QTest::mouseClick(selection->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(edit->findChild<QPushButton*>("Importer Bons Transports"), Qt::LeftButton);
        EXPECT_EQ(lines.rowCount(), 4);

        // A note of another client typed: refused, the line keeps no note.
        edit->activateWindow(); // back from the selector
        ASSERT_TRUE(QTest::qWaitForWindowActive(edit));
        LineGrid* grid = edit->grid();
        EXPECT_EQ(edit->focusWidget(), grid) << "the lines, to go on with them";
        lines.last();
        grid->setCurrentIndex(grid->model()->index(lines.currentRow(), 0));
        key(Qt::Key_Down); // a new line
        type(QStringLiteral("404"));
        key(Qt::Key_Return);
        EXPECT_EQ(errors.messages.value(0), "Le bon de transport N° 404 est d'un autre client (client N° 2).");
        EXPECT_TRUE(lines.field("NUMBONTRANSPORT").isNull());
        errors.messages.clear();
        grid->setCurrentIndex(grid->model()->index(lines.currentRow(), 0));
        type(QStringLiteral("403"));
        key(Qt::Key_Return); // to "Rm%"
        EXPECT_EQ(line_keys::currentField(grid), "REMISE");
        EXPECT_EQ(lines.field("ARTICLE").asString(), "TR-ROUTIER");
        type(QStringLiteral("5"));
        key(Qt::Key_Return); // stored, and a new line begun
        edit->validate();
    });
    list->BtnModifierClick();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from clifacturedetail where nfacture = 101").toInt(), 5);
    EXPECT_EQ(scalar("select list(numbontransport) from (select numbontransport from clifacturedetail "
                     "where nfacture = 101 and lg > 3 order by lg)")
                  .toString(),
              "401,403");
    EXPECT_DOUBLE_EQ(scalar("select remise from clifacturedetail where numbontransport = 403").toDouble(), 5);
    EXPECT_DOUBLE_EQ(scalar("select retenue from clifacturedetail where numbontransport = 403").toDouble(), 1);
    EXPECT_TRUE(scalar("select nfacture from bontransport where numero = 402").isNull()) << "ticked twice: not taken";
    EXPECT_EQ(scalar("select selection from bontransport where numero = 401").toString(), "N");
}
