// A document screen made only of its declaration: boxes of header fields, the lines grid bound to
// the header, the totals the database keeps, a print button.
#include "client_list.h"
#include "edit_screen.h"
#include "line_grid.h"
#include "screen_fixture.h"
#include "select_screen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture for a document screen over the invoice header dataset "ifacture" and its line dataset
// "ifacturedetail", both fetched through ds(). The tests open the header, move it to a row, build
// an EditScreen from invoiceDecl(), and then check the effect of each key against what the
// database holds.
struct DocumentScreenTest : ScreenTest {
    db::Dataset& invoices = ds("ifacture");
    db::Dataset& lines = ds("ifacturedetail");
    // Gets the NFACTURE text of the form each time the "Imprimer" action runs. A single click must
    // therefore leave exactly one number here.
    QStringList printed;

    // Builds a fresh declaration on each call, so a test can add misspelt fields or picks to its
    // own copy without changing the other tests. The second list of line fields stops at TVA and
    // leaves out TOTAL, so TVA is the last column that is typed.
    DocumentDecl invoiceDecl()
    {
        DocumentDecl d;
        d.className = QStringLiteral("TFrmEssaiFacture");
        d.caption = QStringLiteral("Facture");
        d.sections = {
            {QStringLiteral("Facture"), 2, {numberField("N° Facture", "NFACTURE"), dateField("Date", "DATELE")}},
            {QStringLiteral("Client"), 2,
             {numberField("Code", "CLIENT"), textField("Identité", "IDENTITE"), textField("Adresse", "ADRESSE", FieldBinder::Case::AsTyped)}},
        };
        d.lines = DocLines{&lines,
                           {{{"ARTICLE", "Article"}, {"QUANTITE", "Quantité"}, {"PRIX", "Prix"}, {"TVA", "TVA"}, {"TOTAL", "Total"}},
                            {"ARTICLE", "QUANTITE", "PRIX", "TVA"},
                            "ARTICLE",
                            {}},
                           "NFACTURE",
                           QString(),
                           false};
        // Each pair gives a caption and a header column. shownTotal and storedTotal look the
        // control up by that column name.
        d.totals = {{"Total HT", "HTAXE"}, {"TVA", "TVA"}, {"Total TTC", "TOTAL"}};
        // The action captures this and appends to printed, so a declaration built here must not
        // outlive its fixture.
        d.prints = {{"Imprimer", [this](DocumentForm& f) { printed << f.dataset().field("NFACTURE").asString(); }}};
        return d;
    }

    // The static_cast assumes that each total is shown in a QLineEdit; another control type here
    // would be undefined behaviour.
    QString shownTotal(EditScreen& s, const char* field) { return static_cast<QLineEdit*>(s.form()->total(field))->text(); }
    // Reads the column straight from clifacture and formats it with the header field's
    // displayText. Both sides of a comparison are then written the way the screen writes numbers.
    QString storedTotal(const QString& invoice, const char* field)
    {
        const QVariant v = scalar(QStringLiteral("select %1 from clifacture where nfacture = %2").arg(field, invoice));
        return invoices.field(field).displayText(v);
    }
    // Fills one line in column order: article, quantity, price, rate. Each value is followed by
    // Return, so the Return after the rate, the last typed column, saves the line and starts the
    // next one.
    void line(const char* article, const char* quantity, const char* price, const char* rate)
    {
        for (const char* value : {article, quantity, price, rate}) {
            type(value);
            key(Qt::Key_Return);
        }
    }
};

} // namespace

