#pragma once

#include "field_binder.h"
#include "line_grid.h"
#include "picked_row.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class DataGrid;
class DocumentForm;
class FieldKeys;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// One control of a document's header: its label and how the binder makes it.
struct DocField {
    QString label;
    std::function<QWidget*(FieldBinder&)> make;
    int span = 1;       // label-and-control columns of its box that it covers
    bool arrows = true; // false: Enter and Up stay with the control (multi-line text)
    int minimumHeight = 0;
    int maximumHeight = 0;
};

DocField textField(const QString& label, const QString& field, FieldBinder::Case letters = FieldBinder::Case::Upper);
DocField numberField(const QString& label, const QString& field);
DocField dateField(const QString& label, const QString& field);
// Shown read-only, out of the Enter and Tab order: a value the screen or the database computes.
DocField shownField(const QString& label, const QString& field);
// A copy of a value of the row picked for the document (the party's name, address, flags): shown
// read-only and skipped by Tab, as the pick writes it and typing never does.
DocField copiedField(const QString& label, const QString& field);
DocField copiedFlag(const QString& field, const QString& caption);
DocField checkField(const QString& label, const QString& field, const QString& caption,
                    const QString& checkedValue = QStringLiteral("1"), const QString& uncheckedValue = QStringLiteral("0"));
DocField choiceField(const QString& label, const QString& field, const QStringList& values, bool acceptsTyping = false);
DocField richTextField(const QString& label, const QString& field, int span = 1);
DocField pictureField(const QString& label, const QString& field);

// A titled box of fields laid out in several columns, filled row by row.
struct DocSection {
    enum class Place { AboveLines, BelowLines, BelowTotals };

    QString title;            // empty: the fields stand without a box
    int columns = 1;
    QList<DocField> fields;
    bool labelsAbove = false; // the label over its control instead of beside it
    int stretch = 0;          // share of the height left over
    Place place = Place::AboveLines;
};

// The lines of the document, read through the header's line dataset.
struct DocLines {
    db::Dataset* dataset = nullptr;
    LineGrid::Options grid;   // an empty beforeEnter saves the header before the first line
    QString headerField;      // the header's number, given to the lines' first parameter
    QString title;            // the box around the grid; empty: no box
    bool buttons = false;     // "Ajouter", "Modifier", "Suprimer" of the lines under the grid and on its menu
    std::function<QWidget*(LineGrid&)> ownButtons = {}; // instead: the screen's own row of line buttons
    QList<DocField> detail = {}; // fields of the current line under the grid, each across the form, unlabelled
    QList<LinePick> picks = {};  // codes typed in the grid, resolved when their column is left
};

// A read-only grid of a tab, over a dataset the screen opens (its own, never a shared one).
struct DocGrid {
    db::Dataset* dataset = nullptr;
    QList<db::DatasetModel::Column> columns;
    QString title = {}; // the box around the grid; empty: no box
    // Linked: the grid above it in the tab is its master; it shows the rows whose first parameter
    // is the master's current `masterField`, read again whenever the master moves.
    QString masterField = {};
    int stretch = 1;
};

// One page of the tabs under a document's header: its lines grid, read-only grids one above the
// other, and a widget beside them (a chart) that the screen makes.
struct DocTab {
    QString title;
    std::optional<DocLines> lines = {};
    QList<DocGrid> grids = {};
    std::function<QWidget*(DocumentForm&)> side = {};
};

struct DocTotal {
    QString label;
    QString field; // a header column the database keeps
};

// A code typed in a header field, resolved on Enter (known code, or a picker on what was typed);
// the chosen row is copied into the header. Nothing chosen: nothing copied, the focus stays.
struct DocPick {
    QString field; // receives the picked code
    std::function<std::optional<PickedRow>(const QString& typed, QWidget* parent)> resolve;
    QList<std::pair<QString, QString>> copy; // picked column, header column
    // Also resolved on a double-click, when the field is left with a text not yet resolved (for
    // another field or a button, except the one that cancels the screen), and before F10 validates
    // from the field.
    bool whenLeft = false;
    // The header holds no code without its particulars: nothing chosen puts back the code whose
    // particulars it holds (the stored one at first), and the field is then settled; leaving the
    // field on that code chooses nothing.
    bool keepsHeld = false;
    // Leaving the field resolves it even on the code it holds, copying its particulars afresh over
    // what was typed since; Enter then only leaves it.
    bool leavingRecopies = false;
    // What the chosen row further does to the header, after `copy`; `held` is the code it had.
    std::function<void(db::Dataset& header, const PickedRow& row, const QVariant& held)> apply = {};
    // The header is never stored without it: a document needs its client or its supplier.
    bool required = true;
};

struct DocButton {
    QString caption;
    std::function<void(DocumentForm&)> action;
    bool focus = true; // false: out of the Tab order
    QString toolTip = {};
};

