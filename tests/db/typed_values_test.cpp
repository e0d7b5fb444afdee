// What a field accepts: numbers in range and finite, two-digit years in this century, texts no
// longer than the column counted in characters, dates the server can store; and long texts as
// parameters. Over a real embedded database.
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/row_codec.h"
#include "db/statement.h"
#include "test_database.h"

#include <gtest/gtest.h>

using db::Dataset;

namespace {

// Runs the action and returns the message of the db::Error it throws, or an empty string when it
// throws none. Any other exception passes through, so an empty result means the action succeeded.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

// Members are built in declaration order: base first, then conn bound to base's connection, then
// clients on conn. Reordering them would bind a reference before its database exists. gtest builds
// a new fixture for each test, so each test starts from a fresh database.
struct TypedValuesTest : ::testing::Test {
    TestDatabase base;
    db::Connection& conn = base.connection();
    Dataset clients{conn, "clients"};

    void SetUp() override
    {
        // Row 1 starts with known values: jourcredit 30, remise 5, identite AVANT and no
        // datereport. The refusal test checks that these are still there at its end.
        base.exec("insert into client (client, identite, jourcredit, remise) values (1, 'AVANT', 30, 5)");
        clients.setSql("select * from client order by client");
        clients.setUpdateTable("CLIENT");
        clients.open();
    }
    // Reads through a separate Statement, so it sees what reached the database rather than what
    // sits in the dataset's buffer. It returns a null QVariant when row 1 is missing. The column
    // name is pasted into the SQL text, so only literal names belong here.
    QVariant stored(const char* column)
    {
        db::Statement st(conn, QStringLiteral("select %1 from client where client = 1").arg(column));
        st.open();
        return st.next() ? st.value(0) : QVariant();
    }
};

// Eighty of these count as 80 characters but take 160 UTF-16 units, so a length measured in units
// would wrongly refuse emoji.repeated(80).
const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units

} // namespace

TEST_F(TypedValuesTest, WrongValuesAreRefusedNamingTheFieldAndNothingIsStored)
{
    struct Case {
        const char* field;
        QVariant value;
    };
    // Each value must be refused. There are integers past the int32 range (99999999999, 2^40,
    // -3e9), a letter O in place of a zero, NaN and infinities as text or double, invalid dates,
    // year 10000, February 31, and names of 81 characters counted either as plain letters, with an
    // accented letter, or as emoji.
    const Case cases[] = {
        {"JOURCREDIT", "99999999999"},
        {"JOURCREDIT", qlonglong(1) << 40},
        {"JOURCREDIT", -3e9},
        {"JOURCREDIT", "3O"},
        {"JOURCREDIT", "nan"},
        {"JOURCREDIT", std::nan("")},
        {"JOURCREDIT", HUGE_VAL},
        {"REMISE", "nan"},
        {"REMISE", "inf"},
        {"REMISE", "-inf"},
        {"REMISE", "abc"},
        {"REMISE", std::numeric_limits<double>::infinity()},
        {"DATEREPORT", QDate()},
        {"DATEREPORT", QDateTime()},
        {"DATEREPORT", QDate(10000, 1, 1)},
        {"DATEREPORT", "31/02/2025"},
        {"IDENTITE", QString(81, u'A')},
        {"IDENTITE", QString(80, u'A') + u'é'},
        {"IDENTITE", emoji.repeated(81)},
    };
    // post() is still called after each refusal, so a refused value left in the buffer would be
    // written and caught by the checks below.
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1 <- %2").arg(c.field, c.value.toString());
        clients.edit();
        const QString message = errorOf([&] { clients.setValue(c.field, c.value); });
        EXPECT_TRUE(message.contains(c.field)) << what.toStdString() << ": " << message.toStdString();
        clients.post();
    }
    EXPECT_EQ(stored("jourcredit").toInt(), 30);
    EXPECT_DOUBLE_EQ(stored("remise").toDouble(), 5.0);
    EXPECT_EQ(stored("identite").toString(), "AVANT");
    EXPECT_TRUE(stored("datereport").isNull());
}

