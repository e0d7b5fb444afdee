// The two wipes: from talvo-admin, which asks nothing, and from the "Initialisation" screen of the
// ribbon, which asks the password and offers a backup first.
#include "areas.h"
#include "db/connection.h"
#include "db/statement.h"
#include "main_window_fixture.h"
#include "program_run.h"
#include "screen_fixture.h"
#include "wipe_screen.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// kept are the tables every wipe leaves as they are. masters survive --movements but --all empties
// them. movements are emptied by both modes.
const char* const kept[] = {"societe", "devise", "utilisateur", "utilisateurautorisation"};
const char* const masters[] = {"client", "fournis", "article", "compte"};
const char* const movements[] = {"clifacture", "clifacturedetail", "clientreg", "clientregfact", "cliavoir",
                                 "clientdevis", "frsfacture", "frsreg", "mvtdescomptes", "encoursdetail", "agenda"};

// Opens one connection and counts the rows of every listed table, keyed by name. The tests read
// the map with at(), which throws for a name not listed.
std::map<std::string, int> counts(const QString& database)
{
    db::Connection conn;
    conn.open(database);
    std::map<std::string, int> n;
    // kept and masters are both arrays of 4 const char*, so pointers to them fit in one
    // initializer list. movements has 11 entries, a different array type, so it gets its own loop.
    for (const auto* list : {&kept, &masters})
        for (const char* table : *list) {
            db::Statement st(conn, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
            st.open();
            st.next();
            n[table] = st.value(0).toInt();
        }
    for (const char* table : movements) {
        db::Statement st(conn, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
        st.open();
        st.next();
        n[table] = st.value(0).toInt();
    }
    return n;
}

} // namespace

TEST(WipeCommand, MovementsGoMastersAndTheCompanyStayAndAllLeavesOnlyTheCompanyAndItsUsers)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("demo.gdb");
    ASSERT_EQ(runAdmin({"create", base, "--demo"}).status, 0);
    const auto before = counts(base);
    // The demonstration must hold invoices, agenda entries and clients, otherwise the zero counts
    // after the wipe would prove nothing.
    ASSERT_GT(before.at("clifacture"), 0);
    ASSERT_GT(before.at("agenda"), 0);
    ASSERT_GT(before.at("client"), 0);

    // A wipe naming neither --movements nor --all is refused with status 2.
    EXPECT_EQ(runAdmin({"wipe", base}).status, 2);
    ProgramRun run = runAdmin({"wipe", base, "--movements"});
    ASSERT_EQ(run.status, 0) << run.all().toStdString();
    auto after = counts(base);
    for (const char* table : movements)
        EXPECT_EQ(after.at(table), 0) << table;
    for (const auto* list : {&kept, &masters})
        for (const char* table : *list)
            EXPECT_EQ(after.at(table), before.at(table)) << table;

    // --all runs after --movements here. The kept tables are still compared with the counts taken
    // before either wipe.
    run = runAdmin({"wipe", base, "--all"});
    ASSERT_EQ(run.status, 0) << run.all().toStdString();
    after = counts(base);
    for (const char* table : masters)
        EXPECT_EQ(after.at(table), 0) << table;
    for (const char* table : kept)
        EXPECT_EQ(after.at(table), before.at(table)) << table;
}

// The insurer's demonstration has receipts on closed days, which nothing may change or delete
// while the day stays closed: the wipe takes the closed days first.
TEST(WipeCommand, ClosedDaysDoNotHoldBackTheMovementsWipe)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("assurance.gdb");
    // The "assurance" demonstration, which holds the receipts on closed days.
    ASSERT_EQ(runAdmin({"create", base, "--demo", "assurance"}).status, 0);
    ASSERT_GT(counts(base).at("clifacture"), 0);

    const ProgramRun run = runAdmin({"wipe", base, "--movements"});
    ASSERT_EQ(run.status, 0) << run.all().toStdString();
    const auto after = counts(base);
    EXPECT_EQ(after.at("clifacture"), 0);
    EXPECT_GT(after.at("client"), 0);
    db::Connection conn;
    conn.open(base);
    db::Statement closed(conn, QStringLiteral("select count(*) from cloture"));
    closed.open();
    closed.next();
    // The cloture table is emptied too: the closed days are removed along with the movements.
    EXPECT_EQ(closed.value(0).toInt(), 0);
}

