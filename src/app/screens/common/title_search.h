#pragma once

#include "search_sql.h"

#include <QHash>
#include <QObject>
#include <QStringList>

class DataGrid;
class QLabel;
class QLineEdit;

// The search band of a main list: it opens on its default search column, label shown, so typing
// filters at once (FiltrerAffichage); a click on a column title sorts by that column and makes it
// the search column. The statement written stays in the
// dataset for the next screen that opens it.
class TitleSearch : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString table;
        QList<SearchEntry> entries;
        bool upperCase = true;
        QStringList descendingTitles; // fields whose title click sorts descending
        bool titleSort = true;
        QHash<QString, QString> sortExpressions; // by field: what a calculated column sorts by
        QString defaultLabel; // the entry searched before any title click; empty: the first
    };

    TitleSearch(DataGrid* grid, QLabel* label, QLineEdit* box, Options options, QObject* parent = nullptr);

    void titleClick(int column);
    void FiltrerAffichage();

private:
    void showSearchColumn(const QString& label);

    DataGrid* grid_;
    QLabel* label_;
    QLineEdit* box_;
    Options options_;
};
