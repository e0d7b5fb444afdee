#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The select statements that searching a list writes into its dataset. Typed text is always
// quoted here, so a quote in it cannot break the statement.

// <column> LIKE '<text>%', without regard to case; "%" and "_" in the text match themselves.
QString prefixCondition(const QString& column, const QString& text);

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

// The statement of FiltrerAffichage for a label, or an empty text when the label is none of the
// screen's entries (typing then changes nothing).
QString listSearchSql(const QString& table, const QList<SearchEntry>& entries, const QString& label,
                      const QString& text);

// A picker's filter: one condition per non-empty box, joined by " and"; no condition, no where.
// orderDescColumn, when given, ends it with " Order by <column> DESC".
QString pickerFilterSql(const QString& table, const QStringList& boxColumns, const QStringList& boxTexts,
                        const QString& orderDescColumn = {});
