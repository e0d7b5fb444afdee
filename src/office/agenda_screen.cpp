/*
 * Builds the agenda window and keeps its calendar, its Du/Au period, its filter and its task grid
 * in step. A day picked on the calendar, with the month buttons or at opening goes through
 * showDay. showDay sets the month and year labels and both date edits to that day, then calls
 * showRange once, and showRange reloads the tasks dataset from the period and the filter. The two
 * share the showingDay_ flag, so the signals raised while showDay moves the calendar and the dates
 * do not reload the list halfway. Adding and changing go through editCurrent, which opens the
 * update screen modally, reloads the period and puts the cursor back on the task.
 */
#include "agenda_screen.h"

#include "agenda_edit.h"
#include "agenda_rules.h"
#include "calendar_button.h"
#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/error.h"
#include "error_report.h"
#include "guarded.h"
#include "list_actions.h"
#include "screen_registry.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace a = col::agenda;

namespace {

// Returns a print button that pops up the given menu where it is right-clicked; no plain click is
// connected here.
QPushButton* rightClickPrint(QWidget* parent, QMenu* menu)
{
    auto* b = new QPushButton(QStringLiteral("Imprimer"), parent);
    b->setToolTip(QStringLiteral("Clicker avec le bouton droit pour choisir l'état "));
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(b, &QWidget::customContextMenuRequested, b,
                     [b, menu](const QPoint& at) { menu->popup(b->mapToGlobal(at)); });
    return b;
}

} // namespace

