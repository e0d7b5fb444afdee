// talvo-admin as an administrator runs it: exit status 0 on success, 1 on a failure, 2 on a wrong
// use, and French messages.
#include "db/connection.h"
#include "db/statement.h"
#include "program_run.h"
#include "user_rules.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AdminCommand, ExitStatusesAndMessages)
{
    // Every database and file the cases make lives here and is removed at the end.
    QTemporaryDir dir;
    // The accented name checks that a non-ASCII file name reaches the program and comes back in
    // its messages.
    const QString base = dir.filePath(QStringLiteral("société.gdb"));
    const struct {
        const char* what;
        QStringList arguments;
        int status;
        // It must appear as a substring of run.all(); for example "Douze" is enough for the
        // spelled-out amount of 12,5.
        const char* said; // part of the output
    } cases[] = {
        {"no command", {}, 2, "Usage"},
        {"unknown command", {"effacer"}, 2, "Usage"},
        {"create without a file", {"create"}, 2, "Usage"},
        {"create with an unknown option", {"create", base, "--vite"}, 2, "Usage"},
        {"create", {"create", base, "--demo"}, 0, "Base créée"},
        {"create over an existing file", {"create", base}, 1, "existe déjà"},
        {"create in a missing folder", {"create", dir.filePath("absent/x.gdb")}, 1, "absent/x.gdb"},
        {"backup of a missing database", {"backup", dir.filePath("absente.gdb"), dir.filePath("a.fbk")}, 1, "introuvable"},
        {"words", {"words", "12,5"}, 0, "Douze"},
        {"words of no amount", {"words", "nan"}, 1, "n'est pas un montant"},
    };
    // The cases run in order: "create over an existing file" relies on the file that "create" made
    // just before, and the check after the loop reads that same database.
    for (const auto& c : cases) {
        const ProgramRun run = runAdmin(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.all().toStdString();
        EXPECT_TRUE(run.all().contains(QString::fromUtf8(c.said))) << c.what << ": " << run.all().toStdString();
        // A failing or wrongly used command must write nothing to the standard output.
        if (c.status != 0) {
            EXPECT_TRUE(run.out.isEmpty()) << c.what << ": failures go to the error output";
        }
    }

    // The database made by "create --demo" holds the demonstration company.
    db::Connection conn;
    // This is the base made by the "create --demo" case; a count above zero shows that
    // demonstration clients were loaded.
    conn.open(base);
    db::Statement st(conn, "select count(*) from client");
    st.open();
    ASSERT_TRUE(st.next());
    EXPECT_GT(st.value(0).toInt(), 0);
}

// "create --demo KIND": the carrier and the insurer, each its company; a word that names no kind
// is a wrong use.
TEST(AdminCommand, TheDemonstrationCompanyOfEachKind)
{
    QTemporaryDir dir;
    const struct {
        const char* kind;
        const char* activity;
        const char* fleet; // trucks, trailers, drivers
    } kinds[] = {{"transport", "Transport", "4/2/3"}, {"assurance", "Assurance", "0/0/0"}};
    for (const auto& k : kinds) {
        // Each kind gets its own file, transport.gdb and assurance.gdb, so neither create meets an
        // existing base.
        const QString base = dir.filePath(QStringLiteral("%1.gdb").arg(k.kind));
        const ProgramRun run = runAdmin({"create", base, "--demo", k.kind});
        ASSERT_EQ(run.status, 0) << k.kind << ": " << run.all().toStdString();
        db::Connection conn;
        conn.open(base);
        // The query builds the fleet string in SQL, joining the three counts with '/' so that one
        // column compares with k.fleet.
        db::Statement st(conn, "select s.typeactivite, (select count(*) from camion) || '/' || (select count(*) from "
                               "remorque) || '/' || (select count(*) from personnel where fonction = 'CHAUFFEUR') from "
                               "societe s");
        st.open();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.value(0).toString(), k.activity);
        EXPECT_EQ(st.value(1).toString(), k.fleet) << k.kind;
    }
    // "transporteur" names no kind: exit status 2, and no file may be left behind.
    const ProgramRun wrong = runAdmin({"create", dir.filePath("x.gdb"), "--demo", "transporteur"});
    EXPECT_EQ(wrong.status, 2) << wrong.all().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("x.gdb")));
}

