// The edit screen with its bound controls, the line grid of a document, the date-range dialog.
#include "date_range_dialog.h"
#include "edit_screen.h"
#include "line_grid.h"
#include "list_actions.h"
#include "screen_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture for the bound-control tests over the client dataset "iclient".
struct EditScreenTest : ScreenTest {
    db::Dataset& clients = ds("iclient");

    // Each binder call names its control after its column. This is why the tests find controls and
    // follow focus by the column name.
    EditScreen* clientScreen(QWidget* parent)
    {
        auto* s = new EditScreen(clients, "Client", parent);
        FieldBinder& b = s->binder();
        s->addField("Identité", b.text("IDENTITE"));
        s->addField("Date report", b.date("DATEREPORT"));
        // A ticked box is stored as "O". An untouched box on a null value leaves the null as it is
        // (see the next test).
        s->addField("Retenue", b.check("RETENUE", "Retenue", "O", "N"));
        // The combo shows names such as "EUROS" or "DINARS". What reaches the DEVISE column is
        // read back as "EUR".
        s->addField("Devise", b.lookup("DEVISE", "select devise, principal from devise order by devise", "DEVISE", "PRINCIPAL"));
        // EMAIL keeps its case as typed, while IDENTITE is stored in capitals.
        s->addField("Contact", b.text("EMAIL", FieldBinder::Case::AsTyped));
        return s;
    }
};

} // namespace

TEST_F(EditScreenTest, KeysWalkTheFieldsAndF10SavesWhatWasTyped)
{
    clients.open();
    onNextModal([](QWidget* screen) {
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "IDENTITE");
        type("societe nouvelle");
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "DATEREPORT");
        auto* date = screen->findChild<QDateEdit*>("DATEREPORT");
        EXPECT_TRUE(date->calendarPopup());
        date->setDate(QDate(2026, 3, 14));
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "RETENUE");
        key(Qt::Key_Space); // ticks
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "DEVISE");
        auto* devise = screen->findChild<QComboBox*>("DEVISE");
        devise->setCurrentIndex(devise->findText("EUROS"));
        // setCurrentIndex alone does not emit activated in Qt, so the signal that a user's choice
        // would raise is emitted here by hand.
        emit devise->activated(devise->currentIndex());
        key(Qt::Key_Return);
        type("Mixed@Case.tn");
        // Up goes back a field and F10 is pressed from DEVISE. Even so, the e-mail text typed
        // before Up is saved.
        key(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "DEVISE");
        key(Qt::Key_F10);
    });
    EXPECT_EQ(addWithEditScreen(clients, [this](QWidget* p) { return clientScreen(p); }, nullptr, true), QDialog::Accepted);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // The new row is committed before it is read back through separate queries.
    base.connection().commit();
    EXPECT_EQ(scalar("select identite from client where client = 13").toString(), "SOCIETE NOUVELLE");
    EXPECT_EQ(scalar("select retenue from client where client = 13").toString(), "O");
    EXPECT_EQ(scalar("select devise from client where client = 13").toString().trimmed(), "EUR");
    EXPECT_EQ(scalar("select email from client where client = 13").toString(), "Mixed@Case.tn");
    EXPECT_EQ(scalar("select datereport from client where client = 13").toDateTime().date(), QDate(2026, 3, 14));
}

TEST_F(EditScreenTest, ControlsShowTheCurrentRowAndAnUntickedBoxStaysAsStored)
{
    // RETENUE is made null first, to check that saving does not turn an untouched, unticked box
    // into "N".
    base.exec("update client set retenue = null where client = 4");
    clients.open();
    ASSERT_TRUE(clients.locate("CLIENT", 4));
    onNextModal([](QWidget* screen) {
        EXPECT_EQ(screen->findChild<QLineEdit*>("IDENTITE")->text(), "CLINIQUE LES OLIVIERS");
        EXPECT_EQ(screen->findChild<QComboBox*>("DEVISE")->currentText(), "DINARS");
        EXPECT_EQ(screen->findChild<QDateEdit*>("DATEREPORT")->date(), QDate(2026, 1, 1));
        EXPECT_FALSE(screen->findChild<QCheckBox*>("RETENUE")->isChecked());
        key(Qt::Key_F10);
    });
    EXPECT_EQ(modifyWithEditScreen(clients, [this](QWidget* p) { return clientScreen(p); }, nullptr), QDialog::Accepted);
    EXPECT_TRUE(scalar("select retenue from client where client = 4").isNull());
}

