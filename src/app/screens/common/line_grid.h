#pragma once

#include "data_grid.h"
#include "picked_row.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

// A code typed in a column of a line, resolved when the column is left (for another column of
// the line, or by leaving the line): the row found or picked is copied into the line. The lines'
// twin of a header's DocPick.
struct LinePick {
    QString field; // the code column; receives the picked code
    // The known row, else a picker opened on what was typed; nothing when it was cancelled.
    std::function<std::optional<PickedRow>(const QString& typed, QWidget* parent)> resolve;
    QList<std::pair<QString, QString>> copy = {}; // picked column, line column
    // Resolved only when the code differs from the one the line was stored with (or last received):
    // what the user typed over the copied columns survives leaving the column again.
    bool onlyWhenChanged = true;
    bool whenEmpty = false; // an empty code is resolved too (the picker opens); else left alone
    // What the chosen row further does to the line, after `copy` (values computed from it).
    std::function<void(db::Dataset& line, const PickedRow& row)> apply = {};
};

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
    // A list whose entries are shown by their text and stored as their key ({"P", "P:Programme"}):
    // an entry's text or its key typed in any case stores the key; another text is kept as typed.
    void setKeyedChoices(const QString& field, const QList<std::pair<QString, QString>>& entries);
    QString storedChoice(int column, const QString& text) const; // what the cell's text stores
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
    // Leaving the pick's column resolves what was typed there. Nothing chosen puts back the code
    // the line held.
    void addPick(const LinePick& pick);
    bool resolvePick(const QString& field); // as leaving the column would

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
    bool resolvePickAt(int column); // false: the line keeps no code it could not resolve
    Options options_;
    std::function<bool(const QString&)> enterAction_;
    std::function<bool()> lineCheck_;
    QHash<int, QStringList> choices_; // by column
    QHash<int, QList<std::pair<QString, QString>>> keyedChoices_; // by column
    QSet<int> readOnly_;
    QHash<int, LinePick> picks_;       // by column
    QHash<int, QVariant> pickApplied_; // by column: the code the line holds the particulars of
    bool picking_ = false;
    bool inside_ = false; // the focus is in the grid or one of its cell editors
    std::pair<int, double> negativeAgreed_ = {-1, 0}; // the row and quantity the user let through
};
