// The statements searching writes: typed text bound as a parameter, never a dangling "and".
#include "search_sql.h"

#include <gtest/gtest.h>

namespace {

// Tail of every search condition. The column is joined to an empty string, compared case- and
// accent-blind, and matched with LIKE against the parameter :S%1, cast to varchar(201) UTF8, with
// backslash as the escape character.
const QString like = QStringLiteral(
    " || '') COLLATE UNICODE_CI_AI LIKE cast(:S%1 as varchar(201) character set UTF8) ESCAPE '\\'");

// condition("VILLE", 2) gives "(VILLE" followed by the tail with :S2, the exact text the builders
// must write.
QString condition(const char* column, int param = 1)
{
    return u'(' + QString::fromUtf8(column) + like.arg(param);
}

} // namespace

TEST(SearchSql, ListSearchFollowsTheLabelAndBindsTheText)
{
    // The third entry brings its own ORDER BY text. The others are ordered by their column,
    // descending.
    const QList<SearchEntry> entries = {{"Code", "CLIENT"}, {"Identité", "Identite"}, {"Date", "DATELE", "DATELE DESC, NUMERO DESC"}};
    struct Case {
        const char* label;
        const char* text;
        QString sql;
        const char* pattern; // nullptr: no parameter
    };
    const Case cases[] = {
        {"Identité", "SO", "select * from CLIENT Where " + condition("Identite") + " Order by Identite DESC", "SO%"},
        {"Identité", "", "select * from CLIENT Order by Identite DESC", nullptr},
        {"Identité", "L'E", "select * from CLIENT Where " + condition("Identite") + " Order by Identite DESC", "L'E%"},
        {"Date", "2026", "select * from CLIENT Where " + condition("DATELE") + " Order by DATELE DESC, NUMERO DESC", "2026%"},
        {"Identité", "50%_\\", "select * from CLIENT Where " + condition("Identite") + " Order by Identite DESC",
         "50\\%\\_\\\\%"},
        {"", "SO", "", nullptr},
        {"Téléphone", "71", "", nullptr},
    };
    for (const Case& c : cases) {
        const SearchStatement st = listSearchSql("CLIENT", entries, QString::fromUtf8(c.label), c.text);
        EXPECT_EQ(st.sql, c.sql) << c.label << " / " << c.text;
        if (c.pattern) {
            ASSERT_EQ(st.params.size(), 1);
            EXPECT_EQ(st.params.first().first, "S1");
            EXPECT_EQ(st.params.first().second, QString::fromUtf8(c.pattern));
        } else {
            EXPECT_TRUE(st.params.isEmpty()) << c.label << " / " << c.text;
        }
    }
}

TEST(SearchSql, PickerJoinsOnlyTheBoxesThatHoldText)
{
    const QStringList columns = {"CLIENT", "IDENTITE", "VILLE"};
    // With every box empty, the statement has no WHERE and keeps its trailing space.
    EXPECT_EQ(pickerFilterSql("CLIENT", columns, {"", "", ""}).sql, "select * from CLIENT ");
    EXPECT_EQ(pickerFilterSql("CLIENT", columns, {"", "BEN", ""}).sql, "select * from CLIENT where " + condition("IDENTITE"));
    const SearchStatement two = pickerFilterSql("CLIENT", columns, {"1", "", "TUNIS"}, "CLIENT");
    // Parameters are numbered over the boxes that hold text, not by box position, so VILLE in the
    // third box binds S2. ORDER BY appears only when a sort column is passed.
    EXPECT_EQ(two.sql, "select * from CLIENT where " + condition("CLIENT") + " and " + condition("VILLE", 2)
                           + " Order by CLIENT DESC");
    const QList<std::pair<QString, QString>> params = {{"S1", "1%"}, {"S2", "TUNIS%"}};
    EXPECT_EQ(two.params, params);
}
