/*
 * Builds the body of a document edit screen from a declaration or from direct calls: bound header
 * fields in gridded boxes, lines grids tied to the header's number, tabs of read-only grids,
 * read-only totals and a button row. The factory functions wrap each field kind in a DocField
 * whose make lambda asks a FieldBinder for the bound control; the form calls it while laying out
 * sections. Every focusable piece is appended to order_, which becomes the Tab chain on first
 * show, and FieldKeys handles Enter, Up and F10 on watched controls. Picks resolve a typed code
 * into header values through pick.resolve; resolvedText_ and held_ record what was last settled,
 * so leaving a field unchanged resolves nothing. checkRequiredPicks runs before every header post.
 */
#include "document_form.h"

#include "data_grid.h"
#include "db/dataset.h"
#include "db/error.h"
#include "error_report.h"
#include "focus_chain.h"
#include "guarded.h"
#include "picture_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

DocField textField(const QString& label, const QString& field, FieldBinder::Case letters)
{
    // Label, field and case are captured by value, so the DocField can sit in a declaration and be
    // built later against whichever binder the form passes.
    return {label, [=](FieldBinder& b) { return b.text(field, letters); }};
}

DocField numberField(const QString& label, const QString& field)
{
    return {label, [=](FieldBinder& b) { return b.number(field); }};
}

DocField shownField(const QString& label, const QString& field)
{
    return {label, [=](FieldBinder& b) {
                QLineEdit* edit = b.display(field);
                // NoFocus keeps the value out of the Enter and Tab walk, and showEvent skips it
                // when choosing the first field to focus.
                edit->setFocusPolicy(Qt::NoFocus);
                return edit;
            }};
}

DocField copiedField(const QString& label, const QString& field)
{
    return {label, [=](FieldBinder& b) {
                // The binding is an editable one made read-only, so the value a pick writes to the
                // dataset shows once the binder reloads.
                QLineEdit* edit = b.text(field);
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::NoFocus);
                return edit;
            }};
}

DocField copiedFlag(const QString& field, const QString& caption)
{
    return {QString(), [=](FieldBinder& b) {
                QCheckBox* box = b.check(field, caption);
                // Disabled, so only the pick's copy into the header can change the flag.
                box->setEnabled(false);
                return box;
            }};
}

DocField dateField(const QString& label, const QString& field)
{
    return {label, [=](FieldBinder& b) { return b.date(field); }};
}

DocField checkField(const QString& label, const QString& field, const QString& caption, const QString& checkedValue,
                    const QString& uncheckedValue)
{
    return {label, [=](FieldBinder& b) { return b.check(field, caption, checkedValue, uncheckedValue); }};
}

DocField choiceField(const QString& label, const QString& field, const QStringList& values, bool acceptsTyping)
{
    return {label, [=](FieldBinder& b) { return b.choice(field, values, acceptsTyping); }};
}

DocField richTextField(const QString& label, const QString& field, int span)
{
    // arrows is false, so Enter and Up stay inside the rich text instead of moving to another
    // field.
    return {label, [=](FieldBinder& b) { return b.richText(field); }, span, false};
}

DocField pictureField(const QString& label, const QString& field)
{
    return {label, [=](FieldBinder& b) { return b.picture(field); }};
}

DocumentForm::DocumentForm(db::Dataset& header, std::function<void()> validate, QWidget* parent)
    : QWidget(parent), binder_(header, this), keys_(new FieldKeys(this, [this, validate = std::move(validate)] {
          // F10 on a code just typed: its row first, as Enter would; nothing chosen, nothing validated.
          if (const std::optional<DocPick> pick = pendingPick(); pick && !resolvePick(*pick))
              return;
          // With no validate function, F10 only settles a pending pick.
          if (validate)
              validate();
      }))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    body_ = new QVBoxLayout;
    outer->addLayout(body_, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    outer->addLayout(buttons_);
    // The handler stays on the header dataset; the QPointer makes it do nothing once the form is
    // destroyed.
    header.addHandler(db::Dataset::Event::BeforePost, [form = QPointer<DocumentForm>(this)](db::Dataset&) {
        if (form)
            form->checkRequiredPicks();
    });
}

