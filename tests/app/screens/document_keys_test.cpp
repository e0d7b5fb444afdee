// What every document screen does as an office meets it, opened from the ribbon of the main
// window: its party is required, a new document without lines is not kept, and closing with a
// line not yet saved asks first.
#include "areas.h"
#include "edit_screen.h"
#include "line_grid.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

struct Document {
    const char* entry;  // the ribbon's
    const char* table;
    const char* number;
    const char* party;  // its column and the caption of its field
    const char* partyLabel;
    const char* partyCode;
    const char* lineText; // typed into the first cell of a new line
    const char* stamp;    // the stamp duty a new one shows; null: none
};

const Document documents[] = {
    {" Factures Clients", "CLIFACTURE", "NFACTURE", "CLIENT", "Client", "1", "BILAN", "1.000"},
    {"Avoirs Clients", "CLIAVOIR", "NFACTURE", "CLIENT", "Client", "1", "BILAN", "0.000"}, // no stamp duty
    {" Factures Proforma", "CLIENTDEVIS", "NFACTURE", "CLIENT", "Client", "1", "BILAN", "1.000"},
    {"Factures Achats", "FRSFACTURE", "NFACTURE", "FOURNIS", "Fournisseur", "1", "PAP-A4", nullptr},
    {"Règlements Clients", "CLIENTREG", "NREGLEMENT", "CLIENT", "Client", "1", "CHQ 1", nullptr},
    {"Règlements Fournisseurs", "FRSREG", "NREGLEMENT", "FOURNIS", "Fournisseur", "1", "CHQ 1", nullptr},
};

struct DocumentScreensTest : ScreenTest {
    DocumentScreensTest() { registerAreas(); }

    int count(const Document& d) { return scalar(QStringLiteral("select count(*) from %1").arg(d.table)).toInt(); }
    int last(const Document& d)
    {
        return scalar(QStringLiteral("select coalesce(max(%1), 0) from %2").arg(d.number, d.table)).toInt();
    }

    // "Ajouter" on the document's list, and `act` on its edit screen once it is active.
    static void addOn(ListScreen& list, const Document& d, std::function<void(EditScreen&)> act)
    {
        bool shown = false;
        onNextModal([act, d, &shown](QWidget* w) {
            auto* edit = qobject_cast<EditScreen*>(w);
            ASSERT_NE(edit, nullptr) << d.entry;
            ASSERT_TRUE(QTest::qWaitForWindowActive(edit));
            shown = true;
            act(*edit);
        });
        QTest::mouseClick(list.findChild<QPushButton*>("Ajouter"), Qt::LeftButton);
        EXPECT_TRUE(shown) << d.entry;
    }

    // The party typed, then the lines entered: the header is stored.
    static void takeParty(EditScreen& edit, const Document& d)
    {
        typeInto(qobject_cast<QLineEdit*>(edit.binder().control(d.party)), d.partyCode);
        key(Qt::Key_Return);
        edit.form()->lineGrid()->setFocus(Qt::MouseFocusReason);
    }
};

// Answers the next message box with `button`, keeping its text.
void answerNext(QMessageBox::StandardButton button, QString* text)
{
    onNextModal([button, text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        *text = box->text();
        box->button(button)->click();
    });
}

} // namespace

// Entering the lines of a new document without its party is refused, naming the field; closing it
// then keeps nothing. With its party, closing it without a line removes the header stored on
// entering the lines, and its number is given to the next one.
TEST_F(DocumentScreensTest, ANewDocumentNeedsItsPartyAndIsNotKeptWithoutLines)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    for (const Document& d : documents) {
        SCOPED_TRACE(d.entry);
        const int before = count(d);
        const int lastNumber = last(d);
        errors.messages.clear();
        auto* list = main.openScreen<ListScreen>(d.entry);
        ASSERT_NE(list, nullptr);
        addOn(*list, d, [&](EditScreen& edit) {
            if (d.stamp) {
                EXPECT_EQ(shown(&edit, "TIMBRE"), d.stamp);
            }
            edit.form()->lineGrid()->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(errors.messages.join('\n'), QStringLiteral("Le champ « %1 » doit être renseigné.").arg(d.partyLabel));
            EXPECT_EQ(QApplication::focusWidget(), edit.binder().control(d.party)) << "back to the party";
            EXPECT_EQ(count(d), before);
            QTest::mouseClick(edit.cancelButton(), Qt::LeftButton);
        });
        EXPECT_EQ(count(d), before);
        for (bool escape : {true, false}) {
            errors.messages.clear();
            addOn(*list, d, [&](EditScreen& edit) {
                takeParty(edit, d);
                EXPECT_EQ(count(d), before + 1) << "entering the lines stores the header";
                if (escape)
                    key(Qt::Key_Escape);
                else
                    QTest::mouseClick(edit.okButton(), Qt::LeftButton);
                EXPECT_FALSE(edit.isVisible());
            });
            EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
            EXPECT_EQ(count(d), before) << "not kept, closed by " << (escape ? "Escape" : "Valider");
            EXPECT_EQ(last(d), lastNumber) << "its number given back";
        }
        main.frames().last()->close();
        QTest::qWait(10);
    }
}