// A machine left on the plain C locale (a service, a cron job) still names a folder with an accent.
TEST(AdminCommand, AnAccentedFolderIsReachedUnderThePlainLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Société")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing ISC_PASSWORD keeps the run from taking a password from the test's own environment.
    env.remove(QStringLiteral("ISC_PASSWORD"));
    for (const char* name : {"LANG", "LC_CTYPE", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    // LC_ALL=C overrides every other locale variable; the removals above make sure nothing else
    // names one.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const QString base = dir.filePath(QStringLiteral("Société/talvoservice.GDB"));
    // runProgram is called directly, because only it takes the stripped environment.
    const ProgramRun run = runProgram(QStringLiteral(TALVO_ADMIN_PROGRAM), {"create", base}, env);
    EXPECT_EQ(run.status, 0) << run.all().toStdString();
    EXPECT_TRUE(QFile::exists(base));
}

// Without the demonstration, a new database holds one administrator with every right, named by
// the options or AD / ADMIN / ADMIN, to whom the program will put the change of password.
TEST(AdminCommand, ANewCompanyHasAnAdministratorWithEveryRight)
{
    QTemporaryDir dir;
    const struct {
        const char* what;
        QStringList options;
        int status;
        const char* said;
        const char* code; // the administrator stored, when the base is made
        const char* name;
        const char* password;
    } cases[] = {
        {"defaults", {}, 0, "utilisateur ADMIN, mot de passe ADMIN", "AD", "ADMIN", "ADMIN"},
        {"given", {"--admin-code", "dg", "--admin-name", " Directeur ", "--admin-password", "Cle-1"}, 0,
         "utilisateur DIRECTEUR, mot de passe Cle-1", "DG", "DIRECTEUR", "Cle-1"},
        {"code too long", {"--admin-code", "ABC"}, 1, "au plus 2 caractères", nullptr, nullptr, nullptr},
        {"empty password", {"--admin-password", " "}, 1, "ne peut pas être vide", nullptr, nullptr, nullptr},
        {"with the demonstration", {"--demo", "--admin-name", "X"}, 1, "--demo", nullptr, nullptr, nullptr},
    };
    // The counter gives each case its own file, base1.gdb, base2.gdb and so on, so no case meets
    // an earlier one's base.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString base = dir.filePath(QStringLiteral("base%1.gdb").arg(++n));
        const ProgramRun run = runAdmin(QStringList{"create", base} + c.options);
        EXPECT_EQ(run.status, c.status) << run.all().toStdString();
        EXPECT_TRUE(run.all().contains(QString::fromUtf8(c.said))) << run.all().toStdString();
        // A null code marks a case that must be refused, and then no file may exist.
        if (!c.code) {
            EXPECT_FALSE(QFile::exists(base)) << "nothing made";
            continue;
        }
        db::Connection conn;
        conn.open(base);
        // For the "given" case the stored code is "dg" upper-cased to "DG", " Directeur " is
        // trimmed and upper-cased to "DIRECTEUR", and the password "Cle-1" is kept as typed.
        db::Statement users(conn, "select matricule, identite, motpasse, administrateur, motpasseachanger from utilisateur");
        users.open();
        ASSERT_TRUE(users.next());
        EXPECT_EQ(users.value(0).toString(), c.code);
        EXPECT_EQ(users.value(1).toString(), c.name);
        EXPECT_EQ(users.value(2).toString(), c.password);
        // The administrator flag is stored as "1", and the change-of-password flag as "O".
        EXPECT_EQ(users.value(3).toString(), "1");
        EXPECT_EQ(users.value(4).toString(), "O");
        // Exactly one user must exist.
        EXPECT_FALSE(users.next()) << "one user only";
        users.closeCursor();
        db::Statement rights(conn, QStringLiteral("select menu from utilisateurautorisation where matricule = '%1' "
                                                  "order by menu").arg(c.code));
        rights.open();
        QStringList held;
        while (rights.next())
            held << rights.value(0).toString();
        QStringList every = authorisationMenu();
        every.sort();
        // Both lists are sorted on the client side, so that the database's own collation order in
        // "order by menu" cannot make equal sets compare as different.
        held.sort();
        EXPECT_EQ(held, every);
    }
}
