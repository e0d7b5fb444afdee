/*
 * Drives a list's search band: the label's text names the current search entry and the box's text
 * gives its prefix, and each edit rebuilds the dataset's statement through listSearchSql. A title
 * click rewrites the statement to sort by that column and puts the column's title in the label.
 * The label therefore decides which entry, if any, the next typing searches.
 */
#include "title_search.h"

#include "data_grid.h"
#include "db/dataset.h"
#include "guarded.h"

#include <QLabel>
#include <QLineEdit>

TitleSearch::TitleSearch(DataGrid* grid, QLabel* label, QLineEdit* box, Options options, QObject* parent)
    : QObject(parent), grid_(grid), label_(label), box_(box), options_(std::move(options))
{
    label_->clear();
    box_->setMaxLength(searchTextLimit);
    if (!options_.entries.isEmpty())
        showSearchColumn(options_.defaultLabel.isEmpty() ? options_.entries.first().label : options_.defaultLabel);
    if (options_.titleSort)
        connect(grid_, &DataGrid::titleClicked, this, &TitleSearch::titleClick);
    connect(box_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (options_.upperCase && typed != typed.toUpper()) {
            const int cursor = box_->cursorPosition();
            box_->setText(typed.toUpper());
            box_->setCursorPosition(cursor);
        }
        FiltrerAffichage();
        box_->setFocus();
    });
}

void TitleSearch::showSearchColumn(const QString& label)
{
    label_->setText(label);
    const QList<db::DatasetModel::Column>& columns = grid_->datasetModel()->columns();
    for (const SearchEntry& e : options_.entries)
        if (e.label == label)
            for (int i = 0; i < columns.size(); ++i)
                if (columns[i].field.compare(e.column, Qt::CaseInsensitive) == 0)
                    grid_->setHighlightedColumn(i);
}

void TitleSearch::titleClick(int column)
{
    const QList<db::DatasetModel::Column>& columns = grid_->datasetModel()->columns();
    if (column < 0 || column >= columns.size())
        return;
    const db::DatasetModel::Column& c = columns[column];
    grid_->setHighlightedColumn(column);
    db::Dataset& ds = grid_->dataset();
    guarded([&] {
        ds.close();
        // A field that has a sort expression sorts by that expression; any other field sorts by
        // itself. Fields listed in descendingTitles, compared without case, sort descending.
        ds.setSql(titleSortSql(options_.table, options_.sortExpressions.value(c.field, c.field),
                               options_.descendingTitles.contains(c.field, Qt::CaseInsensitive)));
        // After a title click the label shows the column's title, so typing filters only when that
        // title is also an entry's label.
        label_->setText(c.title);
        ds.open();
    });
}

void TitleSearch::FiltrerAffichage()
{
    const SearchStatement st = listSearchSql(options_.table, options_.entries, label_->text(), box_->text());
    // An unknown label leaves the dataset, its statement and its position untouched.
    if (st.isEmpty())
        return;
    db::Dataset& ds = grid_->dataset();
    guarded([&] {
        ds.close();
        st.applyTo(ds);
        ds.open();
        // After reopening, the cursor goes to the first matching row.
        ds.first();
    });
}
