#pragma once

#include "edit_screen.h"
#include "picked_row.h"
#include "search_sql.h"

#include "db/dataset.h"
#include "db/dataset_model.h"

#include <QDate>
#include <QDialog>
#include <memory>
#include <optional>

class DataGrid;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class QVBoxLayout;
class QPushButton;
class SelectScreen;
class TitleSearch;

// How a select screen is called: to pick a row (choosing a row closes a modal picker with it) or
// to manage the table (choosing a row edits it).
enum class CallingMode { Pick, Manage };

using SelectAction = std::function<void(SelectScreen&)>;
using RowsEditScreenFactory = std::function<EditScreen*(db::Dataset& rows, QWidget* parent)>;

// What a select list screen is.
struct SelectScreenDecl {
    enum class Band { FilterBoxes, TitleSearch };

    QString className;  // "TfrmcamionSelect"
    QString caption;
    QString dataset;    // the data module's declaration its own dataset is made from
    QString table;
    QList<db::DatasetModel::Column> columns;
    Band band = Band::FilterBoxes;
    QStringList boxColumns;       // one to three filter boxes: code, then name, then town
    QList<SearchEntry> searches;  // the title-search band: the searchable titles
    QString orderDescColumn;      // pickers of persons and accounts: " Order by <column> DESC"
    QString keptCondition;        // kept by every filter, with the dataset's own parameters
    QString order;                // " Order by <order>" of every filter, when not descending
    QString codeColumn;           // the picked code
    QString labelColumn;          // the picked label
    bool showOk = false;
    bool actionButtons = false;   // "Ajouter", "Modifier", "Suprimer" and "Quitter" under the grid
    RowsEditScreenFactory editScreen;
    SelectAction onAdd;           // what "Ajouter" does; empty: the edit screen on a new last row
    QList<std::pair<QString, SelectAction>> extraButtons; // before "Quitter"
    QString rowNoun = QStringLiteral("ligne"); // under the grid: "12 lignes" ("singular|plural")
};

// The select list screen: shown modeless as a small reference list, or modally as a picker (pick()
// returns the chosen row, nothing when cancelled). It reads through a dataset of its own, so that
// filtering it never moves or re-queries a screen's shared dataset.
class PeriodBox;

class SelectScreen : public QDialog {
    Q_OBJECT
public:
    explicit SelectScreen(SelectScreenDecl decl, CallingMode mode = CallingMode::Pick, QWidget* parent = nullptr);
    explicit SelectScreen(SelectScreenDecl decl, QWidget* parent);
    // Over a given dataset, which the screen neither owns nor closes.
    SelectScreen(SelectScreenDecl decl, db::Dataset& dataset, QWidget* parent = nullptr,
                 CallingMode mode = CallingMode::Pick);

    db::Dataset& dataset() const { return *dataset_; }
    CallingMode mode() const { return mode_; }
    DataGrid* grid() const { return grid_; }
    QLineEdit* box(int i) const { return boxes_.value(i); }
    QLineEdit* searchBox() const { return boxes_.value(0); }
    QLabel* searchLabel() const { return searchLabel_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* addButton(const QString& caption, SelectAction action); // before "Quitter"
    void addBelowBand(QWidget* widget); // between the filter band and the grid

    // A picker that asks a period too (the per-party and per-truck reports): its box below the
    // filters, hidden until setDatesVisible(true), on today each time the picker shows.
    void addPeriodBox(const QString& duCaption, const QString& auCaption);
    PeriodBox* dateBox() const { return dateBox_; }
    void setDatesVisible(bool visible);
    QDate du() const;
    QDate au() const;

    std::optional<PickedRow> pick(); // shows it modally
    const std::optional<PickedRow>& picked() const { return picked_; }

    void FiltrerAffichage();
    void choose();
    void BtnAjouterClick();
    void BtnModifierClick();
    void BtnSupprimerClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SelectScreen(SelectScreenDecl decl, std::unique_ptr<db::Dataset> own, db::Dataset* given, QWidget* parent,
                 CallingMode mode);
    EditScreenFactory editScreen();

    SelectScreenDecl decl_;
    std::unique_ptr<db::Dataset> own_;
    db::Dataset* dataset_;
    CallingMode mode_;
    QList<QLineEdit*> boxes_;
    QLabel* searchLabel_ = nullptr;
    TitleSearch* search_ = nullptr;
    QVBoxLayout* body_;
    DataGrid* grid_;
    QHBoxLayout* buttons_;
    QPushButton* ok_;
    QPushButton* quit_ = nullptr;
    std::optional<PickedRow> picked_;
    PeriodBox* dateBox_ = nullptr;
    bool opened_ = false;
};
