/*
 * Starts each client report from a screen. It first collects the period, and the client where one
 * is needed, through a modal dialog, and returns without a word when that dialog is cancelled. It
 * then builds the report's pages on the data service's connection and previews them, all inside
 * guarded. The askPeriod helper serves every report that needs a from/to period.
 */
#include "client_situation_reports.h"

#include "account_statement.h"
#include "client_balances.h"
#include "client_select.h"
#include "dataservice.h"
#include "date_range_dialog.h"
#include "db/dataset.h"
#include "due_dates.h"
#include "guarded.h"
#include "list_screen.h"
#include "preview_dialog.h"
#include "turnover.h"
#include "unpaid_invoices.h"

namespace {

db::Connection& connection()
{
    return TDataservice::instance()->connection();
}

// The period of the date-range dialog; nothing when it is cancelled.
std::optional<std::pair<QDate, QDate>> askPeriod(QWidget* parent)
{
    TFrmSelDateDuAu dates(parent);
    if (dates.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{dates.du(), dates.au()};
}

} // namespace

void previewStatement(ListScreen* clients)
{
    db::Dataset& list = clients->dataset();
    // With the list closed or empty there is no current client, so no dialog opens.
    if (!list.isOpen() || list.isEmpty())
        return;
    // CLIENT and IDENTITE are read from the list's current row.
    previewStatement(list.value(QStringLiteral("CLIENT")).toInt(), list.value(QStringLiteral("IDENTITE")).toString(),
                     clients);
}

void previewStatement(int client, const QString& name, QWidget* parent)
{
    const auto period = askPeriod(parent);
    if (!period)
        return;
    guarded([&] {
        reports::previewReport(statements::statementPages(connection(), {client, name, period->first, period->second}),
                               parent);
    });
}

void previewBalances(QWidget* parent)
{
    TFrmSelDateDuAu dates(parent);
    // The balances need a single date plus the zero-balance choice: the second date is hidden and
    // the choice shown. du() and soldeNul() carry them.
    dates.setSecondDateVisible(false);
    dates.setSoldeNulVisible(true);
    if (dates.exec() != QDialog::Accepted)
        return;
    guarded([&] { reports::previewReport(statements::balancesPages(connection(), {dates.du(), dates.soldeNul()}), parent); });
}

void previewDueDates(QWidget* parent)
{
    const auto period = askPeriod(parent);
    if (!period)
        return;
    guarded([&] {
        // Where previewClientDueDates passes the picked client's code and label, 0 and an empty
        // name are passed here.
        reports::previewReport(statements::dueDatesPages(connection(), {period->first, period->second, 0, {}}), parent);
    });
}

void previewClientDueDates(QWidget* parent)
{
    TFrmClientSelect picker(parent);
    picker.setDatesVisible(true);
    // pick() gives nothing when the picker is cancelled. The period comes from the picker's own
    // Du/Au box, which is shown for this report.
    const std::optional<PickedRow> client = picker.pick();
    if (!client)
        return;
    guarded([&] {
        reports::previewReport(
            statements::dueDatesPages(connection(), {picker.du(), picker.au(), client->code.toInt(), client->label}), parent);
    });
}

void previewUnpaidInvoices(QWidget* parent)
{
    // The only report here that asks for nothing before its preview.
    guarded([&] { reports::previewReport(statements::unpaidInvoicesPages(connection()), parent); });
}

void previewTurnover(QWidget* parent)
{
    const auto period = askPeriod(parent);
    if (!period)
        return;
    guarded([&] { reports::previewReport(statements::turnoverPages(connection(), {period->first, period->second}), parent); });
}