TEST_F(DocumentScreenTest, HeaderThreeLinesAndTotalsFromTheDatabase)
{
    invoices.open();
    invoices.append();
    EditScreen screen(invoices, invoiceDecl());
    ASSERT_EQ(screen.findChildren<QGroupBox*>().size(), 3) << "two boxes of fields and the totals";
    EXPECT_EQ(screen.objectName(), "TFrmEssaiFacture");
    EXPECT_EQ(screen.windowTitle(), "Facture");
    showActive(&screen);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "NFACTURE") << "the first field of the first box";
    const QString invoice = invoices.field("NFACTURE").asString();
    // Two Returns leave NFACTURE, then DATELE, which puts the keys in the first field of the
    // Client box.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "CLIENT") << "Enter goes on into the next box";
    key(Qt::Key_Return);
    type("client comptoir");

    LineGrid* grid = screen.form()->lineGrid();
    ASSERT_NE(grid, nullptr);
    grid->setFocus(); // entering the lines saves the header
    // IDENTITE uses the default case and is read back in capitals. ADRESSE is declared AsTyped
    // instead.
    EXPECT_EQ(scalar("select identite from clifacture where nfacture = " + invoice).toString(), "CLIENT COMPTOIR");
    // Entering the grid starts an empty line at once, so the dataset is already inserting before
    // anything is typed.
    ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
    line("BILAN", "2", "100", "19");
    EXPECT_EQ(shownTotal(screen, "HTAXE"), storedTotal(invoice, "HTAXE")) << "after the first line";
    line("AUDIT", "1", "250", "19");
    line("CONSEIL", "3", "10", "7");
    EXPECT_EQ(lines.state(), db::Dataset::State::Insert) << "a fourth line begins";
    // The fourth line has nothing typed in it, so Up throws it away instead of saving it, and the
    // dataset goes back to browsing.
    key(Qt::Key_Up); // empty: it goes
    EXPECT_EQ(lines.state(), db::Dataset::State::Browse);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from clifacturedetail where nfacture = " + invoice).toInt(), 3);
    // The line amounts are 2×100 + 1×250 + 3×10 = 200 + 250 + 30, which gives the 480 that the
    // database keeps as HTAXE.
    EXPECT_DOUBLE_EQ(scalar("select htaxe from clifacture where nfacture = " + invoice).toDouble(), 480.0);
    for (const char* field : {"HTAXE", "TVA", "TOTAL"})
        EXPECT_EQ(shownTotal(screen, field), storedTotal(invoice, field)) << field;

    // deleteLine asks before it deletes; the answer is set up in advance so that it removes the
    // line.
    answerNextQuestion(true);
    grid->deleteLine(); // the current line: the third
    // Removing the third line takes off its 3×10, so 480 − 30 = 450.
    EXPECT_DOUBLE_EQ(scalar("select htaxe from clifacture where nfacture = " + invoice).toDouble(), 450.0);
    for (const char* field : {"HTAXE", "TVA", "TOTAL"})
        EXPECT_EQ(shownTotal(screen, field), storedTotal(invoice, field)) << field << " after a delete";

    QTest::mouseClick(screen.findChild<QPushButton*>("Imprimer"), Qt::LeftButton);
    EXPECT_EQ(printed, QStringList{invoice});
    // F10 sent to the grid accepts the whole screen, not just the line.
    QTest::keyClick(grid, Qt::Key_F10);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// One misspelt header field and one misspelt grid column each give an error when the screen is
// shown. The header field is reported first and the grid column second.
TEST_F(DocumentScreenTest, AMisspeltColumnIsSaidWhenTheScreenOpens)
{
    invoices.open();
    DocumentDecl d = invoiceDecl();
    d.sections[1].fields << textField("Ville", "VILE");
    d.lines->grid.columns << db::DatasetModel::Column{"PRIXX", "Prix"};
    EditScreen screen(invoices, d);
    showActive(&screen);
    ASSERT_EQ(errors.messages.size(), 2) << errors.messages.join('\n').toStdString();
    EXPECT_TRUE(errors.messages[0].contains("VILE")) << errors.messages[0].toStdString();
    EXPECT_TRUE(errors.messages[1].contains("PRIXX")) << errors.messages[1].toStdString();
    screen.reject();
}