TFrmAGENDA::TFrmAGENDA(QWidget* parent) : QWidget(parent), module_(*TDataservice::instance())
{
    setObjectName(QStringLiteral("TFrmAGENDA"));
    setWindowTitle(QStringLiteral("AGENDA"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The screen owns its tasks dataset through the unique_ptr, so the dataset is released with
    // the screen.
    tasks_ = module_.ownDataset(ds::iagenda);
    tasks_->setObjectName(QStringLiteral("irendezvous"));
    // Built before any widget that uses it, because both print buttons and the calendar's right
    // click pop up this one menu.
    reports_ = buildReportMenu();

    auto* layout = new QVBoxLayout(this);
    auto* monthRow = new QHBoxLayout;
    month_ = new QLabel(this);
    year_ = new QLabel(this);
    monthRow->addWidget(new QLabel(QStringLiteral("Mois"), this));
    monthRow->addWidget(month_);
    monthRow->addWidget(new QLabel(QStringLiteral("/"), this));
    monthRow->addWidget(new QLabel(QStringLiteral("Annee"), this));
    monthRow->addWidget(year_);
    auto* previous = new QPushButton(QStringLiteral("Mois Precédent"), this);
    auto* next = new QPushButton(QStringLiteral("Mois Suivant"), this);
    connect(previous, &QPushButton::clicked, this, &TFrmAGENDA::MoisPrecedentClick);
    connect(next, &QPushButton::clicked, this, &TFrmAGENDA::MoisSuivantClick);
    monthRow->addWidget(previous);
    monthRow->addWidget(next);
    monthRow->addStretch();
    auto* print = rightClickPrint(this, reports_);
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    monthRow->addWidget(print);
    monthRow->addWidget(close);
    layout->addLayout(monthRow);

    calendar_ = new QCalendarWidget(this);
    speakFrench(calendar_);
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setGridVisible(true);
    calendar_->setToolTip(QStringLiteral("Clicker 2 fois pour afficher les tâches"));
    calendar_->setContextMenuPolicy(Qt::CustomContextMenu);
    calendar_->setMaximumHeight(220);
    // The calendar's right click opens the same report menu as the print buttons.
    connect(calendar_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { reports_->popup(calendar_->mapToGlobal(at)); });
    // Every change of the selected day, by a click or by setSelectedDate inside showDay, comes
    // back here; showDay's flag stops the second pass.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] { showDay(calendar_->selectedDate()); });
    layout->addWidget(calendar_);

    auto* band = new QHBoxLayout;
    du_ = newDateEdit();
    du_->setObjectName(QStringLiteral("Du"));
    au_ = newDateEdit();
    au_->setObjectName(QStringLiteral("Au"));
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("Filtre"));
    filter_->addItems(agenda::filterEntries());
    band->addWidget(new QLabel(QStringLiteral("Du:"), this));
    band->addWidget(du_);
    band->addWidget(new QLabel(QStringLiteral("Au:"), this));
    band->addWidget(au_);
    band->addWidget(new QLabel(QStringLiteral("Filtre"), this));
    band->addWidget(filter_);
    band->addStretch();
    // Each of the three edits reloads the list on its own, and showRange reads all three at once,
    // so the filter stays applied when only a date changes.
    connect(du_, &QDateEdit::editingFinished, this, &TFrmAGENDA::showRange);
    connect(au_, &QDateEdit::editingFinished, this, &TFrmAGENDA::showRange);
    connect(filter_, &QComboBox::currentTextChanged, this, &TFrmAGENDA::showRange);
    layout->addLayout(band);

    grid_ = new DataGrid(*tasks_,
                         {{a::DATELE, QStringLiteral("Date")},
                          {agenda::HEURETEXTE, QStringLiteral("Heure")},
                          {a::NATURE, QStringLiteral("Nature ")},
                          {a::OBJET, QStringLiteral("Objet")},
                          {a::ACTION, QStringLiteral("Action")},
                          {a::URGENCE, QStringLiteral("Urgence")},
                          {a::SATISFAIT, QStringLiteral("Satisfaction")}},
                         this);
    grid_->rememberWidths(objectName());
    // A chosen row opens that task for change, the same as the Modifier button.
    connect(grid_, &DataGrid::rowChosen, this, &TFrmAGENDA::BtnModifierClick);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid_->addAction(new QAction(QStringLiteral("Ajouter"), grid_));
    grid_->addAction(new QAction(QStringLiteral("Modifier"), grid_));
    grid_->addAction(new QAction(QStringLiteral("Supprimer"), grid_));
    // The actions are found by position, so this relies on the three addAction calls above keeping
    // the order Ajouter, Modifier, Supprimer.
    connect(grid_->actions().at(0), &QAction::triggered, this, &TFrmAGENDA::BtnAjouterClick);
    connect(grid_->actions().at(1), &QAction::triggered, this, &TFrmAGENDA::BtnModifierClick);
    connect(grid_->actions().at(2), &QAction::triggered, this, &TFrmAGENDA::BtnSupprimerClick);
    layout->addWidget(grid_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Cliquez sur le bouton \ndroit pour afficher le menu"), this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // One table drives the three buttons, and each caption gets the same slot as its grid action.
    const std::pair<const char*, void (TFrmAGENDA::*)()> actions[] = {{"Ajouter", &TFrmAGENDA::BtnAjouterClick},
                                                                      {"Modifier", &TFrmAGENDA::BtnModifierClick},
                                                                      {"Supprimer", &TFrmAGENDA::BtnSupprimerClick}};
    for (const auto& [caption, action] : actions) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    }
    // A second print button on the bottom row, which shares the report menu.
    buttons->addWidget(rightClickPrint(this, reports_));
    layout->addLayout(buttons);

    // Fills the whole screen for today: labels, both dates and the list.
    showDay(QDate::currentDate());
}

TFrmAGENDA::~TFrmAGENDA() = default;

QMenu* TFrmAGENDA::buildReportMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Etat Global des Tâches"), this,
                    [this] { runReport(QStringLiteral("TFrmAgendaetatglobal")); });
    menu->addAction(QStringLiteral("Etat des Tâches en Instance"), this,
                    [this] { runReport(QStringLiteral("TfrmAgendaetatinstance")); });
    return menu;
}

// The report asks for its period and previews itself.
void TFrmAGENDA::runReport(const QString& report)
{
    // A report name with no registered screen gives a refusal message instead of a screen.
    if (!isScreenRegistered(report)) {
        reportError(db::Error(db::ErrorKind::RuleRefused, QStringLiteral("Cet état n'est pas encore disponible.")));
        return;
    }
    // The screen is destroyed as soon as createScreen returns.
    delete createScreen(report, this);
}

void TFrmAGENDA::showDay(const QDate& day)
{
    // Returns at once while a showDay is already running, or for an invalid date, and then nothing
    // changes.
    if (showingDay_ || !day.isValid())
        return;
    showingDay_ = true;
    // Moves the calendar only when it is not already on that day, and turns the page too so that a
    // month button shows the new month.
    if (calendar_->selectedDate() != day) {
        calendar_->setSelectedDate(day);
        calendar_->setCurrentPage(day.year(), day.month());
    }
    month_->setText(QString::number(day.month()));
    year_->setText(QString::number(day.year()));
    du_->setDate(day);
    au_->setDate(day);
    // Cleared before showRange, which returns at once while the flag is set.
    showingDay_ = false;
    showRange();
}

