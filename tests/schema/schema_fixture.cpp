/*
 * Implements the fixture's reads and writable datasets: scalar runs a statement and keeps the
 * first column of its first row, while table and rows open datasets over a whole table or a
 * filtered part of it that post back to the named table.
 */
#include "schema_fixture.h"

#include "db/statement.h"

QVariant SchemaTest::scalar(const QString& sql)
{
    db::Statement st(conn, sql);
    st.open();
    // An empty result gives a null QVariant, which number and count turn into 0.
    const QVariant value = st.next() ? st.value(0) : QVariant();
    st.closeCursor();
    return value;
}

std::unique_ptr<db::Dataset> SchemaTest::table(const QString& name, const QString& order)
{
    auto ds = std::make_unique<db::Dataset>(conn, name.toLower());
    ds->setSql(QStringLiteral("select * from %1 order by %2").arg(name, order));
    ds->setUpdateTable(name);
    ds->open();
    return ds;
}

std::unique_ptr<db::Dataset> SchemaTest::rows(const QString& name, const QString& where)
{
    auto ds = std::make_unique<db::Dataset>(conn, name.toLower());
    ds->setSql(QStringLiteral("select * from %1 where %2").arg(name, where));
    ds->setUpdateTable(name);
    ds->open();
    return ds;
}
