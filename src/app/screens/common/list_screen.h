#pragma once

#include "edit_screen.h"
#include "guarded.h"
#include "search_sql.h"

#include "db/dataset.h"
#include "db/dataset_model.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class DataGrid;
class QAction;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class QVBoxLayout;
class QPushButton;
class RowCountLabel;
class TitleSearch;

class ListScreen;

// What a main list screen is: the rest is common to all of them.
struct ListScreenDecl {
    QString className;  // "TFrmClient"
    QString caption;
    QString title;      // the label above the grid
    QString dataset;    // the shared dataset shown
    QString table;      // the table its statements read
    // The list's own statement, given to the shared dataset when the list opens; the statement the
    // dataset had comes back when the list closes. Empty: the dataset's statement as found.
    QString sql;
    QList<db::DatasetModel::Column> columns;
    QList<SearchEntry> searches;  // the search labels; none: typing has no effect
    QString defaultSearch;        // the label searched at first; empty: the first of searches
    bool upperCaseSearch = true;
    bool titleSort = true;        // a click on a column title sorts and chooses the search column
    QStringList descendingTitles; // fields whose title click sorts descending
    QHash<QString, QString> sortExpressions; // by field: what a calculated column's title sorts by
    bool documentList = false;    // opens on the last row (the most recent document)
    bool appendNew = false;       // "Ajouter" appends at the end instead of inserting
    // Another screen may change what the list shows (a payment, an import): it reads again when it
    // becomes the active window, staying on its row.
    bool reopenOnActivate = true;
    QString rowNoun = QStringLiteral("ligne"); // under the grid: "12 lignes" ("singular|plural")
    // "Modifier" and "Suprimer" re-read the list first, then act on the row that was current,
    // found again by this key column (never on whichever row the re-read leaves current).
    QString rereadKey;
    bool rereadAfterEdit = false; // and once the edit screen is closed, staying on its row
    QString deleteCaption = QStringLiteral("Suprimer");
    QString closeCaption = QStringLiteral("Fermer");
    QString deleteQuestion = ::deleteQuestion;
    std::function<QString(const db::Dataset&)> deleteQuestionOf = {}; // of the current row, instead
    EditScreenFactory editScreen;
    std::function<void(ListScreen&)> onAdd; // what "Ajouter" does; empty: the edit screen on a new row
    // What "Modifier" and the double-click do once the row is read again; empty: the edit screen on it.
    std::function<void(ListScreen&)> onModify = {};
};

// The main list screen: a child window of the main window over one table, with its search band,
// "Ajouter", "Modifier", "Suprimer", "Fermer" and the same actions on a right-click menu.
// Closing it frees it and closes its dataset.
class ListScreen : public QWidget {
    Q_OBJECT
public:
    ListScreen(ListScreenDecl decl, db::Dataset& dataset, QWidget* parent = nullptr);
    // Over the data module's shared dataset named in the declaration.
    explicit ListScreen(ListScreenDecl decl, QWidget* parent = nullptr);
    ~ListScreen() override;

    db::Dataset& dataset() const { return dataset_; }
    DataGrid* grid() const { return grid_; }
    QLineEdit* searchBox() const { return searchBox_; }
    QLabel* searchLabel() const { return searchLabel_; }
    TitleSearch* search() const { return search_; }
    RowCountLabel* rowCount() const { return rowCount_; }
    QPushButton* addRowButton() const { return add_; } // "Ajouter"
    // A screen's own action, placed before "Fermer".
    QPushButton* addButton(const QString& caption, std::function<void()> action);
    // A screen's own entry of the right-click menu, before "Fermer"; no action: shown, inert.
    QAction* addMenuEntry(const QString& text, std::function<void()> action = {});
    // A screen's own view of the current row, between the grid and the buttons.
    void addBelowGrid(QWidget* widget);

    void BtnAjouterClick();
    void BtnModifierClick();
    void BtnSupprimerClick();
    void BtnFermerClick() { close(); }
    // Re-reads the list and finds the current row again by the declaration's key; false, and the
    // user told, when another workstation deleted it.
    bool rereadCurrentRow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void reopenDataset();
    void rereadStayingOnRow();
    void activationChanged(bool active);

    ListScreenDecl decl_;
    db::Dataset& dataset_;
    QPointer<db::Dataset> sqlOwner_; // set when the list gave the dataset its own statement
    QString foundSql_;
    DataGrid* grid_;
    QLabel* searchLabel_;
    QLineEdit* searchBox_;
    TitleSearch* search_;
    QVBoxLayout* body_;
    RowCountLabel* rowCount_;
    QHBoxLayout* buttons_;
    QPushButton* add_;
    QPushButton* close_;
    QAction* menuSeparator_;
    bool watchingSubWindow_ = false;
    bool leftBehind_ = false; // another window was active since the list was last active
};

// "Visualiser BL", "Imprimer BL", "Visualiser Fact", "Imprimer Fact" on the right-click menu of a
// document list (client or purchase invoices, credit notes, quotes): delivery notes and invoices
// were once printed from there; they do nothing.
void addOldPrintEntries(ListScreen& list);