TEST_F(EditScreenTest, LineGridPostsOnTheLastColumnAndDropsAnEmptyLine)
{
    db::Dataset& invoices = ds("ifacture");
    db::Dataset& lines = ds("ifacturedetail");
    invoices.open();
    const int invoiceCount = scalar("select count(*) from clifacture").toInt();
    LineGrid* grid = nullptr;
    auto documentScreen = [&](QWidget* parent) {
        auto* s = new EditScreen(invoices, "Facture", parent);
        s->addField("Client", s->binder().text("IDENTITE"));
        grid = new LineGrid(lines, {{{"ARTICLE", "Article"}, {"QUANTITE", "Quantité"}, {"PRIX", "Prix"}, {"TOTAL", "Total"}},
                                    {"ARTICLE", "QUANTITE", "PRIX"},
                                    "ARTICLE",
                                    [&] {
                                        if (invoices.isEditing())
                                            invoices.post();
                                        // The parameter is set while the dataset is closed, then
                                        // the dataset is reopened to fetch with it.
                                        lines.close();
                                        lines.setParam(0, invoices.value("NFACTURE"));
                                        lines.open();
                                    }});
        s->addLineGrid(grid);
        return s;
    };
    onNextModal([&](QWidget*) {
        type("client comptoir");
        key(Qt::Key_Return); // into the grid: the header is saved first
        ASSERT_TRUE(grid->hasFocus());
        EXPECT_EQ(scalar("select count(*) from clifacture").toInt(), invoiceCount + 1);
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
        type("BILAN");
        key(Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().column(), 1);
        type("2");
        key(Qt::Key_Return);
        type("100");
        key(Qt::Key_Return); // last named column: saved, and a new line begins
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
        // Two rows: the saved line plus the empty one just begun.
        EXPECT_EQ(lines.rowCount(), 2);
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
        EXPECT_EQ(grid->currentIndex().column(), 0);
        key(Qt::Key_Up); // the new line is empty: it goes
        EXPECT_EQ(lines.rowCount(), 1);
        EXPECT_EQ(lines.state(), db::Dataset::State::Browse);
        // TOTAL is computed by the database, not typed: 2 × 100 = 200.
        EXPECT_DOUBLE_EQ(lines.field("TOTAL").asDouble(), 200) << "the database's line amount";
        key(Qt::Key_F10);
    });
    // Appending before the screen is built makes it open on a new header.
    invoices.append();
    std::unique_ptr<EditScreen> first(documentScreen(nullptr));
    EXPECT_EQ(first->exec(), QDialog::Accepted);
    const QString invoice = invoices.field("NFACTURE").asString();
    EXPECT_EQ(scalar("select count(*) from clifacturedetail where nfacture = " + invoice).toInt(), 1);
    EXPECT_DOUBLE_EQ(invoices.field("HTAXE").asDouble(), 200) << "the header shows the totals kept by the database";

    answerNextQuestion(true);
    // The factory overwrites grid, so it is cleared first; that way deleteLine can only act on the
    // grid of the second screen.
    grid = nullptr;
    std::unique_ptr<EditScreen> again(documentScreen(nullptr));
    // The second screen has not entered its grid, so the lines are reopened by hand on the saved
    // invoice before its only line is deleted.
    lines.close();
    lines.setParam(0, invoices.value("NFACTURE"));
    lines.open();
    grid->deleteLine();
    EXPECT_EQ(scalar("select count(*) from clifacturedetail where nfacture = " + invoice).toInt(), 0);
}

TEST_F(EditScreenTest, ARefusedPostKeepsTheScreenOpenInItsEditingState)
{
    db::Dataset& devise = ds("iDEVISE");
    devise.open();
    bool stillOpen = false;
    onNextModal([&](QWidget* screen) {
        // DEVISE is left empty, so the post is refused with a single error, and the dataset stays
        // inserting with the screen still shown.
        key(Qt::Key_F10); // the code is required
        stillOpen = screen->isVisible();
        EXPECT_EQ(devise.state(), db::Dataset::State::Insert);
        key(Qt::Key_Escape);
    });
    auto factory = [&](QWidget* p) {
        auto* s = new EditScreen(devise, "Monnaie", p);
        s->addField("Nom:", s->binder().text("DEVISE"));
        return s;
    };
    EXPECT_EQ(addWithEditScreen(devise, factory, nullptr, true), QDialog::Rejected);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(errors.messages.size(), 1);
    // Three rows are expected afterwards, so the refused row is not kept once Escape rejects the
    // screen.
    EXPECT_EQ(devise.rowCount(), 3);
}

// "Valider" on a period that starts after it ends says so and leaves the dialog open; the same
// dates the right way round are accepted.
TEST(DateRangeDialog, APeriodThatStartsAfterItEndsIsRefused)
{
    TFrmSelDateDuAu dialog;
    dialog.show();
    dialog.duEdit()->setDate({2026, 12, 31});
    dialog.auEdit()->setDate({2026, 12, 1});
    QString said;
    onNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            said = box->text();
            box->accept();
        }
    });
    // Du falls after Au, so accept() shows a box, which the handler closes. Both dates appear as
    // dd/MM/yyyy.
    dialog.accept();
    EXPECT_EQ(said, QStringLiteral("La période est invalide : la date Du (31/12/2026) est après la date Au (01/12/2026)."));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    // Moving Au to 31/01/2027 puts it after Du (31/12/2026), so the same accept() now succeeds.
    dialog.auEdit()->setDate({2027, 1, 31});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(DateRangeDialog, OpensOnTodayWithItsOptionalPartsHidden)
{
    TFrmSelDateDuAu dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Selection Période"));
    EXPECT_EQ(dialog.du(), QDate::currentDate());
    EXPECT_EQ(dialog.au(), QDate::currentDate());
    EXPECT_EQ(dialog.duText(), QDate::currentDate().toString("dd/MM/yyyy"));
    // The dialog is shown before the checks because isVisible() is false for any widget that was
    // never shown. Shown, the km field and the zero-balance box stay hidden until their setters
    // are called.
    dialog.show();
    EXPECT_FALSE(dialog.kmEdit()->isVisible());
    EXPECT_FALSE(dialog.soldeNulBox()->isVisible());
    dialog.setKmVisible(true);
    dialog.setSoldeNulVisible(true);
    EXPECT_TRUE(dialog.kmEdit()->isVisible());
    dialog.kmEdit()->setText("1500");
    dialog.soldeNulBox()->setChecked(true);
    // km() reads the typed text as a number.
    EXPECT_EQ(dialog.km(), 1500);
    EXPECT_TRUE(dialog.soldeNul());
}