TEST_F(DocumentScreenTest, EnterOnTheClientCodeCopiesThePickedClientAndACancelCopiesNothing)
{
    invoices.open();
    invoices.append();
    DocumentDecl d = invoiceDecl();
    QStringList typedCodes;
    // Pressing Enter on CLIENT calls the picker with the text typed so far. The picked row's
    // IDENTITE, ADRESSE and VILLE are then copied into the header fields of the same names.
    d.picks = {{"CLIENT",
                [&](const QString& typed, QWidget* parent) {
                    typedCodes << typed;
                    SelectScreen picker(clientPickerDecl(), CallingMode::Pick, parent);
                    return picker.pick();
                },
                {{"IDENTITE", "IDENTITE"}, {"ADRESSE", "ADRESSE"}, {"VILLE", "VILLE"}}}};
    EditScreen screen(invoices, d);
    showActive(&screen);
    screen.binder().control("CLIENT")->setFocus();
    type("9");
    // The picker is modal, so its keys must be queued before the Return that opens it.
    onNextModal([](QWidget*) { key(Qt::Key_Escape); });
    key(Qt::Key_Return);
    showActive(&screen); // the window the picker gave back the keys to
    ASSERT_NE(screen.focusWidget(), nullptr);
    EXPECT_EQ(screen.focusWidget()->objectName(), "CLIENT") << "nothing chosen: the focus stays";
    // Escape cancels the picker, which leaves IDENTITE null; the header row was new and still
    // empty.
    EXPECT_TRUE(invoices.field("IDENTITE").isNull()) << "a cancelled picker copies nothing";

    // Filters the picker's list by name, moves down to a row and picks it with Return.
    onNextModal([](QWidget*) {
        type("kairouan");
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    key(Qt::Key_Return);
    // The picker was opened twice, and both times it got the "9" still in CLIENT.
    EXPECT_EQ(typedCodes, QStringList({"9", "9"}));
    ASSERT_NE(screen.focusWidget(), nullptr);
    // A successful pick moves the keys on to the next field.
    EXPECT_EQ(screen.focusWidget()->objectName(), "IDENTITE");
    EXPECT_EQ(invoices.field("CLIENT").asInteger(), 9);
    EXPECT_EQ(invoices.field("IDENTITE").asString(), "KAIROUAN TAPIS TRADITION");
    EXPECT_EQ(static_cast<QLineEdit*>(screen.binder().control("IDENTITE"))->text(), "KAIROUAN TAPIS TRADITION");
    EXPECT_EQ(invoices.field("VILLE").asString(), scalar("select ville from client where client = 9").toString());
    screen.reject();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// A pick that keeps the code its header holds: Enter on that code asks nothing, a cancelled picker
// puts the code back and lets Enter go on, and leaving the field on a new code applies the chosen
// row knowing the code it replaces.
TEST_F(DocumentScreenTest, APickThatKeepsItsCodePutsItBackWhenNothingIsChosen)
{
    invoices.open();
    // Invoice 1 must already have a client, because this test checks that the stored code comes
    // back.
    ASSERT_TRUE(invoices.locate("NFACTURE", 1));
    const QVariant stored = invoices.value("CLIENT");
    ASSERT_FALSE(stored.isNull());
    invoices.edit();
    DocumentDecl d = invoiceDecl();
    QStringList typedCodes;
    QVariant replaced;
    DocPick pick{"CLIENT",
                 [&](const QString& typed, QWidget* parent) {
                     typedCodes << typed;
                     SelectScreen picker(clientPickerDecl(), CallingMode::Pick, parent);
                     return picker.pick();
                 },
                 {{"IDENTITE", "IDENTITE"}}};
    // whenLeft makes leaving the field open the picker. keepsHeld keeps the code that the header
    // held. apply receives that held code along with the picked row.
    pick.whenLeft = true;
    pick.keepsHeld = true;
    pick.apply = [&](db::Dataset&, const PickedRow&, const QVariant& held) { replaced = held; };
    d.picks = {pick};
    EditScreen screen(invoices, d);
    // Loads the controls from the row being edited, so CLIENT shows the stored code before any key
    // is sent.
    screen.binder().load();
    showActive(&screen);
    auto* code = static_cast<QLineEdit*>(screen.binder().control("CLIENT"));
    code->setFocus();
    // The code has not changed from the one held, so Enter opens no picker.
    key(Qt::Key_Return);
    EXPECT_TRUE(typedCodes.isEmpty()) << "Enter on the code held chooses nothing";

    code->setFocus();
    code->selectAll();
    type("9");
    // The picker is cancelled on a new code: the held code is written back to the field and the
    // row. The field then counts as settled, so Enter moves on.
    onNextModal([](QWidget*) { key(Qt::Key_Escape); });
    key(Qt::Key_Return);
    showActive(&screen);
    EXPECT_EQ(typedCodes, QStringList{"9"});
    EXPECT_EQ(invoices.value("CLIENT"), stored) << "nothing chosen: the code held comes back";
    EXPECT_EQ(code->text(), stored.toString());
    ASSERT_NE(screen.focusWidget(), nullptr);
    EXPECT_EQ(screen.focusWidget()->objectName(), "IDENTITE") << "the field is settled: Enter goes on";

    code->setFocus();
    code->selectAll();
    type("9");
    onNextModal([](QWidget*) {
        type("kairouan");
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    // With whenLeft set, Tab opens the picker just as Return does.
    key(Qt::Key_Tab); // leaving the field chooses
    EXPECT_EQ(typedCodes, QStringList({"9", "9"}));
    EXPECT_EQ(invoices.field("CLIENT").asInteger(), 9);
    EXPECT_EQ(invoices.field("IDENTITE").asString(), "KAIROUAN TAPIS TRADITION");
    EXPECT_EQ(replaced, stored) << "the rule knows the code it replaces";
    // After the pick, the form holds the new code, so a later Enter on 9 would not ask again.
    EXPECT_EQ(screen.form()->held("CLIENT").toInt(), 9);
    screen.reject();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