// What a document screen is: the rest is common to all of them.
struct DocumentDecl {
    QString className;
    QString caption;
    QList<DocSection> sections;
    std::optional<DocLines> lines;
    QList<DocTab> tabs;          // under the lines (or the header), above the totals
    QString totalsTitle = QStringLiteral("Totaux");
    QList<DocTotal> totals;      // shown read-only, re-read after every line saved or deleted
    QList<DocPick> picks;
    QList<DocButton> prints;     // before the screen's own buttons
    QList<DocButton> buttons;    // after the screen's own buttons
    std::function<void(DocumentForm&)> rules; // connects the screen's own rules once it is built
};

// The body of every edit screen: boxes of bound fields, the lines grid, the totals and the button
// row. Enter and Up walk the fields, F10 calls validate.
class DocumentForm : public QWidget {
    Q_OBJECT
public:
    DocumentForm(db::Dataset& header, std::function<void()> validate, QWidget* parent = nullptr);
    DocumentForm(db::Dataset& header, const DocumentDecl& decl, std::function<void()> validate, QWidget* parent = nullptr);

    db::Dataset& dataset() const { return binder_.dataset(); }
    FieldBinder& binder() { return binder_; }
    LineGrid* lineGrid() const { return grids_.empty() ? nullptr : grids_.front(); }
    FieldBinder* lineBinder() const { return lineBinder_; } // the lines' detail fields
    const std::vector<LineGrid*>& lineGrids() const { return grids_; }
    QTabWidget* tabs() const { return tabs_; }
    // The read-only grids of the tabs, in the order declared.
    const std::vector<DataGrid*>& tabGrids() const { return tabGrids_; }
    // A lines grid in a tab, or none.
    LineGrid* tabLines(int tab) const;
    QWidget* total(const QString& field) const;

    int addSection(const QString& title, int columns = 1, bool labelsAbove = false, int stretch = 0);
    QWidget* addField(int section, const QString& label, QWidget* control, int span = 1, bool arrows = true);
    QWidget* addField(const QString& label, QWidget* control, bool arrows = true); // to the last box
    void addWidget(QWidget* widget, int stretch = 0); // across the form, below what is there
    LineGrid* addLines(const DocLines& lines);
    void addTabs(const QList<DocTab>& tabs);
    void addTotals(const QString& title, const QList<DocTotal>& totals);
    // At the right of the button row, in the order added; focus = false keeps it out of Tab.
    QPushButton* addButton(const QString& caption, std::function<void()> action, bool focus = true);
    QPushButton* addButton(const DocButton& button);

    void refreshTotals(); // the header as the database now has it
    // Enter on the pick's field resolves what was typed; true when a row was chosen and copied.
    void addPick(const DocPick& pick);
    bool resolvePick(const DocPick& pick);
    bool resolvePick(const QString& field); // the declared pick of this field, as leaving it would
    // The code whose particulars the header holds, for a pick that keeps it.
    QVariant held(const QString& field) const { return held_.value(field.toUpper()); }
    // Leaving a pick's field for this button resolves nothing: the button that cancels the screen.
    void leavePicksFor(QWidget* button) { unresolvingButtons_.insert(button); }
    bool resolvesNothingFor(const QWidget* widget) const
    {
        return unresolvingButtons_.contains(const_cast<QWidget*>(widget));
    }
    QLabel* labelOf(QWidget* control) const { return labels_.value(control); } // its caption beside it

signals:
    void picked(const QString& field); // a row chosen and copied into the header

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Section {
        QGridLayout* grid;
        int columns;
        bool labelsAbove;
        int row = 0;
        int column = 0;
    };
    void addSections(const DocumentDecl& decl, DocSection::Place place);
    void bindLinesToHeader(const DocLines& lines);
    LineGrid* makeLines(const DocLines& lines, QVBoxLayout* into);
    void linkToMaster(DataGrid* master, const DocGrid& detail);
    bool unresolved(QWidget* control) const; // its text is not what was last resolved
    void checkRequiredPicks() const;         // before the header is posted
    // The pick on the field that has the focus, when its text is not yet resolved.
    std::optional<DocPick> pendingPick() const;

    FieldBinder binder_;
    FieldKeys* keys_;
    QVBoxLayout* body_;
    QHBoxLayout* buttons_;
    std::vector<Section> sections_;
    std::vector<QWidget*> order_;
    std::vector<QPushButton*> buttonOrder_;
    std::vector<LineGrid*> grids_;
    QTabWidget* tabs_ = nullptr;
    std::vector<DataGrid*> tabGrids_;
    QHash<int, LineGrid*> tabLines_; // by tab
    std::vector<std::pair<QString, QWidget*>> totals_;
    std::vector<std::pair<QWidget*, DocPick>> leftPicks_;
    QHash<QString, DocPick> picks_; // by upper-case field
    QHash<QString, QVariant> held_; // by upper-case field
    FieldBinder* lineBinder_ = nullptr;
    QHash<QWidget*, QString> resolvedText_; // what each pick's field held when last resolved
    QSet<QWidget*> unresolvingButtons_;
    QHash<QWidget*, QLabel*> labels_;
    bool picking_ = false;
    bool shown_ = false;
};
