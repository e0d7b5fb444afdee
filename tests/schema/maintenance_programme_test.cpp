// A programme line of a maintenance record moves the truck's programme row forward, never back.
#include "schema_fixture.h"

#include <QDate>

namespace {

// Two trucks, each with one FILTRE01 'Vidange' programme row last changed on 2026-01-15. TRK-A's
// row stands at 90000 km and TRK-B's at 70000.
struct MaintenanceProgrammeTest : SchemaTest {
    void SetUp() override
    {
        exec("insert into camion (matricule, indexkilometre) values ('TRK-A', 120000)");
        exec("insert into camion (matricule, indexkilometre) values ('TRK-B', 80000)");
        exec("insert into camionprogram (camion, article, actionafaire, dureejour, nbkm, datedernierchangement, "
             "kmdernierchangement) values ('TRK-A', 'FILTRE01', 'Vidange', 90, 10000, '2026-01-15', 90000)");
        exec("insert into camionprogram (camion, article, actionafaire, dureejour, nbkm, datedernierchangement, "
             "kmdernierchangement) values ('TRK-B', 'FILTRE01', 'Vidange', 90, 10000, '2026-01-15', 70000)");
        // Records by number: 1 in March, 2 in February (entered late), 3 on TRK-B, 4 in April.
        exec("insert into entretien (numero, datele, camion, indexkm) values (1, '2026-03-10', 'TRK-A', 100000)");
        // Record 2 is dated before record 1, so a line on it must not move TRK-A's row back.
        exec("insert into entretien (numero, datele, camion, indexkm) values (2, '2026-02-01', 'TRK-A', 95000)");
        exec("insert into entretien (numero, datele, camion, indexkm) values (3, '2026-03-20', 'TRK-B', 75000)");
        exec("insert into entretien (numero, datele, camion, indexkm) values (4, '2026-04-02', 'TRK-A', 104000)");
    }

    QDate lastDate(const char* truck)
    {
        return scalar(QStringLiteral("select datedernierchangement from camionprogram where camion = '%1'")
                          .arg(truck)).toDate();
    }
    // The kilometre value is read as an integer through count.
    int lastKm(const char* truck)
    {
        return count(QStringLiteral("select kmdernierchangement from camionprogram where camion = '%1'").arg(truck));
    }
};

// One detail line to post, with TRK-A's programme state expected once it is posted.
struct Line {
    const char* what;
    int record;
    const char* operation;
    const char* article;
    const char* type;
    QDate date; // TRK-A's last change after the line is posted
    int km;
};

} // namespace

TEST_F(MaintenanceProgrammeTest, AProgrammeLineMovesItsRowForwardOnly)
{
    // The first three lines differ from the programme in operation, action or article, and leave
    // the row at 2026-01-15 and 90000. The fourth differs only in the case of the action and moves
    // the row to record 1's date and km. Record 2 is older and leaves it. Record 3 belongs to
    // TRK-B. Record 4 moves the row on to April 2 and 104000.
    const Line lines[] = {
        {"another kind of operation", 1, "A", "FILTRE01", "Vidange", {2026, 1, 15}, 90000},
        {"another action", 1, "P", "FILTRE01", "Graissage", {2026, 1, 15}, 90000},
        {"another article", 1, "P", "FILTRE02", "Vidange", {2026, 1, 15}, 90000},
        {"the programme's line, action in other case", 1, "P", "FILTRE01", "VIDANGE", {2026, 3, 10}, 100000},
        {"an older record's line", 2, "P", "FILTRE01", "Vidange", {2026, 3, 10}, 100000},
        {"another truck's record", 3, "P", "FILTRE01", "Vidange", {2026, 3, 10}, 100000},
        {"a later record's line", 4, "P", "FILTRE01", "Vidange", {2026, 4, 2}, 104000},
    };
    auto details = table("ENTRETIENDETAIL", "numero, lg");
    int lg = 0;
    for (const Line& l : lines) {
        details->append();
        details->setValue("NUMERO", l.record);
        // lg counts across all records, so every line has its own key whatever its record.
        details->setValue("LG", ++lg);
        details->setValue("TYPEOPERATION", l.operation);
        details->setValue("ARTICLE", l.article);
        details->setValue("TYPEENTRETIEN", l.type);
        details->setValue("QUANTITE", 1);
        details->setValue("PRIX", 10);
        details->post();
        // Checked after each post, so each expected value is the state left by all the lines so
        // far.
        EXPECT_EQ(lastDate("TRK-A"), l.date) << l.what;
        EXPECT_EQ(lastKm("TRK-A"), l.km) << l.what;
    }
    // TRK-B's row moved once, to record 3's date and km, because its 2026-03-20 is later than
    // 2026-01-15.
    EXPECT_EQ(lastDate("TRK-B"), QDate(2026, 3, 20)) << "TRK-B's row follows its own record";
    EXPECT_EQ(lastKm("TRK-B"), 75000);
}

TEST_F(MaintenanceProgrammeTest, ALineChangedIntoAProgrammeLineMovesTheRow)
{
    // Inserted as operation 'A', so the insert leaves the programme row unchanged.
    exec("insert into entretiendetail (numero, lg, typeoperation, article, typeentretien) "
         "values (1, 1, 'A', 'FILTRE01', 'Vidange')");
    EXPECT_EQ(lastDate("TRK-A"), QDate(2026, 1, 15));
    auto details = rows("ENTRETIENDETAIL", "numero = 1");
    details->edit();
    // Changing the operation to 'P' on an existing line moves the row just as an inserted
    // programme line would.
    details->setValue("TYPEOPERATION", "P");
    details->post();
    EXPECT_EQ(lastDate("TRK-A"), QDate(2026, 3, 10));
    EXPECT_EQ(lastKm("TRK-A"), 100000);
}
