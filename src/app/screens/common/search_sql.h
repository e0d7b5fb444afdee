#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace db {
class Dataset;
}

// The select statements that searching a list writes into its dataset. Typed text never enters
// the statement: it is bound as a parameter, so neither a quote nor its length can break it.

// A select and the values of its search parameters (":S1", ":S2" ... or names of the caller's).
struct SearchStatement {
    QString sql;
    QList<std::pair<QString, QString>> params; // name, value
    bool isEmpty() const { return sql.isEmpty(); }
    // Gives the dataset the statement and its parameters (other parameters keep their values).
    void applyTo(db::Dataset& dataset) const;
};

// "<column> starts with :<param>", without regard to case or accents ("societe" finds "SOCIÉTÉ");
// any column, numbers and dates included, is compared as its text.
QString prefixCondition(const QString& column, const QString& param);
// The value of that parameter for a typed text: "%" and "_" in it match themselves.
QString prefixPattern(const QString& text);

// The most a search box takes: far beyond any code or name searched, and the statement stays within
// the server's limits whatever is pasted.
inline constexpr int searchTextLimit = 100;

// One search label of a main list: the title shown in the label, the column it searches and the
// order it sorts by (one or two columns, already with their DESC).
struct SearchEntry {
    SearchEntry(QString label_, QString column_, QString order_ = {})
        : label(std::move(label_)), column(std::move(column_)), order(std::move(order_))
    {
    }
    QString label;
    QString column;
    QString order; // empty: "<column> DESC"
};

// select * from <table> Order by <field>   (a column title was clicked)
QString titleSortSql(const QString& table, const QString& field, bool descending = false);

// The statement of FiltrerAffichage for a label, or an empty one when the label is none of the
// screen's entries (typing then changes nothing).
SearchStatement listSearchSql(const QString& table, const QList<SearchEntry>& entries, const QString& label,
                              const QString& text);

// A picker's filter: one condition per non-empty box, joined by " and"; no condition, no where.
// orderDescColumn, when given, ends it with " Order by <column> DESC".
// `kept`, when given, is a condition every filter keeps (a picker limited to one truck's rows), and
// `order` the columns sorted ascending when no descending column is named.
SearchStatement pickerFilterSql(const QString& table, const QStringList& boxColumns, const QStringList& boxTexts,
                                const QString& orderDescColumn = {}, const QString& kept = {},
                                const QString& order = {});
