/*
 * Builds the agenda task edit screen and the agenda type picker. taskDecl declares the task form
 * and its NATURE pick, which resolveAgendaType answers either from a count over typeagenda or
 * through the filtered TFRMTYPEAGENDAselect. TFrmagendamaj adds a hidden "Date Report" box that
 * showReportDate reveals as SATISFAIT changes. An accepted edit goes through postWithCopy, which
 * checks the hour and the report date and then posts the task and any postponed copy in one unit
 * of work. stateBefore_ holds SATISFAIT from the moment the screen opened and is refreshed after
 * each store, so a copy is made only on a change into the postponed state.
 */
#include "agenda_edit.h"

#include "agenda_rules.h"
#include "calendar_button.h"
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/error.h"
#include "db/statement.h"
#include "error_report.h"
#include "guarded.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace a = col::agenda;
namespace t = col::typeagenda;

namespace {

// This date is both the box's minimum and its blank special value. postWithCopy turns it into an
// invalid QDate, which reportDateProblem refuses.
const QDate noDate(1900, 1, 1); // the date box's "empty" position

EditScreen* agendaTypeEdit(db::Dataset& types, QWidget* parent)
{
    auto* s = new EditScreen(types, QStringLiteral("Type Agenda"), parent);
    s->setObjectName(QStringLiteral("TFRMTYPEAGENDAMAJ"));
    DocumentForm* form = s->form();
    form->addSection(QStringLiteral(" Type Agenda"));
    form->addField(QStringLiteral("Libelle Type"), s->binder().text(t::TYPEAGENDA));
    return s;
}

// The hour typed HH:MM, written into HEURE as hours.minutes whenever it reads as an hour.
DocField hourField()
{
    // Each edit that reads as an hour is written to HEURE at once, putting the dataset into edit
    // mode. Text that does not read, such as a half-typed "14:3", leaves HEURE at its last
    // readable value, so postWithCopy checks the box text itself.
    return {QStringLiteral("Heure"), [](FieldBinder& b) -> QWidget* {
                auto* edit = new QLineEdit;
                edit->setObjectName(QStringLiteral("HEURE"));
                edit->setMaxLength(5);
                edit->setPlaceholderText(QStringLiteral("HH:MM"));
                db::Dataset& d = b.dataset();
                if (!d.field(a::HEURE).isNull())
                    edit->setText(agenda::hourText(d.field(a::HEURE).asDouble()));
                QObject::connect(edit, &QLineEdit::textEdited, edit, [&d](const QString& text) {
                    const std::optional<double> hour = agenda::hourFromText(text);
                    if (!hour)
                        return;
                    guarded([&] {
                        if (!d.isEditing())
                            d.edit();
                        d.setValue(a::HEURE, *hour);
                    });
                });
                return edit;
            }};
}

DocumentDecl taskDecl()
{
    DocumentDecl d;
    d.className = QStringLiteral("TFrmagendamaj");
    d.caption = QStringLiteral("Mise à Jour Agenda");
    DocSection task;
    task.fields = {dateField(QStringLiteral("Date"), a::DATELE), hourField(),
                   textField(QStringLiteral("Type Agenda"), a::NATURE, FieldBinder::Case::AsTyped),
                   choiceField(QStringLiteral("Urgence"), a::URGENCE, agenda::urgencies(), true),
                   richTextField(QStringLiteral("Objet"), a::OBJET)};
    DocSection pointing;
    pointing.title = QStringLiteral("Pointage");
    pointing.fields = {dateField(QStringLiteral("Date Pointage"), a::DATEPOINTAGE),
                       richTextField(QStringLiteral("Action"), a::ACTION),
                       choiceField(QStringLiteral("Satisfaction"), a::SATISFAIT, agenda::satisfactions(), true)};
    d.sections = {task, pointing};
    DocPick type;
    type.field = a::NATURE;
    // The resolver always returns a row. Its code is either the typed text or the type picked.
    type.resolve = [](const QString& typed, QWidget* parent) -> std::optional<PickedRow> {
        PickedRow row;
        row.code = resolveAgendaType(typed, parent);
        return row;
    };
    type.whenLeft = true;
    type.required = false;
    d.picks = {type};
    return d;
}

// "Type Agenda" as a picker that opens filtered by the text typed in the task.
class TFRMTYPEAGENDAselect : public SelectScreen {
public:
    TFRMTYPEAGENDAselect(const QString& typed, QWidget* parent)
        : SelectScreen(agendaTypeDecl(), CallingMode::Pick, parent), typed_(typed)
    {
        setObjectName(QStringLiteral("TFRMTYPEAGENDAselect"));
    }

protected:
    // The typed text filters the list only on the first show, after the base showEvent has run. A
    // later show leaves whatever filter the user has typed. box(0) is the TYPEAGENDA filter box
    // declared in boxColumns.
    void showEvent(QShowEvent* event) override
    {
        const bool first = !shown_;
        shown_ = true;
        SelectScreen::showEvent(event);
        if (first && !typed_.isEmpty()) {
            box(0)->setText(typed_);
            FiltrerAffichage();
            grid()->showCurrentRow();
        }
    }

private:
    QString typed_;
    bool shown_ = false;
};

} // namespace