TEST_F(TypedValuesTest, RightValuesAreStoredAsTyped)
{
    struct Case {
        const char* field;
        QVariant value;
        QVariant expected; // read back from the database
    };
    // Cases cover the int32 extremes, inner and outer blanks in " 1 000 " giving 1000, and a
    // decimal comma. Two-digit years land in this century (25 to 2025, 99 to 2099), while a
    // four-digit 1925 is kept. The int(-2147483647 - 1) form yields int's minimum without a
    // literal too big for int.
    const Case cases[] = {
        {"JOURCREDIT", "2147483647", 2147483647},
        {"JOURCREDIT", "-2147483648", int(-2147483647 - 1)},
        {"JOURCREDIT", " 1 000 ", 1000},
        {"REMISE", "12,5", 12.5},
        {"DATEREPORT", "01/01/25", QDate(2025, 1, 1)},
        {"DATEREPORT", "31/12/99", QDate(2099, 12, 31)},
        {"DATEREPORT", "15/03/1925", QDate(1925, 3, 15)},
        {"IDENTITE", emoji.repeated(80), emoji.repeated(80)},
        {"IDENTITE", QString(80, u'é'), QString(80, u'é')},
        {"IDENTITE", QString(78, u'A') + QStringLiteral("     "), QString(78, u'A') + QStringLiteral("  ")}, // blanks past the end carry nothing
    };
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1 <- %2").arg(c.field, c.value.toString());
        clients.edit();
        const QString message = errorOf([&] { clients.setValue(c.field, c.value); });
        EXPECT_TRUE(message.isEmpty()) << what.toStdString() << ": " << message.toStdString();
        clients.post();
        // Dates may come back as date-times, so only their date part is compared.
        QVariant back = stored(c.field);
        if (c.expected.typeId() == QMetaType::QDate)
            back = back.toDateTime().date();
        // The comparison is made as text, so an int read back as a long long or a double still
        // matches by its value.
        EXPECT_EQ(back.toString().toStdString(), c.expected.toString().toStdString()) << what.toStdString();
    }
}

TEST_F(TypedValuesTest, AnInvalidDateNeverReachesTheEncoder)
{
    int date = 0;
    unsigned time = 0;
    // Both an invalid date-time and year -5 must throw rather than be encoded into the date and
    // time outputs.
    EXPECT_FALSE(errorOf([&] { db::toStamp(QDateTime(), date, time); }).isEmpty());
    EXPECT_FALSE(errorOf([&] { db::toStamp(QDateTime(QDate(-5, 1, 1), QTime(0, 0)), date, time); }).isEmpty());

    // Covers a null QDate and a date-time whose date is null though its time is valid. Binding
    // either must fail at open() with the "Date invalide" message.
    for (const QVariant& day : {QVariant(QDate()), QVariant(QDateTime(QDate(), QTime(1, 0)))}) {
        db::Statement wrong(conn, "select count(*) from client where datereport = :jour");
        wrong.setParam("jour", day);
        EXPECT_TRUE(errorOf([&] { wrong.open(); }).contains("Date invalide"));
    }
}

TEST_F(TypedValuesTest, ALongTextParameterArrivesWholeOrIsRefused)
{
    // 70,000 bytes: a 16-bit length would have made it 4,464 bytes, or empty at 65,536.
    const QString longText = QString(35000, u'é');
    db::Statement intoText(conn, "update client set identite = :t where client = 1");
    intoText.setParam("t", longText);
    // The 70,000-byte text is refused outright for the text column. The check on the next line
    // shows row 1 keeps AVANT, not a cut-down text.
    EXPECT_TRUE(errorOf([&] { intoText.execute(); }).contains("trop long"));
    EXPECT_EQ(stored("identite").toString(), "AVANT");

    db::Statement intoBlob(conn, "update agenda set objet = :t where numero = 1");
    // The agenda row is inserted after the statement is built but before it runs, so the update
    // finds row 1.
    base.exec("insert into agenda (numero, heure) values (1, 9)");
    intoBlob.setParam("t", longText);
    // Into the blob column objet the same text must arrive whole, which the read-back below
    // compares character for character.
    intoBlob.execute();
    db::Statement back(conn, "select objet from agenda where numero = 1");
    back.open();
    ASSERT_TRUE(back.next());
    EXPECT_EQ(back.value(0).toString(), longText);

    // Texts up to what a parameter carries arrive whole.
    db::Statement compare(conn, "select char_length(cast(:t as varchar(8000) character set utf8)) from rdb$database");
    compare.setParam("t", QString(8000, u'é')); // 16,000 bytes
    compare.open();
    ASSERT_TRUE(compare.next());
    EXPECT_EQ(compare.value(0).toInt(), 8000);
}
