// Pure text rules of the data layer: parameters, scripts, the settings file.
#include "db/sql_params.h"
#include "settings.h"
#include "sql_script.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SqlParameters, NamesBecomePositionsOutsideQuotesAndComments)
{
    struct Case {
        const char* sql;
        const char* expected;
        QStringList names;
    };
    // Named parameters become ? with their names upper-cased and listed in order, repeats
    // included; quoted text, doubled quotes included, comments and execute block bodies are left
    // as they are, and a ? already present is listed with an empty name.
    const Case cases[] = {
        {"select * from t where a=:numero", "select * from t where a=?", {"NUMERO"}},
        {"where a=:x and b=:Y or c=:x", "where a=? and b=? or c=?", {"X", "Y", "X"}},
        {"where a=':pas' and b=:oui", "where a=':pas' and b=?", {"OUI"}},
        {"where a='l''ami :x' -- :commentaire\n and b=?", "where a='l''ami :x' -- :commentaire\n and b=?", {""}},
        {"/* :rien */ select 1 from rdb$database", "/* :rien */ select 1 from rdb$database", {}},
        {"execute block as declare i integer = 1; begin x = :i; end", "execute block as declare i integer = 1; begin x = :i; end", {}},
    };
    for (const Case& c : cases) {
        const db::ParsedSql p = db::parseParameters(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
    // quoted wraps the text in single quotes and doubles each quote inside.
    EXPECT_EQ(db::quoted("l'ami"), "'l''ami'");
}

// A list's select counted without its order: only the closing top-level ORDER BY goes.
TEST(SqlParameters, TheClosingOrderIsDroppedForCounting)
{
    struct Case {
        const char* sql;
        const char* expected;
    };
    // The ORDER BY goes only when it closes the top-level select, FIRST or UNION included; it
    // stays inside a string, a subquery or a comment, when ROWS or FOR UPDATE follows it, or when
    // it holds a parameter.
    const Case cases[] = {
        {"select * from clifacture order by nfacture desc", "select * from clifacture"},
        {"Select * from client where ville like :v Order by identite, client",
         "Select * from client where ville like :v"},
        {"select a from t1 union select a from t2 order by 1", "select a from t1 union select a from t2"},
        {"select * from t where a = 'x order by y'", "select * from t where a = 'x order by y'"},
        {"select * from (select * from t order by a) d", "select * from (select * from t order by a) d"},
        {"select * from t -- order by a\n", "select * from t -- order by a\n"},
        {"select * from t order by a rows 10", "select * from t order by a rows 10"},
        {"select * from t order by a for update with lock", "select * from t order by a for update with lock"},
        {"select * from t order by iif(a = :p, 0, 1)", "select * from t order by iif(a = :p, 0, 1)"},
        {"select first 5 * from t order by a", "select first 5 * from t"},
        {"select * from t", "select * from t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::withoutOrder(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

TEST(SqlScript, SplitsOnTheCurrentTerminator)
{
    const QString script = QStringLiteral(
        "SET SQL DIALECT 1;\n"
        "-- a comment; with a semicolon\n"
        "create table t (a integer, b varchar(10) default 'x;y');\n"
        "/* triggers */ SET TERM ^ ;\n"
        "create trigger tr for t before insert as begin new.a = 1; end^\n"
        "SET TERM ; ^\n"
        "insert into t (b) values ('z');\n"
        "/* the end */");
    // SET statements are consumed, not returned; semicolons inside comments and quoted text do not
    // split, between the two SET TERM lines statements end at ^, and the trailing comment yields
    // nothing, leaving 3 statements.
    const QStringList statements = splitSqlScript(script);
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0], "create table t (a integer, b varchar(10) default 'x;y')");
    EXPECT_EQ(statements[1], "create trigger tr for t before insert as begin new.a = 1; end");
    EXPECT_EQ(statements[2], "insert into t (b) values ('z')");
}

TEST(SettingsFile, FolderFromSectionAndKey)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("CheminBase.ini");
    struct Case {
        const char* content; // null: no file
        const char* folder;
    };
    // Section and key match regardless of case and surrounding spaces, with CRLF or LF line ends;
    // a missing key, section or file gives the message asking to check the database path.
    const Case cases[] = {
        {"[CheminBase]\r\nRep=C:\\Talvo\\Base\r\n", "C:\\Talvo\\Base"},
        {"[Autre]\nRep=/faux\n[cheminbase]\n rep = /srv/talvo \n", "/srv/talvo"},
        {"[CheminBase]\nAutre=x\n", "Vérifier le chemin de la base!"},
        {"[Autre]\nRep=/srv\n", "Vérifier le chemin de la base!"},
        {nullptr, "Vérifier le chemin de la base!"},
    };
    for (const Case& c : cases) {
        QFile::remove(ini);
        if (c.content) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        EXPECT_EQ(readDatabaseFolder(ini), QString::fromUtf8(c.folder)) << (c.content ? c.content : "(none)");
    }
    // databaseNameFor turns backslashes into slashes, adds the database file name without doubling
    // a trailing slash, and keeps a server prefix.
    EXPECT_EQ(databaseNameFor("C:\\Talvo\\Base"), "C:/Talvo/Base/talvoservice.GDB");
    EXPECT_EQ(databaseNameFor("serveur:/srv/talvo/"), "serveur:/srv/talvo/talvoservice.GDB");
}
