// Rows that belong together are committed together or not at all.
#include "dataservice.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "error_report.h"
#include "user_rules.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace {

// Opens a second connection on the same file, so only committed rows are counted. It returns -1 if
// the query yields no row.
int countOf(const QString& path, const QString& sql)
{
    db::Connection other; // another workstation sees only what is committed
    other.open(path);
    db::Statement st(other, sql);
    st.open();
    return st.next() ? st.value(0).toInt() : -1;
}

} // namespace

TEST(UnitOfWork, PostsWaitForItAndAFailureInTheMiddleLeavesNothing)
{
    TestDatabase base;
    QStringList shown;
    // Messages that would be shown to the user are collected instead. The test ends by requiring
    // none, so every failure here must surface as a thrown db::Error. The previous sink is put
    // back once the module's scope has closed.
    const ErrorSink previous = setErrorSink([&](const QString& m) { shown << m; });
    {
        TDataservice module(base.path(), nullptr);
        db::Dataset& clients = module.dataset("iclient");
        clients.open();
        {
            db::UnitOfWork work(module.connection());
            for (const char* name : {"UN", "DEUX"}) {
                clients.append();
                clients.setValue("IDENTITE", name);
                clients.post();
            }
            // The two posts are already made, yet the other connection still sees no row until
            // commit().
            EXPECT_EQ(countOf(base.path(), "select count(*) from client"), 0); // not yet
            work.commit();
        }
        EXPECT_EQ(countOf(base.path(), "select count(*) from client"), 2);

        // The duplicate key throws before commit(), so the work is dropped while unwinding. The
        // count staying at 2 shows that TROIS, posted before the failure, went too.
        try {
            db::UnitOfWork work(module.connection());
            clients.append();
            clients.setValue("IDENTITE", "TROIS");
            clients.post();
            clients.append();
            clients.setValue("CLIENT", 1); // taken, typed: refused
            clients.post();
            work.commit();
            ADD_FAILURE() << "the second post should be refused";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::DuplicateKey);
        }
        // Drops the append still pending in the dataset after the refused post.
        clients.cancel();
        EXPECT_EQ(countOf(base.path(), "select count(*) from client"), 2);
        clients.reopen();
        EXPECT_EQ(clients.rowCount(), 2);

        // A user's rights are replaced whole or not at all.
        base.exec("insert into utilisateur (matricule, identite) values ('AD', 'ADMIN')");
        replaceRights(module, "AD", {"Clients", "Factures"});
        EXPECT_EQ(countOf(base.path(), "select count(*) from utilisateurautorisation where matricule = 'AD'"), 2);
        // The repeated right makes the replacement fail, and the two earlier rights must survive
        // untouched.
        EXPECT_THROW(replaceRights(module, "AD", {"Devises", "Devises"}), db::Error);
        EXPECT_EQ(userRights(module, "AD"), QStringList({"Clients", "Factures"}));
        EXPECT_EQ(countOf(base.path(), "select count(*) from utilisateurautorisation where matricule = 'AD'"), 2);
        // An empty list removes all of the user's rights.
        replaceRights(module, "AD", {});
        EXPECT_EQ(countOf(base.path(), "select count(*) from utilisateurautorisation where matricule = 'AD'"), 0);
    }
    setErrorSink(previous);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}
