// Amounts the database computes on document lines, written through a dataset as the screens do.
#include "schema_fixture.h"


namespace {

// One line's operands as written through the dataset. They are QVariant so that a case can leave a
// column empty, and `what` is the trace label shown when a case fails.
struct LineInput {
    const char* what;
    QVariant quantite, prix, remise, tva, tvareel, retenue;
};

// The amounts read back after the row is posted and reread, each compared within the fixture's
// millime. Traced on the first case: 3 x 100 gives 300 gross, 10 % off takes 30, net is 270, VAT
// at 19 % is 51.3, the total is 321.3, and the withholding of 1 % is taken on that total, giving
// 3.213.
struct LineAmounts {
    double htaxebrut, mremise, htaxe, mtva, total, mtvareel, mtretenue;
};

struct LineCase {
    LineInput in;
    LineAmounts out;
};

// A default QVariant holds no value, so writing it leaves the column empty.
const QVariant null;

// Each case is posted as its own row in every table. VAT and the withholding are taken on the net
// and the total, not on the gross. In the last case, 5 % of 2800 is 140, leaving 2660; 13 % of
// 2660 is 345.8; and 3 % of 3005.8 is 90.174. MTVAREEL applies TVAREEL to the net even when TVA is
// 0, so 7 % of 900 gives 63.
const LineCase lineCases[] = {
    {{"3 x 100.000, 10 % off, VAT 19 %, withholding 1 %", 3, 100.0, 10, 19, 19, 1},
     {300.0, 30.0, 270.0, 51.3, 321.3, 51.3, 3.213}},
    {{"exempt: VAT 0 on the line, the service's rate kept", 2, 450.0, 0, 0, 7, 0},
     {900.0, 0.0, 900.0, 0.0, 900.0, 63.0, 0.0}},
    {{"every operand empty", null, null, null, null, null, null},
     {0, 0, 0, 0, 0, 0, 0}},
    {{"price without quantity", null, 100.0, 10, 19, 19, 3},
     {0, 0, 0, 0, 0, 0, 0}},
    {{"binary 1.0005 rounds up to the millime", 3, 0.3335, 0, 0, 0, 0},
     {1.001, 0, 1.001, 0, 1.001, 0, 0}},
    {{"half a millime, 0.5 x 1.001 = 0.5005, rounds up", 0.5, 1.001, 0, 0, 0, 0},
     {0.501, 0, 0.501, 0, 0.501, 0, 0}},
    {{"VAT of 10.005 at 10 % is 1.001", 1, 10.005, 0, 10, 10, 0},
     {10.005, 0, 10.005, 1.001, 11.006, 1.001, 0}},
    {{"13 % and 3 % on a discounted study", 1, 2800.0, 5, 13, 13, 3},
     {2800.0, 140.0, 2660.0, 345.8, 3005.8, 345.8, 90.174}},
};

// The line tables with the same amount columns; credit notes, quotes and purchases have no
// withholding, purchases no rate of their own.
struct LineTable {
    const char* table;
    const char* header; // empty for work in progress, which has none
    // reel and retenue say whether TVAREEL/MTVAREEL and RETENUE/MTRETENUE are written and checked
    // on this table. When either is false, the test neither sets nor reads those columns.
    bool reel, retenue;
};

const LineTable lineTables[] = {
    {"CLIFACTUREDETAIL", "CLIFACTURE", true, true},
    {"ENCOURSDETAIL", "", true, true},
    {"CLIAVOIRDETAIL", "CLIAVOIR", true, false},
    {"CLIDEVISDETAIL", "CLIENTDEVIS", true, false},
    {"FRSFACTUREDETAIL", "FRSFACTURE", false, false},
};

// A failure names the table, not the bytes of its row here.
void PrintTo(const LineTable& t, std::ostream* out)
{
    *out << t.table;
}

// The schema fixture, run once for each entry of lineTables.
struct LineAmountsTest : SchemaTest, ::testing::WithParamInterface<LineTable> {};

} // namespace