void DocumentForm::checkRequiredPicks() const
{
    const db::Dataset& header = dataset();
    for (const DocPick& pick : picks_) {
        // Only the first required pick whose header value is blank after trimming is reported.
        // picks_ is a QHash, so which of several blank picks comes first follows hash order, not
        // declaration order.
        if (!pick.required || !header.value(pick.field).toString().trimmed().isEmpty())
            continue;
        QWidget* control = binder_.control(pick.field);
        // The focus moves before the throw, so the user lands on the missing field when the
        // message appears.
        if (control)
            control->setFocus(Qt::OtherFocusReason);
        throw db::Error(db::ErrorKind::Required, db::messageFor(db::ErrorKind::Required, binder_.label(pick.field)));
    }
}

DocumentForm::DocumentForm(db::Dataset& header, const DocumentDecl& decl, std::function<void()> validate,
                           QWidget* parent)
    : DocumentForm(header, std::move(validate), parent)
{
    setObjectName(decl.className + QStringLiteral("Form"));
    // The order of these calls is the vertical order on screen: sections above the lines, lines,
    // tabs, sections below the lines, totals, then sections below the totals.
    addSections(decl, DocSection::Place::AboveLines);
    if (decl.lines)
        addLines(*decl.lines);
    if (!decl.tabs.isEmpty())
        addTabs(decl.tabs);
    addSections(decl, DocSection::Place::BelowLines);
    if (!decl.totals.isEmpty())
        addTotals(decl.totalsTitle, decl.totals);
    addSections(decl, DocSection::Place::BelowTotals);
    // Picks come after every section so that binder_.control finds their controls; addPick
    // silently drops a pick whose field has no control.
    for (const DocPick& pick : decl.picks)
        addPick(pick);
    for (const DocButton& b : decl.prints)
        addButton(b);
    // The screen's rules run last, when every control, grid and button already exists.
    if (decl.rules)
        decl.rules(*this);
}

void DocumentForm::addSections(const DocumentDecl& decl, DocSection::Place place)
{
    for (const DocSection& s : decl.sections) {
        if (s.place != place)
            continue;
        const int box = addSection(s.title, s.columns, s.labelsAbove, s.stretch);
        for (const DocField& f : s.fields) {
            QWidget* control = addField(box, f.label, f.make(binder_), f.span, f.arrows);
            if (f.minimumHeight > 0)
                control->setMinimumHeight(f.minimumHeight);
            if (f.maximumHeight > 0)
                control->setMaximumHeight(f.maximumHeight);
        }
    }
}

int DocumentForm::addSection(const QString& title, int columns, bool labelsAbove, int stretch)
{
    // An untitled section is a plain widget with zero margins, so its fields line up with the
    // form's edges.
    QWidget* box = title.isEmpty() ? new QWidget : new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    if (title.isEmpty())
        grid->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(box, stretch);
    // Columns are kept at 1 or more, which std::clamp in addField needs as its upper bound.
    sections_.push_back({grid, std::max(columns, 1), labelsAbove});
    return int(sections_.size()) - 1;
}

QWidget* DocumentForm::addField(int section, const QString& label, QWidget* control, int span, bool arrows)
{
    // The label is recorded only when the binder holds this very control under its object name; a
    // control made elsewhere keeps its binder label.
    if (binder_.control(control->objectName()) == control)
        binder_.setLabel(control->objectName(), label); // messages name the field as the screen does
    Section& s = sections_.at(size_t(section));
    span = std::clamp(span, 1, s.columns);
    // Wrapping example: in a 3-column box at column 2, a field spanning 2 gives 4 > 3, so it
    // starts a new row at column 0. With labels above, each row of fields uses two grid rows,
    // hence the step of 2.
    if (s.column + span > s.columns) {
        s.column = 0;
        s.row += s.labelsAbove ? 2 : 1;
    }
    auto* caption = new QLabel(label);
    labels_.insert(control, caption);
    if (s.labelsAbove) {
        s.grid->addWidget(caption, s.row, s.column, 1, span);
        s.grid->addWidget(control, s.row + 1, s.column, 1, span);
        s.grid->setRowStretch(s.row + 1, 1);
    } else {
        // Beside their labels, each logical column takes two grid columns. Example: column 1 with
        // span 2 puts the label at grid column 2 and the control at grid column 3, spanning 3 grid
        // columns, which covers the next column's label slot.
        s.grid->addWidget(caption, s.row, s.column * 2);
        s.grid->addWidget(control, s.row, s.column * 2 + 1, 1, span * 2 - 1);
        s.grid->setColumnStretch(s.column * 2 + 1, 1);
    }
    s.column += span;
    // Messages about the field name it by its caption.
    const QString field = binder_.fieldOf(control);
    if (!field.isEmpty())
        dataset().setFieldLabel(field, QString(label).remove(u':').trimmed());
    keys_->watch(control, arrows);
    // order_ becomes the Tab chain in showEvent, in the order fields were added.
    order_.push_back(control);
    return control;
}

