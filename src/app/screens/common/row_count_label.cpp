#include "row_count_label.h"

#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"

#include <algorithm>

namespace {

// Rows not fetched yet are counted by the server, with the list's own statement and parameters.
int countRows(db::Dataset& dataset)
{
    if (!dataset.canFetchMore())
        return dataset.rowCount();
    try {
        db::Statement st(dataset.connection(), QStringLiteral("select count(*) from (%1) counted").arg(dataset.sql()));
        for (int i = 0; i < st.paramCount(); ++i)
            st.setParam(i, dataset.param(i));
        st.open();
        const int n = st.next() ? st.value(0).toInt() : dataset.rowCount();
        st.closeCursor();
        return n;
    } catch (const db::Error&) {
        return dataset.rowCount(); // a statement that cannot be wrapped: what is shown
    }
}

} // namespace

QString rowCountText(int count, const QString& noun)
{
    const qsizetype bar = noun.indexOf(u'|');
    const QString one = bar < 0 ? noun : noun.left(bar);
    const QString many = bar < 0 ? noun + u's' : noun.mid(bar + 1);
    return QStringLiteral("%1 %2").arg(count).arg(count > 1 ? many : one);
}

RowCountLabel::RowCountLabel(db::Dataset& dataset, const QString& noun, QWidget* parent)
    : QLabel(parent), dataset_(dataset), noun_(noun)
{
    setObjectName(QStringLiteral("rowCount"));
    connect(&dataset, &db::Dataset::wasReset, this, &RowCountLabel::update);
    connect(&dataset, &db::Dataset::rowsInserted, this, &RowCountLabel::update);
    connect(&dataset, &db::Dataset::rowsRemoved, this, &RowCountLabel::update);
    connect(&dataset, &db::Dataset::stateChanged, this, &RowCountLabel::update);
    update();
}

void RowCountLabel::update()
{
    if (!dataset_.isOpen()) {
        clear();
        return;
    }
    // A row being added is not counted until it is posted (the server does not know it yet).
    const int pending = dataset_.state() == db::Dataset::State::Insert && !dataset_.canFetchMore() ? 1 : 0;
    setText(rowCountText(std::max(0, countRows(dataset_) - pending), noun_));
}
