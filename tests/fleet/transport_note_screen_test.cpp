// The transport notes of a carrier inside the main window: the note screen driven by keys (truck,
// driver, client and service resolved as typed, the vehicles carried), the lock the database puts
// on an invoiced note, and the reports the note, staff and client lists open.
#include "areas.h"
#include "active_modal.h"
#include "client_select.h"
#include "columns.h"
#include "data_grid.h"
#include "date_range_dialog.h"
#include "db/error.h"
#include "driver_select.h"
#include "line_grid.h"
#include "line_keys.h"
#include "list_screen.h"
#include "main_window_session.h"
#include "preview_dialog.h"
#include "transport_note_screens.h"
#include "truck_select.h"

#include <QDateEdit>
#include <QMenu>

namespace {

namespace b = col::bontransport;

struct TransportNoteScreenTest : MainWindowSession {
    void SetUp() override
    {
        registerAreas();
        for (const char* sql : {
                 "update societe set typeactivite = 'Transport'",
                 "insert into camion (matricule, marque) values ('10254 TUNIS 215', 'MAN TGX')",
                 "insert into camion (matricule, marque) values ('8452 TU 201', 'RENAULT T480')",
                 "insert into personnel (matricule, nomprenom, fonction) values ('CH01', 'MOKHTAR JLASSI', 'CHAUFFEUR')",
                 "insert into personnel (matricule, nomprenom, fonction) values ('CH02', 'SAMI BOUAZIZI', 'CHAUFFEUR')",
                 "insert into bontransport (numero, datele, matricule, client, nomclient, codeservice, libelleservice, "
                 "quantite, prix, tva, remise, chauffeur, nomchauffeur, primetranspalette) values (1, '2026-03-02', "
                 "'8452 TU 201', 1, 'LABORATOIRES YASMINE', 'FORMATION', 'Formation du personnel', 2, 450, 7, 0, "
                 "'CH01', 'MOKHTAR JLASSI', 12.5)",
             })
            demo.base.exec(QString::fromUtf8(sql));
        logIn();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The first note billed by invoice 9001, as an invoice line would.
    void invoiceNoteOne()
    {
        demo.base.exec("insert into clifacture (nfacture, ntype, datele, client, identite, timbre, regle) "
                       "values (9001, 1, '2026-04-01', 1, 'LABORATOIRES YASMINE', 0, 0)");
        demo.base.exec("insert into clifacturedetail (nfacture, lg, article, quantite, prix, tva, client, "
                       "numbontransport) values (9001, 1, 'FORMATION', 2, 450, 7, 1, 1)");
    }

    ListScreen* noteList()
    {
        auto* list = qobject_cast<ListScreen*>(open(QStringLiteral("Encours")));
        EXPECT_NE(list, nullptr);
        if (list) {
            EXPECT_EQ(list->property("screenClass"), "TFrmbontransport");
        }
        return list;
    }

    // `act` on the note screen that the list's button opens; closed afterwards if still open.
    void onNoteScreen(ListScreen* list, const char* caption, std::function<void(TFrmbontransportMAJ*)> act)
    {
        bool ran = false;
        onNextActiveModal([&](QWidget* w) {
            auto* screen = qobject_cast<TFrmbontransportMAJ*>(w);
            ASSERT_NE(screen, nullptr) << w->metaObject()->className();
            act(screen);
            ran = true;
            if (screen->isVisible())
                screen->reject();
        });
        QTest::mouseClick(button(list, caption), Qt::LeftButton);
        EXPECT_TRUE(ran);
    }

    // The screen active again once a window it opened has closed, so that keys reach it.
    static void backTo(QWidget* screen)
    {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->isActiveWindow() && QApplication::focusWidget(); }));
    }

    static QLineEdit* edit(TFrmbontransportMAJ* screen, const QString& field)
    {
        return qobject_cast<QLineEdit*>(screen->binder().control(field));
    }

    // The preview the report opens after its period was asked: its title and every text it prints.
    static void expectPreview(QString* title, QString* text)
    {
        onNextModal([=](QWidget* w) {
            auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
            ASSERT_NE(dates, nullptr) << w->metaObject()->className();
            dates->duEdit()->setDate(QDate(2026, 3, 1));
            dates->auEdit()->setDate(QDate(2026, 3, 31));
            onNextModal([=](QWidget* w) {
                auto* preview = qobject_cast<reports::PreviewDialog*>(w);
                ASSERT_NE(preview, nullptr) << w->metaObject()->className();
                *title = preview->windowTitle();
                const reports::PageModel& model = preview->model();
                QStringList all;
                for (const reports::Page& page : model.pages)
                    for (const reports::PageBand& band : page.bands)
                        for (const auto& item : band.items)
                            all << model.text(item);
                *text = all.join(u' ');
                preview->reject();
            });
            dates->accept();
        });
    }
};

} // namespace

