// The tables of a new database, read back from the system tables.
#include "db/statement.h"
#include "expected_tables.h"
#include "schema_fixture.h"

#include <QStringList>

namespace {

// Adds readers of the system tables that write a table's columns and key in the same text form as
// the expected list, so each table is compared as one string.
struct TablesTest : SchemaTest {
    // The columns of a table in the form of expected_tables.h.
    QStringList columnsOf(const QString& table)
    {
        // Reads each column's domain type, subtype, character length and scale, whether it is
        // computed and whether it is not null, in column position order; the names are trimmed
        // below.
        db::Statement st(conn,
            "select rf.rdb$field_name, f.rdb$field_type, f.rdb$field_sub_type, f.rdb$character_length,"
            " f.rdb$field_scale, case when f.rdb$computed_blr is null then 0 else 1 end,"
            " coalesce(rf.rdb$null_flag, 0)"
            " from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
            " where rf.rdb$relation_name = :t order by rf.rdb$field_position");
        st.setParam("T", table);
        st.open();
        QStringList out;
        while (st.next()) {
            const int type = st.value(1).toInt();
            QString code;
            // A computed column is coded X whatever its type; otherwise the type number picks the
            // letter, a scale of -2 gives N rather than I, character types carry their length, and
            // subtype 1 gives M rather than B. An unknown type shows as ? and its number, so the
            // comparison fails on it instead of hiding it.
            if (st.value(5).toInt() == 1)
                code = "X";
            else if (type == 8)
                code = st.value(4).toInt() == -2 ? "N" : "I";
            else if (type == 27)
                code = "F";
            else if (type == 35)
                code = "D";
            else if (type == 37)
                code = "V" + QString::number(st.value(3).toInt());
            else if (type == 14)
                code = "C" + QString::number(st.value(3).toInt());
            else if (type == 261)
                code = st.value(2).toInt() == 1 ? "M" : "B";
            else
                code = "?" + QString::number(type);
            // A not-null flag appends !, so a not-null column of type 37 and length 30 reads as
            // NAME:V30!.
            if (st.value(6).toInt() == 1)
                code += "!";
            out << st.value(0).toString().trimmed() + ":" + code;
        }
        return out;
    }

    // Lists the primary key's columns in segment order; a table without a primary key gives an
    // empty list, which joins to an empty string.
    QStringList keyOf(const QString& table)
    {
        db::Statement st(conn,
            "select s.rdb$field_name from rdb$relation_constraints c"
            " join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name"
            " where c.rdb$relation_name = :t and c.rdb$constraint_type = 'PRIMARY KEY'"
            " order by s.rdb$field_position");
        st.setParam("T", table);
        st.open();
        QStringList out;
        while (st.next())
            out << st.value(0).toString().trimmed();
        return out;
    }
};

} // namespace

TEST_F(TablesTest, EveryTableHasItsColumnsInOrderAndItsKey)
{
    // Checking the count first keeps a shortened expected list from passing with fewer tables
    // checked.
    ASSERT_EQ(expectedTables.size(), 61u);
    for (const ExpectedTable& t : expectedTables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(columnsOf(t.name).join(' '), QString(t.columns));
        EXPECT_EQ(keyOf(t.name).join(' '), QString(t.key));
    }
}

// Imports and typed codes rely on rows that name codes no table holds: the only foreign keys tie
// lines to their documents, and carry a document's deletion and renumbering to them.
TEST_F(TablesTest, ForeignKeysOnlyTieLinesToTheirDocuments)
{
    // Both counts are 11: the first counts foreign keys that cascade on delete and on update, the
    // second every foreign key, so none exists that does not cascade both ways.
    EXPECT_EQ(count("select count(*) from rdb$relation_constraints c "
                    "join rdb$ref_constraints r on r.rdb$constraint_name = c.rdb$constraint_name "
                    "where c.rdb$constraint_type = 'FOREIGN KEY' "
                    "and r.rdb$delete_rule = 'CASCADE' and r.rdb$update_rule = 'CASCADE'"),
              11);
    EXPECT_EQ(count("select count(*) from rdb$relation_constraints where rdb$constraint_type = 'FOREIGN KEY'"), 11);
}
