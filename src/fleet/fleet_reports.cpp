#include "fleet_reports.h"

#include "daily_report_print.h"
#include "date_range_dialog.h"
#include "document_print_action.h"
#include "due_date_reports.h"
#include "list_report_action.h"
#include "maintenance_reports.h"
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

} // namespace

void registerFleetReports()
{
    declareListReport(truckDueDatesReport());
    declareListReport(trailerDueDatesReport());
    declareListReport(truckExpensesReport());
    declareListReport(oneTruckExpensesReport(), askTruckAndPeriod);
    declareListReport(programmeByDateReport());
    declareListReport(programmeByKmReport(), askKm);
    declareDocumentPrint(dailyReportPrint());
}

} // namespace fleet
