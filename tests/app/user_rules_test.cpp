// The login check, the profile's case-blind checks and the main window's exact rights, without windows.
#include "db/statement.h"
#include "ribbon_entries.h"
#include "rights.h"
#include "screen_driver.h"
#include "user_rules.h"

#include <gtest/gtest.h>

namespace {

struct UserRulesTest : ::testing::Test {
    DemoModule demo;
    db::Dataset* users = nullptr;

    void SetUp() override
    {
        // Two users share a name and password and differ only in matricule, so a login must choose
        // between Z1 and B2.
        demo.base.exec("insert into utilisateur (matricule, identite, motpasse) values ('Z1', 'DOUBLE', 'SECRET')");
        demo.base.exec("insert into utilisateur (matricule, identite, motpasse) values ('B2', 'DOUBLE', 'SECRET')");
        demo.start();
        users = &demo.module->dataset("iutilisateur");
        users->open();
    }

    // Counts the rights rows stored for a matricule, read from the first column of the single row.
    int storedRights(const QString& matricule)
    {
        db::Statement count(demo.module->connection(), "select count(*) from utilisateurautorisation where matricule = ?");
        count.setParam(0, matricule);
        count.open();
        count.next();
        return count.value(0).toInt();
    }
};

} // namespace

TEST_F(UserRulesTest, LoginMatchesTrimmedAndCaseBlindAndTheLowerMatriculeWins)
{
    struct Case {
        const char* name;
        const char* password;
        const char* matricule; // empty: refused
    } cases[] = {
        {"ADMIN", "ADMIN", "AD"},
        {"  admin ", " admin  ", "AD"},
        {"Salma Ben Amor", "salma", "SB"},
        {"double", "secret", "B2"},
        {"ADMIN", "SALMA", ""},
        {"", "", ""},
        {"ADMI", "ADMIN", ""},
    };
    for (const Case& c : cases) {
        const QString got = checkLogin(*users, QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        EXPECT_EQ(got, QString::fromUtf8(c.matricule)) << c.name << " / " << c.password;
        if (!got.isEmpty()) {
            EXPECT_EQ(users->field("MATRICULE").asString(), got) << "the matching user is the current row";
        }
    }
}

TEST_F(UserRulesTest, TheProfileIgnoresCaseButTheRibbonComparesExactly)
{
    const QStringList stored = {"clients", "Mouvements Comptes ", "Factures d'Achats", "Agenda"};
    // One check per authorisation menu entry, 21 in all. "clients" checks Clients despite its
    // case, but "Mouvements Comptes " does not match, because its trailing blank is kept.
    const QList<bool> checks = profileChecks(stored);
    ASSERT_EQ(checks.size(), 21);
    EXPECT_TRUE(checks[authorisationMenu().indexOf("Clients")]);
    EXPECT_FALSE(checks[authorisationMenu().indexOf("Mouvements Comptes")]) << "a trailing blank is another text";
    EXPECT_TRUE(checks[authorisationMenu().indexOf("Factures d'Achats")]);
    EXPECT_FALSE(checks[authorisationMenu().indexOf("Fournisseurs")]);

    QStringList held;
    // holdsRight compares exactly, so "clients" gives no right and only two are held, listed in
    // menu order.
    for (const QString& right : authorisationMenu())
        if (holdsRight(stored, right))
            held << right;
    EXPECT_EQ(held, (QStringList{"Factures d'Achats", "Agenda"}));
}

// A caption misspelt in a scope would leave its entry open to everyone.
TEST_F(UserRulesTest, EachRightGovernsEntriesThatExistAndNoEntryHasTwoRights)
{
    QStringList rights;
    for (const RightScope& scope : rightScopes())
        rights << QString::fromUtf8(scope.right);
    // The scopes name the same rights as the authorisation menu, in the same order.
    EXPECT_EQ(rights, authorisationMenu());

    QStringList lines;
    // Collects the captions of the three menus and skips lines that have none.
    for (const auto* menu : {&documentsMenu(), &fleetMenu(), &fleetReportsMenu()})
        for (const MenuEntry& line : *menu)
            if (line.caption)
                lines << QString::fromUtf8(line.caption);
    QStringList entries, governedLines;
    // Each scope entry must exist in the ribbon, and each governed menu line in the menus; none
    // may be claimed by two scopes.
    for (const RightScope& scope : rightScopes()) {
        for (const char* entry : scope.entries) {
            EXPECT_NE(findRibbonEntry(QString::fromUtf8(entry)), nullptr) << entry;
            EXPECT_FALSE(entries.contains(QString::fromUtf8(entry))) << entry;
            entries << QString::fromUtf8(entry);
        }
        for (const char* line : scope.menuLines) {
            EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
            EXPECT_FALSE(governedLines.contains(QString::fromUtf8(line))) << line;
            governedLines << QString::fromUtf8(line);
        }
    }
}

TEST_F(UserRulesTest, ReplacingRightsKeepsOnlyTheGivenOnesDurably)
{
    ASSERT_EQ(storedRights("AD"), 21);
    replaceRights(*demo.module, "AD", {"Clients", "Agenda"});
    // Only the given rights remain, returned in alphabetical order.
    EXPECT_EQ(userRights(*demo.module, "AD"), (QStringList{"Agenda", "Clients"}));

    replaceRights(*demo.module, "AD", {});
    EXPECT_TRUE(userRights(*demo.module, "AD").isEmpty());
    // Seen by another workstation at once: the removal is committed even with nothing to post.
    db::Connection other;
    other.open(demo.base.path());
    db::Statement count(other, "select count(*) from utilisateurautorisation where matricule = 'AD'");
    count.open();
    count.next();
    EXPECT_EQ(count.value(0).toInt(), 0);
    EXPECT_EQ(storedRights("SB"), 6) << "another user keeps its rights";
    EXPECT_TRUE(demo.errors.messages.isEmpty()) << demo.errors.messages.join('\n').toStdString();
}