namespace {

struct WipeScreenTest : ScreenTest {
    void SetUp() override
    {
        registerAreas();
        // Unlike the other screen fixtures, nothing is opened here. Each wipe opens
        // "Initialisation" from the ribbon itself.
        ASSERT_TRUE(main.loggedIn());
    }
    // Opens "Initialisation" from the ribbon, types the password, chooses, and answers the backup
    // question; what the message boxes said comes back.
    QStringList wipeFromRibbon(const QString& password, bool all, bool backupDone)
    {
        QStringList said;
        // The screen is modal. The handler types the password, picks "all" when asked, registers
        // the answers to the boxes that follow, then presses Return to validate.
        onNextModal([&](QWidget* w) {
            auto* screen = qobject_cast<TFrminitialisation*>(w);
            ASSERT_NE(screen, nullptr);
            // Movements is the choice selected when the screen opens.
            EXPECT_TRUE(screen->movementsChoice()->isChecked());
            typeInto(screen->passwordEdit(), password);
            if (all)
                screen->allChoice()->setChecked(true);
            answerBoxes(said, backupDone);
            key(Qt::Key_Return);
        });
        QTest::mouseClick(main.window().button("Initialisation"), Qt::LeftButton);
        return said;
    }
    // Each message box that comes: its text kept, the question answered.
    void answerBoxes(QStringList& said, bool yes)
    {
        // Every box's text is appended. On a question answered Yes, the handler for the next box
        // is registered before the click, since Yes leads to another box. An Ok box or a No ends
        // the chain. A wrong password gives one Ok box. A declined backup gives one question. An
        // accepted backup gives the question and then the confirmation, two texts.
        onNextModal([&, yes](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                ADD_FAILURE() << "a message box was expected";
                return;
            }
            said << box->text();
            const bool question = box->button(QMessageBox::Yes) != nullptr;
            if (question && yes)
                answerBoxes(said, yes);
            // A box with no Yes button is an information box, closed with Ok.
            box->button(question ? (yes ? QMessageBox::Yes : QMessageBox::No) : QMessageBox::Ok)->click();
        });
    }
    LoggedInMainWindow main;
};

} // namespace

TEST_F(WipeScreenTest, AWrongPasswordOrNoBackupErasesNothingAndTheRightOneWipesTheMovements)
{
    const int invoices = scalar("select count(*) from clifacture").toInt();
    const int clients = scalar("select count(*) from client").toInt();
    ASSERT_GT(invoices, 0);
    ASSERT_FALSE(main.window().button("Initialisation")->isHidden()) << "the administrator holds « Paramètres »";

    // The right word in the wrong case is refused: one box, and nothing is erased.
    EXPECT_EQ(wipeFromRibbon("PLUMTROVE", false, true), QStringList{"Mot de Passe Incorrect"});
    EXPECT_EQ(scalar("select count(*) from clifacture").toInt(), invoices);

    // Answering No to the backup question stops the wipe. Only that question's text comes back.
    const QStringList declined = wipeFromRibbon("plumtrove", false, false);
    ASSERT_EQ(declined.size(), 1);
    EXPECT_TRUE(declined.first().contains("talvo-admin backup"));
    EXPECT_EQ(scalar("select count(*) from clifacture").toInt(), invoices);

    const QStringList done = wipeFromRibbon("plumtrove", false, true);
    ASSERT_EQ(done.size(), 2);
    EXPECT_EQ(done.last(), "Initialisation efféctuée");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from clifacture").toInt(), 0);
    // Only movements were chosen, so the clients stay.
    EXPECT_EQ(scalar("select count(*) from client").toInt(), clients);
}
