#pragma once

#include "data_grid.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

// The editable grid of a document's lines. Enter walks through the columns the screen names; on
// the last one the line is posted and a new one appended. Up and Down leave a line: a line whose
// key column is empty is cancelled, so an empty line never reaches the database. F10 validates
// the document. Entering the grid first saves the header (beforeEnter).
class LineGrid : public DataGrid {
    Q_OBJECT
public:
    struct Options {
        QList<db::DatasetModel::Column> columns;
        QStringList enterFields;          // in the order Enter visits them
        QString keyField;                 // the article or code of a line
        std::function<void()> beforeEnter;
        // When set, the columns Enter visits on the current line, asked at each Enter (a line's
        // kind may choose them); an empty list: Enter does nothing.
        std::function<QStringList()> enterPath = {};
        // When set, what Enter on the last column does instead of saving and starting a new line.
        std::function<void()> validateLine = {};
        bool upDiscards = false; // Up gives up the pending changes of the line instead of saving them
    };

    LineGrid(db::Dataset& lines, Options options, QWidget* parent = nullptr);

    // A column edited with a drop-down list of these values, which also accepts typed text.
    void setChoices(const QString& field, const QStringList& values);
    QStringList choicesAt(int column) const;
    // A column shown but never edited in the grid; the field itself stays writable.
    void setColumnReadOnly(const QString& field);
    bool isColumnReadOnly(int column) const { return readOnly_.contains(column); }

    void moveNext();       // Enter
    void goToField(const QString& field); // on the current line
    void leaveVertical(int delta); // Up (-1) and Down (+1)
    void leaveLine();      // cancels an empty new line, posts any other pending line
    void deleteLine();     // asks, then deletes the current line

signals:
    void validateRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int columnOf(const QString& field) const;
    bool lineIsEmpty() const;
    void goTo(int row, int column);
    Options options_;
    QHash<int, QStringList> choices_; // by column
    QSet<int> readOnly_;
    bool inside_ = false; // the focus is in the grid or one of its cell editors
};