QWidget* DocumentForm::addField(const QString& label, QWidget* control, bool arrows)
{
    // A form with no section yet gets an untitled one-column box.
    if (sections_.empty())
        addSection(QString());
    return addField(int(sections_.size()) - 1, label, control, 1, arrows);
}

void DocumentForm::addWidget(QWidget* widget, int stretch)
{
    body_->addWidget(widget, stretch);
    order_.push_back(widget);
}

LineGrid* DocumentForm::addLines(const DocLines& lines)
{
    return makeLines(lines, body_);
}

LineGrid* DocumentForm::makeLines(const DocLines& lines, QVBoxLayout* into)
{
    LineGrid::Options options = lines.grid;
    // The default beforeEnter posts the header only while it is open and being edited; otherwise
    // entering a line does nothing to the header.
    if (!options.beforeEnter)
        options.beforeEnter = [this] {
            if (dataset().isOpen() && dataset().isEditing())
                dataset().post();
        };
    auto* grid = new LineGrid(*lines.dataset, options);
    // Built-in line buttons win over ownButtons; with neither there is no button row.
    QWidget* buttons = lines.buttons ? grid->lineButtons() : lines.ownButtons ? lines.ownButtons(*grid) : nullptr;
    // Without a title, the grid and its buttons join order_ separately. With a title, only the
    // grid joins order_, and the buttons sit inside the box.
    if (lines.title.isEmpty()) {
        into->addWidget(grid, 1);
        order_.push_back(grid);
        if (buttons) {
            into->addWidget(buttons);
            order_.push_back(buttons);
        }
    } else {
        auto* box = new QGroupBox(lines.title);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(grid);
        if (buttons)
            layout->addWidget(buttons);
        into->addWidget(box, 1);
        order_.push_back(grid);
    }
    if (!lines.detail.isEmpty()) {
        // A second binder over the lines dataset; if several grids have detail fields,
        // lineBinder() returns the one made last.
        lineBinder_ = new FieldBinder(*lines.dataset, this);
        for (const DocField& f : lines.detail) {
            QWidget* control = f.make(*lineBinder_);
            if (f.minimumHeight > 0)
                control->setMinimumHeight(f.minimumHeight);
            if (f.maximumHeight > 0)
                control->setMaximumHeight(f.maximumHeight);
            into->addWidget(control);
            order_.push_back(control);
        }
    }
    for (const LinePick& pick : lines.picks)
        grid->addPick(pick);
    grids_.push_back(grid);
    // A validate request from the grid goes the same way as F10 in a header field.
    connect(grid, &LineGrid::validateRequested, this, [this] { keys_->validate(); });
    db::Dataset& ds = *lines.dataset;
    // A line saved, cancelled or deleted changes what the database keeps on the header.
    connect(&ds, &db::Dataset::stateChanged, this, [this, &ds] {
        // Refreshes when the lines dataset leaves edit state while open, i.e. after a post or a
        // cancel.
        if (ds.isOpen() && !ds.isEditing())
            refreshTotals();
    });
    connect(&ds, &db::Dataset::rowsRemoved, this, [this] { refreshTotals(); });
    if (!lines.headerField.isEmpty())
        bindLinesToHeader(lines);
    return grid;
}