SelectScreenDecl agendaTypeDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TFRMTYPEAGENDAselect");
    d.caption = QStringLiteral("Type Agenda");
    d.dataset = ds::itypeagenda;
    d.table = t::table;
    d.columns = {{t::TYPEAGENDA, QStringLiteral("Type Agenda")}};
    // One column serves as filter, code and label, so the code picked is the type's text itself.
    d.boxColumns = {t::TYPEAGENDA};
    d.codeColumn = t::TYPEAGENDA;
    d.labelColumn = t::TYPEAGENDA;
    d.showOk = true;
    d.actionButtons = true;
    d.editScreen = [](db::Dataset& types, QWidget* parent) { return agendaTypeEdit(types, parent); };
    return d;
}

// The count compares trimmed, case-folded text, so "rdv " finds a stored "RDV" and is returned
// exactly as typed. Empty text, or no module, goes straight to the picker.
QString resolveAgendaType(const QString& typed, QWidget* parent)
{
    TDataservice* module = TDataservice::instance();
    if (!typed.trimmed().isEmpty() && module) {
        db::Statement known(module->connection(),
                            QStringLiteral("select count(*) from typeagenda where upper(trim(typeagenda)) = upper(?)"));
        known.setParam(0, typed.trimmed());
        known.open();
        const bool found = known.next() && known.value(0).toInt() > 0;
        known.closeCursor();
        if (found)
            return typed;
    }
    TFRMTYPEAGENDAselect picker(typed.trimmed(), parent);
    const std::optional<PickedRow> row = picker.pick();
    return row ? row->code : typed;
}

TFrmagendamaj::TFrmagendamaj(db::Dataset& tasks, TDataservice& module, QWidget* parent)
    : EditScreen(tasks, taskDecl(), parent, QStringLiteral("Valider"), QStringLiteral("Fermer")), module_(module)
{
    setObjectName(QStringLiteral("TFrmagendamaj"));
    stateBefore_ = tasks.field(a::SATISFAIT).asString();
    hour_ = findChild<QLineEdit*>(QStringLiteral("HEURE"));
    reportDate_ = newDateEdit(noDate);
    reportDate_->setObjectName(QStringLiteral("DateReport"));
    reportDate_->setMinimumDate(noDate);
    reportDate_->setSpecialValueText(QStringLiteral(" "));
    reportDate_->setDate(noDate);
    // Inserted as the form's second field and hidden until the state makes it needed.
    form()->addField(1, QStringLiteral("Date Report"), reportDate_);
    reportDate_->hide();
    if (QLabel* label = form()->labelOf(reportDate_))
        label->hide();
    // Both signals are connected so that picking a state from the list and typing one both update
    // the box's visibility.
    if (auto* state = qobject_cast<QComboBox*>(binder().control(a::SATISFAIT))) {
        connect(state, &QComboBox::currentTextChanged, this, &TFrmagendamaj::showReportDate);
        connect(state, &QComboBox::editTextChanged, this, &TFrmagendamaj::showReportDate);
    }
    resize(560, 560);
}

// Shown only when this edit postpones the task: a task already postponed has its copy.
void TFrmagendamaj::showReportDate(const QString& state)
{
    // The comparison is with the state at opening, so a task already "Reportée" never shows the
    // box again.
    const bool needed = agenda::becamePostponed(stateBefore_, state);
    reportDate_->setVisible(needed);
    if (QLabel* label = form()->labelOf(reportDate_))
        label->setVisible(needed);
}

void TFrmagendamaj::done(int result)
{
    // Cancels, and closes while not editing, skip the checks. A refused accepted edit returns
    // without closing.
    if (result != Accepted || !dataset().isEditing()) {
        EditScreen::done(result);
        return;
    }
    if (!postWithCopy())
        return;
    EditScreen::done(result); // the row is stored: it only closes
}

// The checks run in order: hour first, then the report date, and only then the store. A refusal at
// either check leaves nothing posted.
bool TFrmagendamaj::postWithCopy()
{
    db::Dataset& task = dataset();
    const QString hourProblem = agenda::hourProblem(hour_->text());
    if (!hourProblem.isEmpty()) {
        reportError(db::Error(db::ErrorKind::RuleRefused, hourProblem));
        hour_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const bool postpones = agenda::becamePostponed(stateBefore_, task.field(a::SATISFAIT).asString());
    const QDate day = reportDate_->date() == noDate ? QDate() : reportDate_->date();
    if (postpones) {
        const QString problem = agenda::reportDateProblem(day);
        if (!problem.isEmpty()) {
            // This forces the box visible even if the state change did not signal, so the user can
            // fill in the date the message asks for.
            showReportDate(agenda::postponed);
            reportError(db::Error(db::ErrorKind::RuleRefused, problem));
            reportDate_->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    try {
        // The task post and the copy are committed together. An exception leaves the work
        // uncommitted.
        db::UnitOfWork work(task.connection());
        task.post();
        if (postpones)
            copyNumber_ = agenda::addPostponedCopy(module_, task, day);
        work.commit();
    } catch (const db::Error& e) {
        reportError(e);
        // A dataset still editing means the post itself failed, so focus goes to the control the
        // error names and the screen stays open.
        if (task.isEditing()) {
            if (QWidget* fault = faultyControl(binder(), e))
                fault->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // The copy failed after the task was read back: neither is kept, the list reads again.
        return true;
    }
    // Refreshed after the store, so a later Valider on the same screen does not make a second
    // copy.
    stateBefore_ = task.field(a::SATISFAIT).asString();
    return true;
}