// A new note is numbered and dated; the truck typed in lower case is the 15-character one as
// stored, the driver, the client and the service bring their names, the service its price and
// rate; what was left empty is stored as 0.
TEST_F(TransportNoteScreenTest, ANewNoteResolvesWhatIsTypedAsItIsLeft)
{
    ListScreen* list = noteList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataset().value(b::NUMERO).toInt(), 1) << "on the last note";
    onNoteScreen(list, "Ajouter", [&](TFrmbontransportMAJ* screen) {
        db::Dataset& note = screen->dataset();
        EXPECT_EQ(note.value(b::NUMERO).toInt(), 2);
        EXPECT_EQ(note.value(b::DATELE).toDate(), QDate::currentDate());
        EXPECT_EQ(QApplication::focusWidget(), edit(screen, b::NUMEROCARNET)) << "the first field";
        type("m-77");
        key(Qt::Key_Return);
        key(Qt::Key_Return); // the date as it is
        type("10254 tunis 215");
        key(Qt::Key_Return);
        EXPECT_EQ(note.value(b::MATRICULE), "10254 TUNIS 215");
        type("ch02");
        key(Qt::Key_Return);
        EXPECT_EQ(note.value(b::CHAUFFEUR), "CH02");
        EXPECT_EQ(note.value(b::NOMCHAUFFEUR), "SAMI BOUAZIZI");
        type("1");
        key(Qt::Key_Return);
        EXPECT_EQ(note.value(b::NOMCLIENT), "LABORATOIRES YASMINE");
        key(Qt::Key_Return); // the name as copied
        type("formation");
        key(Qt::Key_Return);
        EXPECT_EQ(note.value(b::CODESERVICE), "FORMATION");
        EXPECT_EQ(note.value(b::LIBELLESERVICE), "Formation du personnel");
        EXPECT_DOUBLE_EQ(note.value(b::PRIX).toDouble(), 450);
        EXPECT_DOUBLE_EQ(note.value(b::TVA).toDouble(), 7);
        key(Qt::Key_F10);
        EXPECT_FALSE(screen->isVisible());
    });
    EXPECT_EQ(scalar("select matricule || '|' || chauffeur || '|' || nomchauffeur || '|' || client || '|' || "
                     "codeservice || '|' || numerocarnet from bontransport where numero = 2"),
              "10254 TUNIS 215|CH02|SAMI BOUAZIZI|1|FORMATION|M-77");
    EXPECT_EQ(scalar("select quantite + nbcolis + nbpaletteretour + nbpalettelivree + kilometre + kilometre1 + remise "
                     "+ mremise from bontransport where numero = 2 and quantite is not null and nbcolis is not null "
                     "and nbpaletteretour is not null and nbpalettelivree is not null and kilometre is not null and "
                     "kilometre1 is not null and remise is not null and mremise is not null").toInt(), 0);
}