void DocumentForm::addTabs(const QList<DocTab>& tabs)
{
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabs"));
    for (const DocTab& tab : tabs) {
        auto* page = new QWidget;
        page->setObjectName(tab.title);
        auto* row = new QHBoxLayout(page);
        auto* column = new QVBoxLayout;
        row->addLayout(column, 1);
        // tabs_->count() before addTab is the index the page is about to get, so tabLines_ is
        // keyed by the final tab index.
        if (tab.lines)
            tabLines_.insert(tabs_->count(), makeLines(*tab.lines, column));
        DataGrid* above = nullptr;
        for (const DocGrid& g : tab.grids) {
            auto* grid = new DataGrid(*g.dataset, g.columns);
            grid->setObjectName(g.dataset->name());
            if (g.title.isEmpty())
                column->addWidget(grid, g.stretch);
            else {
                auto* box = new QGroupBox(g.title);
                (new QVBoxLayout(box))->addWidget(grid);
                column->addWidget(box, g.stretch);
            }
            // Only a grid with a grid above it in the same tab can be linked, so a masterField on
            // a tab's first grid is ignored.
            if (above && !g.masterField.isEmpty())
                linkToMaster(above, g);
            tabGrids_.push_back(grid);
            above = grid;
        }
        if (tab.side)
            row->addWidget(tab.side(*this), 1);
        tabs_->addTab(page, tab.title);
    }
    body_->addWidget(tabs_, 2);
}

LineGrid* DocumentForm::tabLines(int tab) const
{
    // A tab without lines gives nullptr.
    return tabLines_.value(tab);
}

// The detail shows the rows of the master's current row, however the master comes to move (a
// click, a key, the master read again).
void DocumentForm::linkToMaster(DataGrid* master, const DocGrid& detail)
{
    db::Dataset& from = master->dataset();
    db::Dataset& ds = *detail.dataset;
    const QString field = detail.masterField;
    // The lambda keeps references to both datasets, so they must outlive the form's connections.
    // With no current master row the parameter becomes a null QVariant. The detail is reopened
    // only when its parameter really changes.
    auto follow = [&from, &ds, field] {
        const QVariant number = from.isOpen() && from.currentRow() >= 0 ? from.value(field) : QVariant();
        if (ds.isOpen() && ds.param(0) == number)
            return;
        guarded([&] {
            ds.close();
            ds.setParam(0, number);
            ds.open();
        });
    };
    // Moves, state changes (a post can change the key) and resets all re-check the detail's
    // parameter.
    connect(&from, &db::Dataset::currentRowChanged, this, follow);
    connect(&from, &db::Dataset::stateChanged, this, follow);
    connect(&from, &db::Dataset::wasReset, this, follow);
}

// The grid shows the lines of the header's current row, whatever its number becomes. They are read
// afresh when the screen is made: the shared dataset may still hold what an earlier screen read of
// the same document, before another workstation changed its lines.
void DocumentForm::bindLinesToHeader(const DocLines& lines)
{
    db::Dataset& header = dataset();
    db::Dataset& ds = *lines.dataset;
    const QString field = lines.headerField;
    auto follow = [&header, &ds, field](bool always) {
        // A line being typed is never discarded by reopening the lines; the grid catches up on the
        // next header move or state change.
        if (ds.isEditing())
            return;
        const QVariant number = header.isOpen() && header.currentRow() >= 0 ? header.value(field) : QVariant();
        if (!always && ds.isOpen() && ds.param(0) == number)
            return;
        guarded([&] {
            ds.close();
            ds.setParam(0, number);
            ds.open();
        });
    };
    connect(&header, &db::Dataset::currentRowChanged, this, [follow] { follow(false); });
    connect(&header, &db::Dataset::stateChanged, this, [follow] { follow(false); });
    // Passing true reopens the lines now, even if the parameter already matches.
    follow(true);
}

void DocumentForm::addTotals(const QString& title, const QList<DocTotal>& totals)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(QStringLiteral("totals"));
    // Four to a row, each wide enough for a million with its millimes.
    constexpr int perRow = 4;
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < totals.size(); ++i) {
        const DocTotal& t = totals[i];
        QWidget* shown = binder_.display(t.field);
        // Minimum width is the pixel advance of "0 000 000.000" in the control's font plus a
        // 12-pixel margin.
        shown->setMinimumWidth(shown->fontMetrics().horizontalAdvance(QStringLiteral("0 000 000.000")) + 12);
        // Example: the sixth total, index 5, goes to grid row 1, label in grid column 2 and value
        // in grid column 3.
        grid->addWidget(new QLabel(t.label), i / perRow, (i % perRow) * 2);
        grid->addWidget(shown, i / perRow, (i % perRow) * 2 + 1);
        grid->setColumnStretch((i % perRow) * 2 + 1, 1);
        totals_.push_back({t.field, shown});
    }
    body_->addWidget(box);
}