// The filter box holds across a change of day or period: the list always shows what it says.
void TFrmAGENDA::showRange()
{
    if (showingDay_)
        return;
    const QDate du = du_->date();
    const QDate au = au_->date();
    // A non-empty text means the period is refused, and the dataset stays open on its previous
    // query.
    const QString problem = agenda::rangeProblem(du, au);
    if (!problem.isEmpty()) {
        reportError(db::Error(db::ErrorKind::RuleRefused, problem + QStringLiteral(" La liste reste celle d'avant.")));
        return;
    }
    const std::optional<agenda::Filter> filter = agenda::filterFor(filter_->currentText());
    const QString sql = agenda::periodSql(filter);
    guarded([&] {
        // Closed before the SQL and parameters change, then reopened with all of them.
        tasks_->close();
        tasks_->setSql(sql);
        tasks_->setParam(QStringLiteral("Asdatedu"), du);
        tasks_->setParam(QStringLiteral("asdateau"), au);
        // The filter parameter is set only when a filter is chosen; with none, periodSql got an
        // empty optional.
        if (filter)
            tasks_->setParam(QStringLiteral("filtre"), filter->value);
        tasks_->open();
    });
}

void TFrmAGENDA::MoisSuivantClick()
{
    const QDate shown = calendar_->selectedDate();
    // Worked case: 31 January 2023 gives February 2023, whose 28 days cap the day, so 28 February
    // is shown. From 15 December the next day is 15 January of the next year.
    const int month = shown.month() == 12 ? 1 : shown.month() + 1;
    const int year = shown.month() == 12 ? shown.year() + 1 : shown.year();
    const QDate day(year, month, std::min(shown.day(), QDate(year, month, 1).daysInMonth()));
    showDay(day);
}

void TFrmAGENDA::MoisPrecedentClick()
{
    const QDate shown = calendar_->selectedDate();
    // The same capping backwards: 31 March 2023 gives 28 February 2023, and January goes to
    // December of the previous year.
    const int month = shown.month() == 1 ? 12 : shown.month() - 1;
    const int year = shown.month() == 1 ? shown.year() - 1 : shown.year();
    const QDate day(year, month, std::min(shown.day(), QDate(year, month, 1).daysInMonth()));
    showDay(day);
}

void TFrmAGENDA::BtnAjouterClick()
{
    editCurrent(true);
}

void TFrmAGENDA::BtnModifierClick()
{
    // Nothing happens unless the list is open and has a current row.
    if (tasks_->isOpen() && tasks_->currentRow() >= 0)
        editCurrent(false);
}

void TFrmAGENDA::editCurrent(bool adding)
{
    // Stays 0 when the edit leaves no current row, so findTask then only scrolls.
    int number = 0;
    // started is false when the append or edit failed inside guarded, and the update screen is
    // then not opened.
    const bool started = guarded([&] {
        if (adding) {
            tasks_->append(); // numbered table-wide
            // A new task starts on the first day of the period.
            tasks_->setValue(a::DATELE, du_->date());
        } else {
            tasks_->edit();
        }
    });
    if (!started)
        return;
    {
        // Scoped so that the update screen is gone before the list is reloaded.
        TFrmagendamaj screen(*tasks_, module_, this);
        screen.exec();
        // Read right after the modal screen, before showRange closes and reopens the dataset and
        // loses the current row.
        number = tasks_->currentRow() >= 0 ? tasks_->field(a::NUMERO).asInteger() : 0;
    }
    showRange(); // the copy of a postponed task may belong to the period
    findTask(number);
}

void TFrmAGENDA::findTask(int number)
{
    // Only positive numbers are looked up; the grid then scrolls to whatever row is current.
    if (number > 0)
        guarded([&] { tasks_->locate(a::NUMERO, number); });
    grid_->showCurrentRow();
}

void TFrmAGENDA::BtnSupprimerClick()
{
    // Deleting needs the same open list and current row as changing.
    if (tasks_->isOpen() && tasks_->currentRow() >= 0)
        deleteCurrentRow(*tasks_, this);
}