// A code typed over another is resolved on leaving the field, not only on a double-click: the
// name follows; an unknown one opens the picker, cancelled it puts the held driver back. A
// service left on its own code keeps the price typed over it.
TEST_F(TransportNoteScreenTest, ADriverTypedOverAnotherIsResolvedOnLeavingAndTheVehiclesAreLines)
{
    ListScreen* list = noteList();
    ASSERT_NE(list, nullptr);
    onNoteScreen(list, "Modifier", [&](TFrmbontransportMAJ* screen) {
        db::Dataset& note = screen->dataset();
        typeInto(edit(screen, b::CHAUFFEUR), "CH02");
        key(Qt::Key_Tab);
        EXPECT_EQ(note.value(b::NOMCHAUFFEUR), "SAMI BOUAZIZI");

        QString preset;
        onModal<TfrmchauffeurSelect>([&](TfrmchauffeurSelect* picker) {
            preset = picker->filterBox()->text();
            QTest::keyClick(picker, Qt::Key_Escape);
        });
        typeInto(edit(screen, b::CHAUFFEUR), "ZZ");
        key(Qt::Key_Tab);
        EXPECT_EQ(preset, "ZZ");
        EXPECT_EQ(note.value(b::CHAUFFEUR), "CH02");
        EXPECT_EQ(note.value(b::NOMCHAUFFEUR), "SAMI BOUAZIZI");
        backTo(screen);

        typeInto(edit(screen, b::PRIX), "480");
        typeInto(edit(screen, b::CODESERVICE), "FORMATION");
        key(Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(note.value(b::PRIX).toDouble(), 480) << "the same service keeps the price typed";

        // The vehicles: entering the grid stores the note first; Enter walks a line and starts the
        // next; Down gives up the empty one; "Suprimer" deletes the current line once agreed.
        LineGrid* grid = screen->vehicles();
        ASSERT_NE(grid, nullptr);
        grid->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(scalar("select nomchauffeur from bontransport where numero = 1"), "SAMI BOUAZIZI");
        line_keys::typeLine({"RENAULT MASTER", "VF1MA000562310045"});
        line_keys::typeLine({"KIA SPORTAGE", "U5YPG81ABNL123456"});
        key(Qt::Key_Down);
        EXPECT_EQ(scalar("select count(*) from bontranportdetail where numero = 1").toInt(), 2);
        EXPECT_EQ(scalar("select numerochassis from bontranportdetail where numero = 1 and lg = 1"),
                  "VF1MA000562310045");
        grid->setCurrentIndex(grid->model()->index(0, 0));
        answerNextQuestion(true);
        QTest::mouseClick(button(screen, "Suprimer"), Qt::LeftButton);
        EXPECT_EQ(scalar("select marque from bontranportdetail where numero = 1"), "KIA SPORTAGE");
        backTo(screen);
        key(Qt::Key_F10);
    });
    EXPECT_EQ(scalar("select chauffeur || ' ' || nomchauffeur from bontransport where numero = 1"), "CH02 SAMI BOUAZIZI");
    EXPECT_EQ(scalar("select prix from bontransport where numero = 1").toDouble(), 480);
}

// While an invoice line bills the note, what it copied is read-only on the screen and locked in
// the database, whoever writes; the rest of the note may still change, and the note cannot go.
TEST_F(TransportNoteScreenTest, AnInvoicedNoteKeepsWhatItsInvoiceBilled)
{
    invoiceNoteOne();
    ASSERT_EQ(scalar("select nfacture from bontransport where numero = 1").toInt(), 9001);
    ListScreen* list = noteList();
    ASSERT_NE(list, nullptr);
    onNoteScreen(list, "Modifier", [&](TFrmbontransportMAJ* screen) {
        EXPECT_TRUE(screen->invoiced());
        for (const char* field : {"CLIENT", "QUANTITE", "PRIX", "TVA", "REMISE", "CODESERVICE"})
            EXPECT_TRUE(edit(screen, field)->isReadOnly()) << field;
        EXPECT_FALSE(edit(screen, b::DEPART)->isReadOnly());
        EXPECT_EQ(shown(screen, "NFACTURE"), "9001");
        typeInto(edit(screen, b::DEPART), "SFAX");
        key(Qt::Key_F10);
        EXPECT_FALSE(screen->isVisible());
    });
    EXPECT_EQ(scalar("select depart from bontransport where numero = 1"), "SFAX");

    // Through the program's own dataset: a locked column is refused and the row stays in edit.
    db::Dataset& notes = list->dataset();
    struct Case {
        QString field;
        QVariant value;
    };
    for (const Case& c : {Case{b::PRIX, 500.0}, Case{b::QUANTITE, 3.0}, Case{b::TVA, 19.0}, Case{b::REMISE, 10.0},
                          Case{b::CLIENT, 2}}) {
        SCOPED_TRACE(c.field.toStdString());
        ASSERT_TRUE(notes.locate(b::NUMERO, 1));
        notes.edit();
        notes.setValue(c.field, c.value);
        QString refused;
        try {
            notes.post();
        } catch (const db::Error& e) {
            refused = e.message();
        }
        EXPECT_TRUE(refused.contains("Ce bon est facturé (facture N° 9001)")) << refused.toStdString();
        EXPECT_TRUE(notes.isEditing());
        notes.cancel();
    }
    QString refused;
    try {
        notes.remove();
    } catch (const db::Error& e) {
        refused = e.message();
    }
    EXPECT_TRUE(refused.contains("il ne peut pas être supprimé")) << refused.toStdString();
    EXPECT_EQ(scalar("select count(*) from bontransport where numero = 1").toInt(), 1);

    // A client whose code changes takes his invoiced note along.
    demo.base.exec("update client set client = 41 where client = 1");
    EXPECT_EQ(scalar("select client from bontransport where numero = 1").toInt(), 41);

    // Its invoice line gone, the note is free again.
    demo.base.exec("delete from clifacturedetail where nfacture = 9001");
    EXPECT_TRUE(scalar("select nfacture from bontransport where numero = 1").isNull());
    notes.reopen();
    ASSERT_TRUE(notes.locate(b::NUMERO, 1));
    notes.remove();
    EXPECT_EQ(scalar("select count(*) from bontransport").toInt(), 0);
}

// The note list's report menu, with a right click on "Imprimer"; the staff list's "Imprimer" for
// the current driver; the client list's entry and the fleet menu's per-truck report ask their party.
TEST_F(TransportNoteScreenTest, TheListsOpenTheNoteReports)
{
    ListScreen* list = noteList();
    ASSERT_NE(list, nullptr);
    QPushButton* print = button(list, "Imprimer");
    EXPECT_EQ(print->toolTip(), "Cliquer par le Bouton Droit pour Afficher le Menu");
    auto* menu = print->findChild<QMenu*>(QStringLiteral("MenuImprimer"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(texts(menu->actions()),
              QStringList({"Etat Global des Bons de Transport", "Etat des Bons de Transport/Client",
                           "Etat des Global des  Bons de Transport non Facturés",
                           "Etat  des  Bons de Transport non Facturés/Client", "Etat des Bons de Transport Par Camion",
                           "Etat des Bons de Transport Par Chauffeur"}));
    QString title, text;
    expectPreview(&title, &text);
    menu->actions().at(5)->trigger();
    EXPECT_EQ(title, "Etat des Bons de Transport");
    EXPECT_TRUE(text.contains("MOKHTAR JLASSI")) << text.toStdString();
    EXPECT_TRUE(text.contains("12.500")) << "his bonus: " << text.toStdString();
    expectPreview(&title, &text);
    menu->actions().at(4)->trigger();
    EXPECT_TRUE(text.contains("8452 TU 201")) << text.toStdString();
    list->close();

    auto* staff = qobject_cast<ListScreen*>(open(QStringLiteral("Personnel")));
    ASSERT_NE(staff, nullptr);
    ASSERT_TRUE(staff->dataset().locate(col::personnel::MATRICULE, QStringLiteral("CH01")));
    expectPreview(&title, &text);
    QTest::mouseClick(button(staff, "Imprimer"), Qt::LeftButton);
    EXPECT_TRUE(text.contains("MOKHTAR JLASSI")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total Primes Transpalette")) << text.toStdString();
    staff->close();

    auto* clients = qobject_cast<ListScreen*>(open(QStringLiteral("Clients")));
    ASSERT_NE(clients, nullptr);
    QAction* toInvoice = nullptr;
    for (QAction* a : clients->grid()->actions())
        if (a->text() == "Bons de Transport Non Facturés")
            toInvoice = a;
    ASSERT_NE(toInvoice, nullptr);
    EXPECT_TRUE(toInvoice->isEnabled());
    bool dated = false;
    onModal<TFrmClientSelect>([&](TFrmClientSelect* picker) {
        dated = picker->duEdit()->isVisible();
        QTest::keyClick(picker, Qt::Key_Escape);
    });
    toInvoice->trigger();
    EXPECT_TRUE(dated);

    bool truckAsked = false;
    onModal<TfrmcamionSelect>([&](TfrmcamionSelect* picker) {
        truckAsked = picker->dateBox()->isVisible();
        QTest::keyClick(picker, Qt::Key_Escape);
    });
    for (QAction* a : window->fleetReports()->actions())
        if (a->text() == "Etat Périodique des Activités/Camion ")
            a->trigger();
    EXPECT_TRUE(truckAsked);
}
