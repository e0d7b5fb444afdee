// Number fields of the client screen take numbers only: anything else is refused by name when the
// row is validated, the focus goes back to the field, and nothing is posted.
#include "client_screens.h"
#include "active_modal.h"
#include "list_screen.h"
#include "screen_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Finds a push button by its visible caption, compared as UTF-8 so accented captions match. If no
// button matches, it records a failure and returns null.
QPushButton* buttonOf(QWidget* w, const char* caption)
{
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(caption))
            return b;
    ADD_FAILURE() << "no button " << caption;
    return nullptr;
}

struct TypedNumbersTest : ScreenTest {
    // The clients dataset the list browses. Locating client 2 in it makes Modifier open that
    // client.
    db::Dataset& clients = ds("iclient");
};

} // namespace

TEST_F(TypedNumbersTest, TextThatIsNoNumberIsRefusedByNameAndNothingIsPosted)
{
    // Known values are stored first, so the end can show that no refused text reached the table.
    base.exec("update client set jourcredit = 30, remise = 5 where client = 2");
    std::unique_ptr<ListScreen> list(createClientList());
    showActive(list.get());
    ASSERT_TRUE(clients.locate("CLIENT", 2));
    // Each case gives the field's object name, the label the message must quote, and the text
    // typed. The cases cover a letter in place of a digit, too many digits, a comma in the day
    // count, words, a second point, and an infinite value.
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
        // Messages are cleared for each case, so every refused text must produce exactly one
        // message of its own.
        errors.messages.clear();
        bool stayedOpen = false;
        // The edit dialog is modal, so its handler is registered before Modifier is clicked.
        onNextActiveModal([&](QWidget* edit) {
            auto* field = edit->findChild<QLineEdit*>(c.field);
            field->setFocus();
            // The whole field is selected first, so the typed text replaces the stored value
            // instead of being added to it.
            field->selectAll();
            type(QString::fromUtf8(c.typed));
            key(Qt::Key_F10);
            stayedOpen = edit->isVisible();
            EXPECT_EQ(QApplication::focusWidget(), field) << c.typed << ": the focus is back on the field at fault";
            // Fermer closes the dialog without posting. The next case therefore starts again from
            // the stored row.
            buttonOf(edit, "Fermer")->click();
        });
        buttonOf(list.get(), "Modifier")->click();
        EXPECT_TRUE(stayedOpen) << c.typed;
        ASSERT_EQ(errors.messages.size(), 1) << c.typed << ": " << errors.messages.join('\n').toStdString();
        EXPECT_TRUE(errors.messages[0].contains(QStringLiteral("« %1 »").arg(QString::fromUtf8(c.label))))
            << errors.messages[0].toStdString();
        EXPECT_TRUE(errors.messages[0].contains(QString::fromUtf8(c.typed))) << errors.messages[0].toStdString();
    }
    base.connection().commitRetaining();
    // After all seven refusals the row still holds 30 and 5.
    EXPECT_EQ(scalar("select jourcredit from client where client = 2").toInt(), 30);
    EXPECT_EQ(scalar("select remise from client where client = 2").toDouble(), 5.0);

    // Numbers as an office types them are taken.
    errors.messages.clear();
    onNextActiveModal([&](QWidget* edit) {
        auto* days = edit->findChild<QLineEdit*>("JOURCREDIT");
        days->setFocus();
        days->selectAll();
        type("3O");
        // Backspace removes the letter O, leaving "3". The zero typed next makes "30".
        key(Qt::Key_Backspace);
        type("0"); // corrected: "30" is a number again
        auto* discount = edit->findChild<QLineEdit*>("REMISE");
        discount->setFocus();
        discount->selectAll();
        // A decimal comma is taken in the discount, so "12,5" is stored as 12.5.
        type("12,5");
        key(Qt::Key_F10);
    });
    buttonOf(list.get(), "Modifier")->click();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    base.connection().commitRetaining();
    EXPECT_EQ(scalar("select jourcredit from client where client = 2").toInt(), 30);
    EXPECT_EQ(scalar("select remise from client where client = 2").toDouble(), 12.5);
}
