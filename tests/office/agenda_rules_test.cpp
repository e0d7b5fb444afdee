// The agenda's hour, filters and period checks, without a window.
#include "agenda_rules.h"

#include <gtest/gtest.h>

// An hour is stored as hours plus minutes over a hundred: "14:30" is 14.30, "9:05" is 9.05 and a
// lone "8" is 8.0. Minutes of 60, hour 24, a single minute digit, a negative hour or no digits are
// refused. hourProblem gives a message in just the cases where hourFromText refuses.
TEST(AgendaRules, HoursAreTypedAndShownAsHoursAndMinutes)
{
    const struct {
        const char* typed;
        double stored; // -1: refused
    } cases[] = {{"14:30", 14.30}, {"9:05", 9.05}, {"09:05", 9.05}, {"14h30", 14.30}, {"8", 8.0},
                 {"00:00", 0.0},   {"23:59", 23.59}, {"14:60", -1}, {"24:00", -1}, {"14:3", -1},
                 {"", -1},        {"midi", -1},     {"-1:00", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<double> hour = agenda::hourFromText(QString::fromUtf8(c.typed));
        if (c.stored < 0) {
            EXPECT_FALSE(hour.has_value());
            EXPECT_FALSE(agenda::hourProblem(QString::fromUtf8(c.typed)).isEmpty());
        } else {
            ASSERT_TRUE(hour.has_value());
            EXPECT_DOUBLE_EQ(*hour, c.stored);
            EXPECT_TRUE(agenda::hourProblem(QString::fromUtf8(c.typed)).isEmpty());
        }
    }
    // As stored (a float may come back a hair off).
    EXPECT_EQ(agenda::hourText(14.3), "14:30");
    EXPECT_EQ(agenda::hourText(9.05), "09:05");
    // The minutes are rounded, not cut: 10.299999999 leaves 29.9999999 minutes, which show as 30.
    EXPECT_EQ(agenda::hourText(10.299999999), "10:30");
    EXPECT_EQ(agenda::hourText(23.59), "23:59");
    EXPECT_EQ(agenda::hourText(8), "08:00");
}

// Entries are checked by position, so their order is part of the rule. "Toutes" gives no filter,
// the three urgency entries filter "urgence" and the rest filter "satisfait". "Bien réalisée" and
// "Réalisée" filter lower-case values, so an entry's text cannot stand in for its stored value.
TEST(AgendaRules, EachFilterEntryNamesTheStoredValueItLists)
{
    const struct {
        const char* entry;
        const char* column; // empty: no condition
        const char* value;
    } cases[] = {{"Toutes", "", ""},
                 {"Trés Urgent", "urgence", "Trés Urgent"},
                 {"Urgent", "urgence", "Urgent"},
                 {"Ordinaire", "urgence", "Ordinaire"},
                 {"Trés bien réalisée", "satisfait", "Trés bien réalisée"},
                 {"Bien réalisée", "satisfait", "bien réalisée"},
                 {"Réalisée", "satisfait", "réalisée"},
                 {"Annulée", "satisfait", "Annulée"},
                 {"Reportée", "satisfait", "Reportée"}};
    // Equal sizes keep any extra entry from going untested.
    ASSERT_EQ(agenda::filterEntries().size(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(agenda::filterEntries().at(i), QString::fromUtf8(c.entry));
        const auto filter = agenda::filterFor(QString::fromUtf8(c.entry));
        // An empty column string marks the entry that must give no filter.
        if (!*c.column) {
            EXPECT_FALSE(filter.has_value());
            continue;
        }
        ASSERT_TRUE(filter.has_value());
        EXPECT_EQ(filter->column, QString::fromUtf8(c.column));
        EXPECT_EQ(filter->value, QString::fromUtf8(c.value));
    }
}

TEST(AgendaRules, APeriodMustBeTwoDatesInOrderAndACopyIsMadeOnlyWhenTheTaskBecomesPostponed)
{
    // A period of a single day is valid, a start after the end yields a message, and a null date
    // is refused.
    EXPECT_TRUE(agenda::rangeProblem(QDate(2026, 3, 1), QDate(2026, 3, 1)).isEmpty());
    EXPECT_TRUE(agenda::rangeProblem(QDate(2026, 3, 2), QDate(2026, 3, 1)).contains("précède"));
    EXPECT_FALSE(agenda::rangeProblem(QDate(), QDate(2026, 3, 1)).isEmpty());

    // A change into "Reportée" counts whether it comes from no state or from another state.
    EXPECT_TRUE(agenda::becamePostponed("", "Reportée"));
    EXPECT_TRUE(agenda::becamePostponed("Annulée", "Reportée"));
    EXPECT_FALSE(agenda::becamePostponed("Reportée", "Reportée")); // re-opened: its copy exists
    EXPECT_FALSE(agenda::becamePostponed("", "reportée"));         // the comparisons are exact
    EXPECT_FALSE(agenda::reportDateProblem(QDate()).isEmpty());
}

#include "test_database.h"
#include "db/statement.h"

// Each demonstration company's two days: one task done, one cancelled, one postponed with its
// pending copy on the next day, and another pending task, each of a type the company lists.
TEST(AgendaDemo, TwoDaysWithEachStateOfATask)
{
    // Counted in each demonstration database: five tasks, all on 10 or 11 March 2026, two of them
    // without a state. The subquery compares with the postponed row, so the pending copy must
    // share its object. No task may have a nature missing from typeagenda.
    const struct {
        const char* where;
        int count;
    } cases[] = {{"1 = 1", 5},
                 {"satisfait is null", 2},
                 {"satisfait = 'Reportée'", 1},
                 {"satisfait = 'Annulée'", 1},
                 {"satisfait = 'Trés bien réalisée'", 1},
                 {"datele not in ('2026-03-10', '2026-03-11')", 0},
                 {"satisfait is null and objet = (select objet from agenda where satisfait = 'Reportée')", 1},
                 {"nature not in (select typeagenda from typeagenda)", 0}};
    // A fresh database of each content is built for every pass.
    for (const auto content : {TestDatabase::Content::Demo, TestDatabase::Content::DemoTransport,
                               TestDatabase::Content::DemoAssurance}) {
        SCOPED_TRACE(int(content));
        TestDatabase base{content};
        for (const auto& c : cases) {
            db::Statement st(base.connection(), QStringLiteral("select count(*) from agenda where ") + c.where);
            st.open();
            ASSERT_TRUE(st.next());
            EXPECT_EQ(st.value(0).toInt(), c.count) << c.where;
        }
    }
}