QWidget* DocumentForm::total(const QString& field) const
{
    // The field name is matched case-insensitively; the first total added for it wins.
    for (const auto& [name, widget] : totals_)
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return widget;
    return nullptr;
}

void DocumentForm::refreshTotals()
{
    db::Dataset& header = dataset();
    if (!header.isOpen() || header.currentRow() < 0)
        return;
    // The header is re-read only when it is not being edited, so unsaved header edits survive; the
    // widgets are reloaded either way.
    if (!header.isEditing())
        guarded([&] { header.refresh(); });
    binder_.load();
}

void DocumentForm::addPick(const DocPick& pick)
{
    QWidget* control = binder_.control(pick.field);
    if (!control)
        return;
    // Enter on the code the header already holds chooses nothing new.
    keys_->checkBeforeNext(control, [this, pick, control] {
        if (pick.leavingRecopies && pick.whenLeft)
            return true; // leaving the field resolves it, once
        return (pick.keepsHeld && !unresolved(control)) || resolvePick(pick);
    });
    if (pick.whenLeft) {
        leftPicks_.push_back({control, pick});
        control->installEventFilter(this);
    }
    // Keyed by upper-case field; a later pick on the same field replaces the earlier one in
    // picks_.
    picks_.insert(pick.field.toUpper(), pick);
}

bool DocumentForm::resolvePick(const QString& field)
{
    const auto it = picks_.constFind(field.toUpper());
    return it != picks_.constEnd() && resolvePick(*it);
}

bool DocumentForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = std::find_if(leftPicks_.begin(), leftPicks_.end(), [&](const auto& p) { return p.first == watched; });
    // picking_ stops re-entry while resolve has a picker open and focus-outs arrive; a hidden form
    // resolves nothing.
    if (it == leftPicks_.end() || picking_ || !isVisible())
        return QWidget::eventFilter(watched, event);
    QWidget* control = it->first;
    bool resolve = event->type() == QEvent::MouseButtonDblClick;
    if (event->type() == QEvent::FocusOut) {
        // A window or a pop-up taking the focus is no leaving of the field. A button is: a code
        // left unresolved for "Valider" or a line button would be saved without its particulars.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A focus-out resolves only when no window or pop-up took the focus, the new focus is not
        // a button registered with leavePicksFor, and the pick either recopies or its text changed
        // since it was last settled.
        resolve = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                  && !unresolvingButtons_.contains(QApplication::focusWidget())
                  && (it->second.leavingRecopies || unresolved(control));
    }
    if (resolve) {
        const DocPick pick = it->second;
        resolvePick(pick);
    }
    // The event always goes on to the base filter; nothing is consumed here.
    return QWidget::eventFilter(watched, event);
}

bool DocumentForm::unresolved(QWidget* control) const
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    // A control other than a line edit always counts as unresolved. Example: settled on "C01",
    // then typed "C012", the field is unresolved until the next resolution.
    return !edit || !resolvedText_.contains(control) || resolvedText_.value(control) != edit->text();
}

std::optional<DocPick> DocumentForm::pendingPick() const
{
    // Only the focused control is considered, so F10 settles just the field the user is in.
    QWidget* focused = QApplication::focusWidget();
    for (const auto& [control, pick] : leftPicks_)
        if (control == focused && unresolved(control))
            return pick;
    return std::nullopt;
}

