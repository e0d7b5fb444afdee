#pragma once

#include <QLabel>

namespace db {
class Dataset;
}

// "12 clients" under a list: the rows its statement selects, kept up to date as the list is
// filtered, added to or deleted from.
class RowCountLabel : public QLabel {
    Q_OBJECT
public:
    // noun: "client", or "singular|plural" when the plural is not the singular with an s.
    RowCountLabel(db::Dataset& dataset, const QString& noun, QWidget* parent = nullptr);
    void update();

private:
    db::Dataset& dataset_;
    QString noun_;
};

// "0 client", "1 client", "12 clients".
QString rowCountText(int count, const QString& noun);