// A line typed and not yet saved: closing asks "Enregistrer la ligne en cours ?". "Annuler" stays
// on the line, "Non" drops it (and the document, left without lines), "Oui" saves it.
TEST_F(DocumentScreensTest, ClosingWithALineNotYetSavedAsksFirst)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    for (const Document& d : documents) {
        SCOPED_TRACE(d.entry);
        const int before = count(d);
        auto* list = main.openScreen<ListScreen>(d.entry);
        ASSERT_NE(list, nullptr);
        for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            QString asked;
            addOn(*list, d, [&](EditScreen& edit) {
                takeParty(edit, d);
                LineGrid* grid = edit.form()->lineGrid();
                type(QString::fromUtf8(d.lineText));
                key(Qt::Key_Escape);
                EXPECT_TRUE(edit.isVisible()) << "Escape in a cell gives up the cell's text only";
                type(QString::fromUtf8(d.lineText));
                key(Qt::Key_Tab);     // the next cell's editor opens
                key(Qt::Key_Escape);  // and gives up
                ASSERT_TRUE(grid->hasPendingLine());
                ASSERT_EQ(QApplication::focusWidget(), grid);
                if (QByteArray(d.table).endsWith("REG")) // a cash line is saved only with its account
                    grid->dataset().setValue("COMPTE", "CAISSE BUREAU");
                answerNext(QMessageBox::Cancel, &asked);
                key(Qt::Key_Escape);
                EXPECT_EQ(asked, "Enregistrer la ligne en cours ?");
                EXPECT_TRUE(edit.isVisible());
                EXPECT_TRUE(grid->dataset().isEditing()) << "the line is kept";
                asked.clear();
                answerNext(answer, &asked);
                QTest::mouseClick(edit.cancelButton(), Qt::LeftButton);
                EXPECT_EQ(asked, "Enregistrer la ligne en cours ?");
                EXPECT_FALSE(edit.isVisible());
            });
            EXPECT_EQ(count(d), answer == QMessageBox::Yes ? before + 1 : before);
        }
        main.frames().last()->close();
        QTest::qWait(10);
    }
}

// Deleting an invoice from its list names it, and a settled one says what the delete undoes.
TEST_F(DocumentScreensTest, DeletingAnInvoiceNamesItAndWhatItUndoes)
{
    base.exec("update clifacture set regle = 690 where nfacture = 5");
    base.exec("update clifacture set regle = 0 where nfacture = 6");
    base.exec("update frsfacture set regle = 1250.5 where nfacture = 1");
    base.exec("update frsfacture set regle = 0 where nfacture = 2");
    const struct {
        const char* entry;
        int invoice;
        const char* asked;
    } cases[] = {
        {" Factures Clients", 5, "La facture N°5 est réglée de 690.000 : la supprimer annule ses affectations."},
        {" Factures Clients", 6, "Voulez-vous supprimer la facture N°6 ?"},
        {"Factures Achats", 1, "La facture N°1 est réglée de 1\u00a0250.500 : la supprimer annule ses affectations."},
        {"Factures Achats", 2, "Voulez-vous supprimer la facture N°2 ?"},
    };
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        auto* list = main.openScreen<ListScreen>(c.entry);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->dataset().locate("NFACTURE", c.invoice));
        QString asked;
        answerNext(QMessageBox::No, &asked);
        QTest::mouseClick(list->findChild<QPushButton*>("Suprimer"), Qt::LeftButton);
        EXPECT_EQ(asked, QString::fromUtf8(c.asked));
        EXPECT_TRUE(list->dataset().locate("NFACTURE", c.invoice)) << "No keeps it";
        main.frames().last()->close();
        QTest::qWait(10);
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// A cell typed with what is not a number is refused, naming its column, and the keys go back to
// that cell; the line keeps what it had.
TEST_F(DocumentScreensTest, ATextThatIsNotANumberIsRefusedAndTheCellStaysToCorrect)
{
    const struct {
        const char* entry;
        const char* field;
        const char* title;
    } cases[] = {
        {" Factures Clients", "PRIX", "Prix"},
        {"Factures Achats", "QUANTITE", "Qté"},
        {"Règlements Clients", "MOTANT", "Montant"},
    };
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        auto* list = main.openScreen<ListScreen>(c.entry);
        ASSERT_NE(list, nullptr);
        onNextModal([&](QWidget* w) {
            auto* edit = qobject_cast<EditScreen*>(w);
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(edit));
            LineGrid* grid = edit->form()->lineGrid();
            db::Dataset& lines = grid->dataset();
            grid->setFocus(Qt::MouseFocusReason);
            lines.first();
            int column = 0;
            while (grid->datasetModel()->columns().at(column).field != QLatin1String(c.field))
                ++column;
            const QVariant before = lines.value(c.field);
            grid->setCurrentIndex(grid->model()->index(0, column));
            errors.messages.clear();
            type("12a,5b");
            key(Qt::Key_Return);
            QTest::qWait(20);
            EXPECT_EQ(errors.messages.join('\n'),
                      QStringLiteral("« 12a,5b » n'est pas un nombre valide pour le champ %1.").arg(QString::fromUtf8(c.title)));
            EXPECT_EQ(lines.value(c.field), before);
            EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, column)) << "on the refused cell";
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->parentWidget(), grid->viewport()) << "its editor open again";
            key(Qt::Key_Escape);
            errors.messages.clear();
            edit->reject();
        });
        QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
        main.frames().last()->close();
        QTest::qWait(10);
    }
}
