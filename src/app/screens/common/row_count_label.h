#pragma once

#include <QLabel>

namespace db {
class Dataset;
}

// "12 clients" under a list: the rows its statement selects, kept up to date as the list is
// filtered, added to or deleted from. Rows not fetched yet are counted by the server once per
// opening of the list, once the list has been drawn (at once when the label is not shown), never
// in the middle of a fetch; the rows fetched, added and deleted since are followed without asking
// it again.
class RowCountLabel : public QLabel {
    Q_OBJECT
public:
    // noun: "client", or "singular|plural" when the plural is not the singular with an s.
    RowCountLabel(db::Dataset& dataset, const QString& noun, QWidget* parent = nullptr);
    void update();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void reopened();
    void countWhenDrawn();
    void countUnfetched();
    int pendingRow() const;

    db::Dataset& dataset_;
    QString noun_;
    int unfetched_ = -1; // rows the server holds beyond those fetched, -1 until counted
    bool countDue_ = false;    // the server is to be asked once the list is drawn
    bool countPosted_ = false; // and the question waits in the event queue
};

// "0 client", "1 client", "12 clients".
QString rowCountText(int count, const QString& noun);