TEST_P(LineAmountsTest, LineAmountsFollowQuantityPriceAndRates)
{
    const LineTable& t = GetParam();
    // An empty header string has 0 as its first character, so this is false only for work in
    // progress.
    const bool header = *t.header != 0;
    // Every line of a table with a header is written under document 1, which is inserted before
    // any line.
    if (header)
        exec(QStringLiteral("insert into %1 (nfacture, ntype) values (1, 1)").arg(t.header));
    // Header lines are identified by document number and line, work in progress by a number alone.
    // The key fields set on each appended row below match this choice.
    auto lines = table(t.table, header ? "nfacture, lg" : "numero");
    int n = 0;
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.in.what);
        // n starts at 1 and gives every case its own line or number, so that no two rows collide.
        ++n;
        lines->append();
        if (header) {
            lines->setValue("NFACTURE", 1);
            lines->setValue("LG", n);
        } else {
            lines->setValue("NUMERO", n);
        }
        lines->setValue("QUANTITE", c.in.quantite);
        lines->setValue("PRIX", c.in.prix);
        lines->setValue("REMISE", c.in.remise);
        lines->setValue("TVA", c.in.tva);
        if (t.reel)
            lines->setValue("TVAREEL", c.in.tvareel);
        if (t.retenue)
            lines->setValue("RETENUE", c.in.retenue);
        lines->post();
        // Rereads the row so that the amounts the database computed show in the fields, not only
        // the values written.
        lines->refresh();
        EXPECT_NEAR(lines->field("HTAXEBRUT").asDouble(), c.out.htaxebrut, millime);
        EXPECT_NEAR(lines->field("MREMISE").asDouble(), c.out.mremise, millime);
        EXPECT_NEAR(lines->field("HTAXE").asDouble(), c.out.htaxe, millime);
        EXPECT_NEAR(lines->field("MTVA").asDouble(), c.out.mtva, millime);
        EXPECT_NEAR(lines->field("TOTAL").asDouble(), c.out.total, millime);
        if (t.reel) {
            EXPECT_NEAR(lines->field("MTVAREEL").asDouble(), c.out.mtvareel, millime);
        }
        if (t.retenue) {
            EXPECT_NEAR(lines->field("MTRETENUE").asDouble(), c.out.mtretenue, millime);
        }
    }
}

// Names each instance after its table, so a failing run names the table.
INSTANTIATE_TEST_SUITE_P(Tables, LineAmountsTest, ::testing::ValuesIn(lineTables),
                         [](const auto& info) { return std::string(info.param.table); });

// Maintenance parts carry no discount and no withholding.
TEST_F(SchemaTest, MaintenancePartAmounts)
{
    // The parts below belong to maintenance record 1.
    exec("insert into entretien (numero, montant) values (1, 0)");
    auto parts = table("ENTRETIENDETAIL", "numero, lg");
    parts->append();
    parts->setValue("NUMERO", 1);
    parts->setValue("LG", 1);
    parts->setValue("QUANTITE", 4);
    parts->setValue("PRIX", 32.5);
    parts->setValue("TVA", 19);
    parts->post();
    parts->refresh();
    // 4 x 32.5 is 130. With no discount this is also the net, so 19 % VAT gives 24.7 and the total
    // is 154.7.
    EXPECT_NEAR(parts->field("HTAXEBRUT").asDouble(), 130.0, millime);
    EXPECT_NEAR(parts->field("MTVA").asDouble(), 24.7, millime);
    EXPECT_NEAR(parts->field("TOTAL").asDouble(), 154.7, millime);

    // A second part with only its key set must total exactly 0, not be left empty.
    parts->append();
    parts->setValue("NUMERO", 1);
    parts->setValue("LG", 2);
    parts->post();
    parts->refresh();
    EXPECT_EQ(parts->field("TOTAL").asDouble(), 0.0);
}
