#pragma once

#include "data_grid.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

// The editable grid of a document's lines. Enter walks through the columns the screen names; on
// the last one the line is posted and a new one appended, unless its key column is empty. Up and Down leave a line: a line whose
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
        // A line with a price is never stored at a quantity of zero, and a negative quantity is
        // stored once the user agrees.
        QString quantityField = {};
        QString priceField = {};
    };

    LineGrid(db::Dataset& lines, Options options, QWidget* parent = nullptr);

    // A column edited with a drop-down list of these values, which also accepts typed text.
    void setChoices(const QString& field, const QStringList& values);
    QStringList choicesAt(int column) const;
    // A column shown but never edited in the grid; the field itself stays writable.
    void setColumnReadOnly(const QString& field);
    bool isColumnReadOnly(int column) const { return readOnly_.contains(column); }

    // The screen's own Enter on a column: true when it has dealt with the key.
    void setEnterAction(std::function<bool(const QString& field)> action) { enterAction_ = std::move(action); }
    // The screen's check of a line before leaving it stores it (Up, Down, Enter on the last
    // column, validating the document); it may correct the line or empty its key column, and
    // false keeps the line where it is.
    void setLineCheck(std::function<bool()> check) { lineCheck_ = std::move(check); }

    void moveNext();       // Enter
    void goToField(const QString& field); // on the current line
    void leaveVertical(int delta); // Up (-1) and Down (+1)
    void leaveLine();      // cancels an empty new line, posts any other pending line
    // A line begun or changed and not yet saved: a new line with its key column, or a line whose
    // fields differ from what is stored.
    bool hasPendingLine() const;
    void addLine();        // "Ajouter": a new line after the last, on its first column
    void modifyLine();     // "Modifier": the current line in edit
    void deleteLine();     // asks, then deletes the current line
    // "Ajouter", "Modifier" and "Suprimer" of the lines, as buttons in a row and on the grid's menu.
    QWidget* lineButtons();

signals:
    void validateRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int columnOf(const QString& field) const;
    bool lineIsEmpty() const;
    bool lineChecked(); // the screen's check of a pending line that is not empty
    void checkQuantity(); // before a line is posted
    void goTo(int row, int column);
    Options options_;
    std::function<bool(const QString&)> enterAction_;
    std::function<bool()> lineCheck_;
    QHash<int, QStringList> choices_; // by column
    QSet<int> readOnly_;
    bool inside_ = false; // the focus is in the grid or one of its cell editors
    std::pair<int, double> negativeAgreed_ = {-1, 0}; // the row and quantity the user let through
};
