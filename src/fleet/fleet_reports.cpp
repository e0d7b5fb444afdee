#include "fleet_reports.h"

#include "date_range_dialog.h"
#include "due_date_reports.h"
#include "list_report_action.h"
#include "maintenance_reports.h"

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

} // namespace

void registerFleetReports()
{
    declareListReport(truckDueDatesReport());
    declareListReport(trailerDueDatesReport());
    declareListReport(truckExpensesReport());
    declareListReport(oneTruckExpensesReport());
    declareListReport(programmeByDateReport());
    declareListReport(programmeByKmReport(), askKm);
}

} // namespace fleet
