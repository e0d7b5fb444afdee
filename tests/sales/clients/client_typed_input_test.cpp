// Number fields of the client screen take numbers only: anything else is refused by name when the
// row is validated, the focus goes back to the field, and nothing is posted. Text fields stop at
// the column's length in characters.
#include "client_screens.h"
#include "active_modal.h"
#include "list_screen.h"
#include "screen_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The tests position this dataset on a row before the list's "Modifier" button opens the edit
// screen on it.
struct TypedInputTest : ScreenTest {
    db::Dataset& clients = ds("iclient");
};

} // namespace

TEST_F(TypedInputTest, TextThatIsNoNumberIsRefusedByNameAndNothingIsPosted)
{
    // These known stored values let the test show that every refused input leaves them unchanged.
    base.exec("update client set jourcredit = 30, remise = 5 where client = 2");
    std::unique_ptr<ListScreen> list(createClientList());
    showActive(list.get());
    ASSERT_TRUE(clients.locate("CLIENT", 2));
    const struct {
        const char* field;
        const char* label;
        const char* typed;
    } cases[] = {
        {"JOURCREDIT", "Nb Jours Crédit", "3O"},
        {"JOURCREDIT", "Nb Jours Crédit", "99999999999"},
        {"JOURCREDIT", "Nb Jours Crédit", "2,5"},
        {"REMISE", "Remise %", "abc"},
        {"REMISE", "Remise %", "nan"},
        {"REMISE", "Remise %", "1.2.3"},
        {"REPORT", "Solde Initial", "-inf"},
    };
    for (const auto& c : cases) {
        // Clearing the messages before each case means the single message expected below belongs
        // to that case.
        errors.messages.clear();
        bool stayedOpen = false;
        // The handler runs inside the modal edit screen opened by the click further down. So
        // stayedOpen and the focus check are already set when that click returns.
        onNextActiveModal([&](QWidget* edit) {
            auto* field = edit->findChild<QLineEdit*>(c.field);
            field->setFocus();
            // Selecting everything first makes the typed text replace the stored value instead of
            // adding to it.
            field->selectAll();
            type(QString::fromUtf8(c.typed));
            // F10 validates the row. A refused value keeps the screen visible instead of closing
            // it.
            key(Qt::Key_F10);
            stayedOpen = edit->isVisible();
            EXPECT_EQ(QApplication::focusWidget(), field) << c.typed << ": the focus is back on the field at fault";
            // "Fermer" closes the screen without posting, so the next case starts from the stored
            // row.
            button(edit, "Fermer")->click();
        });
        button(list.get(), "Modifier")->click();
        EXPECT_TRUE(stayedOpen) << c.typed;
        ASSERT_EQ(errors.messages.size(), 1) << c.typed << ": " << errors.messages.join('\n').toStdString();
        // The message must name the field's label between guillemets and repeat the text that was
        // typed.
        EXPECT_TRUE(errors.messages[0].contains(QStringLiteral("« %1 »").arg(QString::fromUtf8(c.label))))
            << errors.messages[0].toStdString();
        EXPECT_TRUE(errors.messages[0].contains(QString::fromUtf8(c.typed))) << errors.messages[0].toStdString();
    }
    // After all seven refusals, the row still holds 30 and 5.
    EXPECT_EQ(scalar("select jourcredit from client where client = 2").toInt(), 30);
    EXPECT_EQ(scalar("select remise from client where client = 2").toDouble(), 5.0);

    // Numbers as an office types them are taken.
    errors.messages.clear();
    onNextActiveModal([&](QWidget* edit) {
        auto* days = edit->findChild<QLineEdit*>("JOURCREDIT");
        days->setFocus();
        days->selectAll();
        type("3O");
        // Backspace removes the letter O, and the typed "0" makes the field read "30".
        key(Qt::Key_Backspace);
        type("0"); // corrected: "30" is a number again
        auto* discount = edit->findChild<QLineEdit*>("REMISE");
        discount->setFocus();
        discount->selectAll();
        // A comma decimal, typed the way an office writes it, is stored as 12.5.
        type("12,5");
        key(Qt::Key_F10);
    });
    button(list.get(), "Modifier")->click();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select jourcredit from client where client = 2").toInt(), 30);
    EXPECT_EQ(scalar("select remise from client where client = 2").toDouble(), 12.5);
}

TEST_F(TypedInputTest, TextControlsStopAtTheColumnLengthCountedInCharacters)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    std::unique_ptr<ListScreen> list(createClientList());
    showActive(list.get());
    ASSERT_TRUE(clients.locate("CLIENT", 2));
    onNextActiveModal([&](QWidget* edit) {
        auto* name = edit->findChild<QLineEdit*>("IDENTITE"); // VARCHAR(80)
        auto* town = edit->findChild<QLineEdit*>("VILLE");    // VARCHAR(30)
        name->setFocus();
        name->selectAll();
        // The 80 emoji are inserted directly. The expectation treats each one as a single
        // character against the VARCHAR(80) limit.
        name->insert(emoji.repeated(80));
        EXPECT_EQ(name->text(), emoji.repeated(80)) << "80 emoji fit in 80 characters";
        name->insert(emoji);
        // Once the field is full, both an inserted emoji and a typed letter are dropped.
        type("A");
        EXPECT_EQ(name->text(), emoji.repeated(80)) << "nothing past the column";
        town->setFocus();
        town->selectAll();
        // Thirty-five letters are typed, but only the 30 the column holds are kept.
        type(QString(35, u'B'));
        EXPECT_EQ(town->text(), QString(30, u'B'));
        // F10 posts the row. The stored values must match what the fields showed, with no error
        // message.
        key(Qt::Key_F10);
    });
    button(list.get(), "Modifier")->click();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select identite from client where client = 2").toString(), emoji.repeated(80));
    EXPECT_EQ(scalar("select ville from client where client = 2").toString(), QString(30, u'B'));
}
