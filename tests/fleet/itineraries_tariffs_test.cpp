// The carrier's itineraries (page "Engins", and the picker of a daily report's legs) and its client
// tariffs (page "Administration"), driven by keys inside the main window.
#include "active_modal.h"
#include "areas.h"
#include "columns.h"
#include "data_grid.h"
#include "edit_screen.h"
#include "itinerary_select.h"
#include "list_screen.h"
#include "main_window_session.h"

#include <QApplication>

namespace {

namespace i = col::iteneraire;

struct ItinerariesTariffsTest : MainWindowSession {
    void SetUp() override
    {
        registerAreas();
        for (const char* sql : {
                 "insert into iteneraire (numero, iteneraire, villedepart, villearrive, distancekm, tempsnecessaire) "
                 "values (1, 'SOUSSE - ENFIDHA', 'SOUSSE', 'ENFIDHA', 45, 1)",
                 "insert into iteneraire (numero, iteneraire, villedepart, villearrive, distancekm, tempsnecessaire) "
                 "values (2, 'PORT DE RADES - SOUSSE', 'RADES', 'SOUSSE', 120, 2.5)",
                 "insert into iteneraire (numero, iteneraire, villedepart, villearrive, distancekm, tempsnecessaire) "
                 "values (7, 'SOUSSE - MONASTIR', 'SOUSSE', 'MONASTIR', 30, 0.75)",
                 "update societe set typeactivite = 'Transport'",
             })
            demo.base.exec(QString::fromUtf8(sql));
        logIn();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    static QStringList column(const db::Dataset& rows, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < rows.rowCount(); ++row)
            values << rows.value(row, rows.field(field).index()).toString();
        return values;
    }
};

} // namespace

// "Intinéraires" keeps the list up: "Ajouter" numbers the new itinerary after the highest one with
// no distance and no time; "Filtre" lists the descriptions that start with the text, in their order.
TEST_F(ItinerariesTariffsTest, TheItinerariesOpenFromTheRibbonAndANewOneTakesTheNextNumber)
{
    auto* list = qobject_cast<TFrmiteneraireSelect*>(open(QStringLiteral("Intinéraires")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Itinéraires");
    EXPECT_EQ(list->dataset().rowCount(), 3);

    QString number, distance, time;
    onNextActiveModal([&](QWidget* edit) {
        EXPECT_EQ(edit->windowTitle(), "Itinéraire");
        number = shown(edit, "NUMERO");
        distance = shown(edit, "DISTANCEKM");
        time = shown(edit, "TEMPSNECESSAIRE");
        key(Qt::Key_Return);
        type(QStringLiteral("sousse - sfax"));
        key(Qt::Key_F10);
    });
    QTest::mouseClick(button(list, "Ajouter"), Qt::LeftButton);
    EXPECT_EQ(number, "8");
    EXPECT_DOUBLE_EQ(distance.toDouble(), 0);
    EXPECT_DOUBLE_EQ(time.toDouble(), 0);
    EXPECT_EQ(scalar("select iteneraire from iteneraire where numero = 8"), "SOUSSE - SFAX");
    EXPECT_EQ(scalar("select distancekm from iteneraire where numero = 8").toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar("select tempsnecessaire from iteneraire where numero = 8").toDouble(), 0);

    window->activateWindow(); // back from the dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const struct {
        const char* typed;
        QStringList listed;
    } filters[] = {
        {"sousse - m", {"SOUSSE - MONASTIR"}},
        {"x", {}},
        {"", {"PORT DE RADES - SOUSSE", "SOUSSE - ENFIDHA", "SOUSSE - MONASTIR", "SOUSSE - SFAX"}},
    };
    for (const auto& f : filters) {
        typeInto(list->filterBox(), QString::fromUtf8(f.typed));
        EXPECT_EQ(column(list->dataset(), i::ITENERAIRE), f.listed) << f.typed;
    }

    QTest::mouseClick(button(list, "Quitter"), Qt::LeftButton);
    EXPECT_TRUE(frames().isEmpty());
}

// A leg's itinerary number: a known one is taken without the picker; an unknown number opens it on
// every itinerary, a text on the descriptions that start with it; cancelling chooses nothing.
TEST_F(ItinerariesTariffsTest, AnItineraryNumberResolvesAsStoredOrThroughThePicker)
{
    struct Case {
        const char* typed;
        QStringList offered; // by the picker; none: no picker
        bool choose;
        const char* chosen;
    };
    const Case cases[] = {
        {" 7 ", {}, true, "7"},
        {"9", {"1", "2", "7"}, true, "1"},
        {"port", {"2"}, true, "2"},
        {"9", {"1", "2", "7"}, false, nullptr},
    };
    for (const Case& c : cases) {
        QStringList offered;
        bool opened = false;
        onModal<TFrmiteneraireSelect>([&](TFrmiteneraireSelect* picker) {
            opened = true;
            offered = column(picker->dataset(), i::NUMERO);
            picker->grid()->setFocus();
            QTest::keyClick(picker->grid(), c.choose ? Qt::Key_Return : Qt::Key_Escape);
        });
        const std::optional<PickedRow> itinerary = resolveItinerary(QString::fromUtf8(c.typed), window.get());
        if (!opened)
            cancelPendingModals();
        offered.sort();
        EXPECT_EQ(offered, c.offered) << c.typed;
        ASSERT_EQ(itinerary.has_value(), c.chosen != nullptr) << c.typed;
        if (!itinerary)
            continue;
        EXPECT_EQ(itinerary->code, c.chosen) << c.typed;
        EXPECT_EQ(itinerary->value(i::DISTANCEKM),
                  scalar(QStringLiteral("select distancekm from iteneraire where numero = %1").arg(c.chosen)));
    }
}

// "Tarifs" shows for a carrier; its dialog is modal over the list, so the list is never read again
// under an edit, and it reads again when it comes back to the front.
TEST_F(ItinerariesTariffsTest, TheTariffsOpenFromTheRibbonWithAModalDialog)
{
    auto* list = qobject_cast<ListScreen*>(open(QStringLiteral("Tarifs")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Tarifs Clients");

    bool modal = false;
    onNextActiveModal([&](QWidget* edit) {
        EXPECT_EQ(edit->windowTitle(), "Tarif");
        modal = QApplication::activeModalWidget() == edit && edit->isModal();
        for (const char* text : {"long", "longue distance", "200", "150", "300"}) {
            type(QString::fromUtf8(text));
            key(Qt::Key_Return);
        }
        type(QStringLiteral("1.75"));
        QTest::mouseClick(button(edit, "OK"), Qt::LeftButton);
    });
    QTest::mouseClick(list->addRowButton(), Qt::LeftButton);
    EXPECT_TRUE(modal);
    EXPECT_EQ(scalar("select libelle from tarif where typetarif = 'LONG'"), "LONGUE DISTANCE");
    EXPECT_DOUBLE_EQ(scalar("select montantfixe from tarif where typetarif = 'LONG'").toDouble(), 150);
    EXPECT_DOUBLE_EQ(scalar("select traifkm from tarif where typetarif = 'LONG'").toDouble(), 1.75);

    // Another workstation adds one; the list shows it once it is the active window again.
    demo.base.exec(QStringLiteral("insert into tarif (typetarif, libelle) values ('COURT', 'COURTE DISTANCE')"));
    QWidget* other = open(QStringLiteral("Clients"));
    ASSERT_NE(other, nullptr);
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
    EXPECT_EQ(list->dataset().rowCount(), 2);

    list->close();
    other->close();
    EXPECT_TRUE(frames().isEmpty());
}
