// The statements searching writes: typed text always quoted, never a dangling "and".
#include "search_sql.h"

#include <gtest/gtest.h>

TEST(SearchSql, ListSearchFollowsTheLabel)
{
    const QList<SearchEntry> entries = {{"Code", "CLIENT"}, {"Identité", "Identite"}, {"Date", "DATELE", "DATELE DESC, NUMERO DESC"}};
    struct Case {
        const char* label;
        const char* text;
        const char* sql;
    };
    const Case cases[] = {
        {"Identité", "SO", "select * from CLIENT Where upper(Identite) LIKE upper('SO%') Order by Identite DESC"},
        {"Identité", "", "select * from CLIENT Order by Identite DESC"},
        {"Identité", "L'E", "select * from CLIENT Where upper(Identite) LIKE upper('L''E%') Order by Identite DESC"},
        {"Date", "2026", "select * from CLIENT Where upper(DATELE) LIKE upper('2026%') Order by DATELE DESC, NUMERO DESC"},
        {"Identité", "50%_\\", "select * from CLIENT Where upper(Identite) LIKE upper('50\\%\\_\\\\%') ESCAPE '\\' "
                              "Order by Identite DESC"},
        {"", "SO", ""},
        {"Téléphone", "71", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listSearchSql("CLIENT", entries, QString::fromUtf8(c.label), c.text), QString::fromUtf8(c.sql))
            << c.label << " / " << c.text;
}

TEST(SearchSql, PickerJoinsOnlyTheBoxesThatHoldText)
{
    const QStringList columns = {"CLIENT", "IDENTITE", "VILLE"};
    EXPECT_EQ(pickerFilterSql("CLIENT", columns, {"", "", ""}), "select * from CLIENT ");
    EXPECT_EQ(pickerFilterSql("CLIENT", columns, {"", "BEN", ""}), "select * from CLIENT where upper(IDENTITE) LIKE upper('BEN%')");
    EXPECT_EQ(pickerFilterSql("CLIENT", columns, {"1", "", "TUNIS"}, "CLIENT"),
              "select * from CLIENT where upper(CLIENT) LIKE upper('1%') and upper(VILLE) LIKE upper('TUNIS%') Order by CLIENT DESC");
    EXPECT_EQ(pickerFilterSql("TYPECAMION", {"TYPECAMION"}, {"O'"}), "select * from TYPECAMION where upper(TYPECAMION) LIKE upper('O''%')");
}
