// The client picker: its filters, keys, preset code, date box and its own "Ajouter".
#include "client_rules.h"
#include "client_select.h"
#include "data_grid.h"
#include "active_modal.h"
#include "screen_fixture.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct ClientPickerTest : ScreenTest {
    // Reads a field from the picker's own dataset, which is separate from the shared "iclient"
    // one.
    static QStringList column(const SelectScreen& picker, const char* field)
    {
        const db::Dataset& clients = picker.dataset();
        QStringList out;
        for (int r = 0; r < clients.rowCount(); ++r)
            out << clients.value(r, clients.field(field).index()).toString();
        return out;
    }
    // Returns the picker's context-menu action with this text, or fails the test and returns
    // nullptr.
    static QAction* menuEntry(TFrmClientSelect& picker, const char* text)
    {
        for (QAction* a : picker.grid()->actions())
            if (a->text() == QString::fromUtf8(text))
                return a;
        ADD_FAILURE() << "no entry " << text;
        return nullptr;
    }
};

} // namespace

TEST_F(ClientPickerTest, NameAndTownFilterTogetherAndEnterReturnsTheClient)
{
    TFrmClientSelect picker;
    onNextActiveModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Client");
        EXPECT_FALSE(picker.dateBox()->isVisible()) << "the date box waits for an opener that needs it";
        // The focus starts in the name box, and Right moves it on to the town box.
        EXPECT_TRUE(picker.identityBox()->hasFocus());
        type("c");
        key(Qt::Key_Right);
        EXPECT_TRUE(picker.townBox()->hasFocus());
        type("tun");
        // Both filters apply at once, and the SQL is the one clientPickerSql builds from an empty
        // code and the upper-cased terms.
        EXPECT_EQ(column(picker, "CLIENT"), QStringList({"11", "4"}));
        EXPECT_EQ(picker.dataset().sql(), clientPickerSql("", "C", "TUN").sql);
        // Down leaves the filter boxes for the grid. The second Down moves to the second row,
        // client 4, which Return then picks.
        key(Qt::Key_Down);
        EXPECT_TRUE(picker.grid()->hasFocus());
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    const std::optional<PickedRow> chosen = picker.pick();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, "4");
    EXPECT_EQ(chosen->label, "CLINIQUE LES OLIVIERS");
    EXPECT_FALSE(ds("iclient").isOpen()) << "the shared clients were not opened under another screen";

    TFrmClientSelect cancelled;
    onNextActiveModal([&](QWidget*) {
        key(Qt::Key_Down);
        key(Qt::Key_Escape);
    });
    // Escape cancels, so pick returns nothing, but the picker's dataset stays open.
    EXPECT_FALSE(cancelled.pick());
    EXPECT_TRUE(cancelled.dataset().isOpen());
}