bool DocumentForm::resolvePick(const DocPick& pick)
{
    db::Dataset& header = dataset();
    // With no current header row nothing is resolved and false is returned.
    if (!header.isOpen() || header.currentRow() < 0)
        return false;
    auto* edit = qobject_cast<QLineEdit*>(binder_.control(pick.field));
    // The typed text comes from the line edit, or from the stored header value when the control is
    // not a line edit.
    const QString typed = edit ? edit->text() : header.value(pick.field).toString();
    const QString key = pick.field.toUpper();
    picking_ = true;
    const std::optional<PickedRow> row = pick.resolve(typed.trimmed(), this);
    picking_ = false;
    // Nothing chosen without keepsHeld: false, nothing written, the focus stays.
    if (!row && !pick.keepsHeld)
        return false;
    bool copied = false;
    if (!row) {
        // No code without its particulars: the header keeps the code it held.
        guarded([&] {
            // On a new header nothing is held yet, so held_.value gives a null QVariant and that
            // is what gets written back.
            if (header.value(pick.field) != held_.value(key)) {
                if (!header.isEditing())
                    header.edit();
                header.setValue(pick.field, held_.value(key));
            }
        });
    } else {
        copied = guarded([&] {
            if (!header.isEditing())
                header.edit();
            // Order matters: code, then the copied columns, then apply with the previous held
            // code, and only then held_ is updated to the new code.
            header.setValue(pick.field, row->code);
            for (const auto& [from, to] : pick.copy)
                header.setValue(to, row->value(from));
            if (pick.apply)
                pick.apply(header, *row, held_.value(key));
            if (pick.keepsHeld)
                held_.insert(key, header.value(pick.field));
        });
    }
    // The widgets are reloaded from the header so the copied particulars appear.
    binder_.load();
    // The settled text is recorded after a copy or a restored code, so leaving the field again on
    // that text resolves nothing.
    if (edit && (copied || !row))
        resolvedText_.insert(edit, edit->text());
    if (copied)
        emit picked(pick.field);
    // True when a row was copied, or when keepsHeld put back the held code; false when the copy
    // block did not succeed.
    return copied || !row;
}

QPushButton* DocumentForm::addButton(const DocButton& button)
{
    QPushButton* b = addButton(button.caption, [this, action = button.action] { action(*this); }, button.focus);
    if (!button.toolTip.isEmpty())
        b->setToolTip(button.toolTip);
    return b;
}

QPushButton* DocumentForm::addButton(const QString& caption, std::function<void()> action, bool focus)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(caption);
    // Not auto-default, so Enter in a field is not turned into a click of this button when the
    // form sits in a dialog.
    b->setAutoDefault(false);
    // ClickFocus keeps a non-focus button out of Tab but still clickable.
    if (!focus)
        b->setFocusPolicy(Qt::ClickFocus);
    connect(b, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    buttons_->addWidget(b);
    if (focus)
        buttonOrder_.push_back(b);
    return b;
}

void DocumentForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The setup runs on the first show only; later shows just call the base class.
    if (shown_)
        return;
    shown_ = true;
    // The particulars a stored header holds are those of its code.
    db::Dataset& header = dataset();
    for (const DocPick& pick : std::as_const(picks_)) {
        if (!pick.keepsHeld)
            continue;
        guarded([&] {
            // Held codes are recorded only for a stored row, never during Insert, so a new
            // document starts with none held.
            if (header.isOpen() && header.currentRow() >= 0 && header.state() != db::Dataset::State::Insert)
                held_.insert(pick.field.toUpper(), header.value(pick.field));
        });
        const QVariant code = held_.value(pick.field.toUpper());
        // Seeding resolvedText_ with the stored code means leaving the field without changing it
        // resolves nothing.
        if (auto* edit = qobject_cast<QLineEdit*>(binder_.control(pick.field)); edit && !code.isNull())
            resolvedText_.insert(edit, code.toString());
    }
    // A misspelt column is said when the screen opens, not when the user first types in it.
    const QStringList unknown = binder_.unknownFields();
    if (!unknown.isEmpty())
        reportError(QStringLiteral("Colonne(s) inconnue(s) de « %1 » : %2.")
                        .arg(dataset().name(), unknown.join(QStringLiteral(", "))));
    for (LineGrid* grid : grids_)
        if (const QStringList missing = grid->unknownColumns(); !missing.isEmpty())
            reportError(QStringLiteral("Colonne(s) inconnue(s) de « %1 » : %2.")
                            .arg(grid->dataset().name(), missing.join(QStringLiteral(", "))));
    // Fields first, in the order declared, then the buttons.
    std::vector<QWidget*> chain = order_;
    chain.insert(chain.end(), buttonOrder_.begin(), buttonOrder_.end());
    // Each widget is chained to the next, giving fields in declared order and then the focusable
    // buttons.
    for (size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    // The first field the user types in: a number shown before it is no stop.
    for (QWidget* w : order_)
        if (w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
}
