#pragma once

#include <QLabel>

namespace db {
class Dataset;
}

// "12 clients" under a list: the rows its statement selects, kept up to date as the list is
// filtered, added to or deleted from. Rows not fetched yet are counted by the server once per
// opening of the list, after its first rows are shown; the rows fetched, added and deleted since
// are followed without asking it again.
class RowCountLabel : public QLabel {
    Q_OBJECT
public:
    // noun: "client", or "singular|plural" when the plural is not the singular with an s.
    RowCountLabel(db::Dataset& dataset, const QString& noun, QWidget* parent = nullptr);
    void update();

private:
    void reopened();
    void countUnfetched();
    int pendingRow() const;

    db::Dataset& dataset_;
    QString noun_;
    int unfetched_ = -1; // rows the server holds beyond those fetched, -1 until counted
    bool countDue_ = false;
};

// "0 client", "1 client", "12 clients".
QString rowCountText(int count, const QString& noun);
