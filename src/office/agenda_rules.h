#pragma once

#include <QDate>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <optional>

class TDataservice;
namespace db {
class Dataset;
}

// The agenda's rules, kept apart from its screens so that a test can call them.
namespace agenda {

// The task's hour as the grid shows it, "HH:MM" (a calculated field of the task datasets).
inline constexpr QLatin1String HEURETEXTE{"HEURETEXTE"};

// HEURE holds hours.minutes: 14.30 is 14 h 30. "14:30", "9:05", "14h30" and "14" are read (minutes in two digits); minutes
// above 59 and hours above 23 are refused (nothing).
std::optional<double> hourFromText(const QString& text);
QString hourText(double hour); // "14:30"
// Why a typed hour is refused, in French; empty when it is read.
QString hourProblem(const QString& text);

const QStringList& urgencies();     // the edit screen's list
const QStringList& satisfactions(); // idem; the comparisons on them are exact
const QStringList& filterEntries(); // the agenda's filter box, "Toutes" first
inline const QString postponed = QStringLiteral("Reportée");

// The condition a filter entry adds to the period's select ("urgence = :FILTRE"), with the value
// bound; "Toutes" and unknown entries add none.
struct Filter {
    QString column;
    QString value;
};
std::optional<Filter> filterFor(const QString& entry);
// The agenda's select over a period, the filter's condition included.
QString periodSql(const std::optional<Filter>& filter);

// Why "Du:"–"Au:" cannot be shown; empty when it can.
QString rangeProblem(const QDate& du, const QDate& au);

// The copy a postponement makes: only when the state became "Reportée" in this edit.
bool becamePostponed(const QString& before, const QString& now);
// Why the postponed date cannot be used; empty when it can.
QString reportDateProblem(const QDate& date);

// The task's copy, pending on the new day, numbered after every other task; its number.
int addPostponedCopy(TDataservice& module, const db::Dataset& task, const QDate& day);

// The rules of every task dataset (iagenda, the agenda screen's own).
void installAgendaRules(db::Dataset& tasks);

} // namespace agenda
