/*
 * Declares the agenda's two period lists over one base built by tasks(). Both share the query, the
 * first four columns and the date-then-hour order. They differ in an extra WHERE condition, their
 * command, action and title, and the fifth column each appends.
 */
#include "agenda_reports.h"


namespace agenda {

namespace {

// HEURE holds hours.minutes: printed HH:MM as the agenda shows it.
const char* const hourText =
    "lpad(cast(trunc(heure) as integer), 2, '0') || ':' || "
    "lpad(cast(round((heure - trunc(heure)) * 100) as integer), 2, '0') as heuretexte";

reports::ListReportDecl tasks(const QString& condition)
{
    reports::ListReportDecl d;
    // The condition is spliced in right after :au, so it must begin with a space; an empty one
    // adds nothing. The lines are sorted by the raw HEURE, not the text.
    d.sql = QStringLiteral("select datele, %1, objet, action, satisfait, urgence from agenda "
                           "where datele between :du and :au%2 order by datele, heure")
                .arg(QLatin1String(hourText), condition);
    d.columns = {{.heading = QStringLiteral("Date"), .field = QStringLiteral("DATELE"), .width = 22,
                  .align = Qt::AlignHCenter},
                 {.heading = QStringLiteral("Heure"), .field = QStringLiteral("HEURETEXTE"), .width = 14,
                  .align = Qt::AlignHCenter},
                 {.heading = QStringLiteral("Tâches"), .field = QStringLiteral("OBJET")},
                 {.heading = QStringLiteral("Action "), .field = QStringLiteral("ACTION")}};
    return d;
}

} // namespace

reports::ListReportDecl allTasksReport()
{
    reports::ListReportDecl d = tasks(QString());
    d.command = QStringLiteral("taches");
    d.summary = QStringLiteral("les tâches de l'agenda de la période, par date et heure");
    d.action = QStringLiteral("TFrmAgendaetatglobal");
    d.title = QStringLiteral("Etat Global des Tâches");
    // The full list ends with the satisfaction flag.
    d.columns.push_back({.heading = QStringLiteral("Satisfait O/N"), .field = QStringLiteral("SATISFAIT"), .width = 30});
    return d;
}

reports::ListReportDecl pendingTasksReport()
{
    // A task counts as pending only while SATISFAIT is null; any stored value removes it from this
    // list.
    reports::ListReportDecl d = tasks(QStringLiteral(" and satisfait is null"));
    d.command = QStringLiteral("taches-en-instance");
    d.summary = QStringLiteral("les tâches de la période qui restent à faire");
    d.action = QStringLiteral("TfrmAgendaetatinstance");
    d.title = QStringLiteral("Etat des Tâches en Instance");
    // The pending list ends with the urgency instead of the satisfaction flag.
    d.columns.push_back({.heading = QStringLiteral("Urgence"), .field = QStringLiteral("URGENCE"), .width = 25});
    return d;
}

} // namespace agenda
