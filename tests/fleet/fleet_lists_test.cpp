// The staff, trailers and truck types as the user meets them from the "Engins" page, and the
// driver resolution that the notes, daily reports and visits share.
#include "areas.h"
#include "columns.h"
#include "data_grid.h"
#include "driver_select.h"
#include "list_screen.h"
#include "active_modal.h"
#include "main_window_session.h"
#include "vehicle_choosers.h"

#include <QDialog>

namespace {

struct FleetListsTest : MainWindowSession {
    void SetUp() override
    {
        registerAreas();
        for (const char* sql : {
                 "insert into personnel (matricule, nomprenom) values ('CH01', 'BEN SALAH ALI')",
                 "insert into personnel (matricule, nomprenom) values ('CH02', 'CHAABANE MONGI')",
                 "insert into personnel (matricule, nomprenom) values ('MEC1', 'CHERIF SAMI')",
                 "insert into typecamion (typecamion, remorque) values ('SEMI-REMORQUE', 'O')",
             })
            demo.base.exec(QString::fromUtf8(sql));
        logIn();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

};

} // namespace

// A code known in another letter case is taken as stored without the picker; any other text opens
// the picker on the drivers whose code or name starts with it.
TEST_F(FleetListsTest, ADriverCodeResolvesAsStoredOrOpensThePickerOnCodesAndNames)
{
    struct Case {
        const char* typed;
        QStringList offered; // by the picker; none: no picker
        const char* chosen;
    };
    const Case cases[] = {
        {"ch01", {}, "CH01"},
        {" CH02 ", {}, "CH02"},
        {"CH", {"CH01", "CH02", "MEC1"}, "CH01"}, // two codes and a name start with it
        {"cher", {"MEC1"}, "MEC1"},
    };
    for (const Case& c : cases) {
        QStringList offered;
        bool opened = false;
        onModal<TfrmchauffeurSelect>([&](TfrmchauffeurSelect* picker) {
            opened = true;
            const db::Dataset& rows = picker->dataset();
            for (int row = 0; row < rows.rowCount(); ++row)
                offered << rows.value(row, rows.field(col::personnel::MATRICULE).index()).toString();
            picker->grid()->setFocus();
            QTest::keyClick(picker->grid(), Qt::Key_Return);
        });
        const std::optional<PickedRow> driver = resolveDriver(QString::fromUtf8(c.typed), window.get());
        if (!opened)
            cancelPendingModals();
        EXPECT_EQ(opened, !c.offered.isEmpty()) << c.typed;
        offered.sort();
        EXPECT_EQ(offered, c.offered) << c.typed;
        ASSERT_TRUE(driver.has_value()) << c.typed;
        EXPECT_EQ(driver->code, c.chosen) << c.typed;
        EXPECT_EQ(driver->value(col::personnel::NOMPRENOM), scalar(QStringLiteral("select nomprenom from personnel where matricule = '%1'").arg(c.chosen)));
    }
}

// "Ajouter" on the staff list: the fields in upper case, stored with F10.
TEST_F(FleetListsTest, AnEmployeeIsAddedFromTheStaffList)
{
    auto* list = qobject_cast<ListScreen*>(open(QStringLiteral("Personnel")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Personne");
    onNextActiveModal([](QWidget* edit) {
        EXPECT_EQ(edit->windowTitle(), "Personnel");
        for (const char* text : {"ch09", "trabelsi karim", "rue de sfax", "98 000 000", "01234567", "chauffeur"}) {
            type(QString::fromUtf8(text));
            key(Qt::Key_Return);
        }
        type(QStringLiteral("1200"));
        key(Qt::Key_F10);
    });
    QTest::mouseClick(list->addRowButton(), Qt::LeftButton);
    EXPECT_EQ(scalar("select nomprenom from personnel where matricule = 'CH09'"), "TRABELSI KARIM");
    EXPECT_EQ(scalar("select fonction from personnel where matricule = 'CH09'"), "CHAUFFEUR");
    EXPECT_DOUBLE_EQ(scalar("select salaire from personnel where matricule = 'CH09'").toDouble(), 1200);
}

// "Types de Camion" of the "Engins" page keeps the types up and closes with "Quitter".
TEST_F(FleetListsTest, TheTruckTypesOpenFromTheRibbonAndClose)
{
    bool shown = false;
    onModal<TfrmtypecamionSelect>([&](TfrmtypecamionSelect* types) {
        shown = true;
        EXPECT_EQ(types->windowTitle(), "Types de Camion");
        EXPECT_EQ(types->dataset().rowCount(), 1);
        QTest::mouseClick(button(types, "Quitter"), Qt::LeftButton);
    });
    open(QStringLiteral("Types de Camion"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(frames().isEmpty());
}
