#include "fleet_reports.h"

#include "daily_report_print.h"
#include "visit_print.h"
#include "date_range_dialog.h"
#include "document_print_action.h"
#include "due_date_reports.h"
#include "list_report_action.h"
#include "client_select.h"
#include "maintenance_reports.h"
#include "transport_note_reports.h"
#include "truck_select.h"

#include <QDateEdit>
#include <QLabel>

namespace fleet {

namespace {

// The programme due by km asks for K alone: the period dialog with its km field and no dates.
std::optional<reports::ListReportArgs> askKm(QWidget* parent)
{
    TFrmSelDateDuAu dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Programme d'Entretien Préventif/Km"));
    dialog.setSecondDateVisible(false);
    dialog.duEdit()->hide();
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Du:"))
            label->hide();
    dialog.setKmVisible(true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    reports::ListReportArgs args;
    args.values.insert(QStringLiteral("km"), dialog.km());
    return args;
}

// One truck's report asks for the truck and the period in the truck picker.
std::optional<reports::ListReportArgs> askTruckAndPeriod(QWidget* parent)
{
    TfrmcamionSelect picker(parent);
    picker.setDatesVisible(true);
    const std::optional<PickedRow> truck = picker.pick();
    if (!truck)
        return std::nullopt;
    reports::ListReportArgs args;
    args.du = picker.du();
    args.au = picker.au();
    args.values.insert(QStringLiteral("camion"), truck->code);
    args.names.insert(QStringLiteral("camion"), truck->code);
    return args;
}

// One client's report asks for the client and the period in the client picker.
std::optional<reports::ListReportArgs> askClientAndPeriod(QWidget* parent)
{
    TFrmClientSelect picker(parent);
    picker.setDatesVisible(true);
    const std::optional<PickedRow> client = picker.pick();
    if (!client)
        return std::nullopt;
    reports::ListReportArgs args;
    args.du = picker.du();
    args.au = picker.au();
    args.values.insert(QStringLiteral("client"), client->code.toInt());
    return args;
}

} // namespace

void registerFleetReports()
{
    declareListReport(truckDueDatesReport());
    declareListReport(trailerDueDatesReport());
    declareListReport(truckExpensesReport());
    declareListReport(oneTruckExpensesReport(), askTruckAndPeriod);
    declareListReport(programmeByDateReport());
    declareListReport(programmeByKmReport(), askKm);
    declareListReport(transportNotesReport());
    declareListReport(transportNotesNotInvoicedReport());
    declareListReport(clientNotesReport(), askClientAndPeriod);
    declareListReport(clientNotesNotInvoicedReport(), askClientAndPeriod);
    declareListReport(truckNotesReport(), askTruckAndPeriod);
    declareListReport(driverNotesReport()); // for the driver of a row: the note list and the staff list
    declareListReport(notesToInvoiceReport(), askClientAndPeriod);
    declareDocumentPrint(dailyReportPrint());
    declareDocumentPrint(visitPrint());
}

} // namespace fleet
