#include "row_count_label.h"

#include "db/dataset.h"
#include "db/error.h"
#include "db/sql_params.h"
#include "db/statement.h"

#include <algorithm>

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
    // The same height with or without its text: the list does not move when the count comes.
    setMinimumHeight(fontMetrics().height());
    connect(&dataset, &db::Dataset::wasReset, this, &RowCountLabel::reopened);
    connect(&dataset, &db::Dataset::rowsAboutToBeFetched, this, [this](int first, int last) {
        if (unfetched_ >= 0)
            unfetched_ = std::max(0, unfetched_ - (last - first + 1));
    });
    connect(&dataset, &db::Dataset::rowsInserted, this, &RowCountLabel::update);
    connect(&dataset, &db::Dataset::rowsRemoved, this, &RowCountLabel::update);
    connect(&dataset, &db::Dataset::stateChanged, this, &RowCountLabel::update);
    reopened();
}

// A row being added is in the list but not on the server until it is posted.
int RowCountLabel::pendingRow() const
{
    return dataset_.state() == db::Dataset::State::Insert ? 1 : 0;
}

void RowCountLabel::reopened()
{
    unfetched_ = -1;
    update();
}

void RowCountLabel::update()
{
    if (!dataset_.isOpen()) {
        clear();
        return;
    }
    int count = dataset_.rowCount() - pendingRow();
    if (dataset_.canFetchMore()) {
        if (unfetched_ < 0) {
            clear();
            countWhenDrawn();
            return;
        }
        count += unfetched_;
    }
    setText(rowCountText(std::max(0, count), noun_));
}

// The first rows are drawn before the server counts the rest: the count waits for the label's next
// paint, which comes with the list's. A label that nothing shows asks once the events pending now
// are handled. Either way the question runs from the event loop, never inside a fetch.
void RowCountLabel::countWhenDrawn()
{
    if (countDue_)
        return;
    countDue_ = true;
    QLabel::update();
    QMetaObject::invokeMethod(
        this, [this] {
            if (!isVisible())
                countUnfetched();
        },
        Qt::QueuedConnection);
}

void RowCountLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (countDue_ && !countPosted_) {
        countPosted_ = true;
        QMetaObject::invokeMethod(this, &RowCountLabel::countUnfetched, Qt::QueuedConnection);
    }
}

// The list's own statement and parameters, counted by the server; its order does not change the
// count and would only make the server sort.
void RowCountLabel::countUnfetched()
{
    if (!countDue_)
        return;
    countDue_ = false;
    countPosted_ = false;
    if (unfetched_ >= 0 || !dataset_.isOpen() || !dataset_.canFetchMore()) {
        update();
        return;
    }
    const int fetched = dataset_.rowCount() - pendingRow();
    int total = fetched;
    try {
        db::Statement st(dataset_.connection(), QStringLiteral("select count(*) from (%1) counted").arg(db::withoutOrder(dataset_.sql())));
        for (int i = 0; i < st.paramCount(); ++i)
            st.setParam(i, dataset_.param(i));
        st.open();
        if (st.next())
            total = st.value(0).toInt();
        st.closeCursor();
    } catch (const db::Error&) {
        // a statement that cannot be wrapped: what is shown
    }
    unfetched_ = std::max(0, total - fetched);
    update();
}