TEST_F(ClientPickerTest, APresetCodeFiltersAndAPresetOfZeroShowsEveryClient)
{
    base.exec("insert into client (client, identite) values (120, 'CENT VINGT')");
    const struct {
        const char* preset;
        QStringList codes;
    } cases[] = {
        {"0", {"120", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}},
        {"12", {"120", "12"}},
        {"abc", {}}, // text where a code belongs: nothing found, no conversion error
        {"1'", {}},
    };
    for (const auto& c : cases) {
        TFrmClientSelect picker;
        picker.setPresetCode(c.preset);
        onNextActiveModal([&](QWidget* w) {
            EXPECT_EQ(column(picker, "CLIENT"), c.codes) << c.preset;
            static_cast<QDialog*>(w)->reject();
        });
        picker.exec();
        // The code box shows the preset in upper case, and stays blank for "0".
        EXPECT_EQ(picker.codeBox()->text(), QString(c.preset) == "0" ? QString() : QString(c.preset).toUpper());
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(ClientPickerTest, ATypedCodeIsTakenWhenKnownAndOpensThePickerOtherwise)
{
    // A known code is resolved without any dialog.
    const std::optional<PickedRow> known = resolveClient("9");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->label, "KAIROUAN TAPIS TRADITION");

    onNextActiveModal([&](QWidget* w) {
        auto* picker = static_cast<TFrmClientSelect*>(w);
        // An unknown text opens the picker with the text upper-cased in the code box and an empty
        // list.
        EXPECT_EQ(picker->codeBox()->text(), "SFAX");
        EXPECT_TRUE(picker->dataset().isEmpty());
        picker->codeBox()->clear();
        picker->identityBox()->setFocus();
        type("sfax");
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    const std::optional<PickedRow> picked = resolveClient("sfax");
    ASSERT_TRUE(picked);
    // The picked row gives its fields by name, here the code of the client chosen by name.
    EXPECT_EQ(picked->value("CLIENT").toInt(), 2);
    onNextActiveModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(resolveClient("sfax")) << "cancelled: nothing";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(ClientPickerTest, AddingFromThePickerLeavesTheNewClientCurrentInAnOpenDataset)
{
    TFrmClientSelect picker;
    onNextActiveModal([&](QWidget*) {
        db::Dataset& clients = picker.dataset();
        type("zz"); // hides every client
        EXPECT_TRUE(clients.isEmpty());
        // The edit screen opens from inside the picker's handler, so its own handler is queued
        // here, before Ajouter is triggered.
        onNextActiveModal([](QWidget*) {
            key(Qt::Key_Return);
            type("nouvelle societe");
            key(Qt::Key_F10);
        });
        menuEntry(picker, "Ajouter")->trigger();
        EXPECT_TRUE(clients.isOpen());
        EXPECT_EQ(clients.field("IDENTITE").asString(), "NOUVELLE SOCIETE");
        // The demo file's 12 clients plus the new one make 13: the filter that hid every row was
        // dropped.
        EXPECT_EQ(clients.rowCount(), 13) << "the filter that hid the new client gave way";
        // Return on the grid picks the current row, which is the new client.
        QTest::keyClick(picker.grid(), Qt::Key_Return);
    });
    const std::optional<PickedRow> added = picker.pick();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->code, "13");

    // Adding a client that the filter shows keeps the filter.
    TFrmClientSelect filtered;
    onNextActiveModal([&](QWidget* w) {
        type("nou");
        onNextActiveModal([](QWidget*) {
            key(Qt::Key_Return);
            type("nouveau client");
            key(Qt::Key_F10);
        });
        menuEntry(filtered, "Ajouter")->trigger();
        // Client 14 and client 13 ("NOUVELLE SOCIETE") both start with "NOU", so the filter stays.
        // Client 14 is the current row.
        EXPECT_EQ(column(filtered, "CLIENT"), QStringList({"14", "13"}));
        EXPECT_EQ(filtered.dataset().field("CLIENT").asInteger(), 14);
        EXPECT_EQ(filtered.identityBox()->text(), "NOU");
        static_cast<QDialog*>(w)->reject();
    });
    filtered.exec();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(ClientPickerTest, TheDateBoxShowsTodayEachTimeItIsShown)
{
    TFrmClientSelect picker;
    picker.setDatesVisible(true);
    for (int shown = 1; shown <= 2; ++shown) {
        // Before each showing, the dates are set to past values as if left from a previous use.
        // Each showing must reset both to today.
        picker.duEdit()->setDate(QDate(2020, 1, 1)); // left there by the previous use
        picker.auEdit()->setDate(QDate(2020, 12, 31));
        QDate du, au;
        onNextActiveModal([&](QWidget* w) {
            EXPECT_TRUE(picker.dateBox()->isVisible());
            du = picker.du();
            au = picker.au();
            static_cast<QDialog*>(w)->reject();
        });
        picker.exec();
        EXPECT_EQ(du, QDate::currentDate()) << "shown " << shown << " times";
        EXPECT_EQ(au, QDate::currentDate()) << "shown " << shown << " times";
    }
}
