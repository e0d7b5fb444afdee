/*
 * Maps the names the main window opens screens by to factories that build each fleet screen under
 * the given parent. The list screens come from their create functions. The three select screens
 * are built directly in Manage mode, unlike the Pick mode they use when a field is being filled.
 */
#include "fleet_screens.h"

#include "control_labels.h"
#include "daily_report_screens.h"
#include "itinerary_select.h"
#include "list_screen.h"
#include "maintenance_screens.h"
#include "personnel_screens.h"
#include "screen_registry.h"
#include "trailer_screens.h"
#include "transport_note_screens.h"
#include "truck_screens.h"
#include "vehicle_choosers.h"
#include "visit_screens.h"

void registerFleetScreens()
{
    // Each call builds a new screen. The names match the className set in the declarations, for
    // example TFrmrapportjournalier in createDailyReportList.
    registerScreen(QStringLiteral("TFrmCamion"), [](QWidget* parent) { return createTruckList(parent); });
    registerScreen(QStringLiteral("TFrmentretien"), [](QWidget* parent) { return createMaintenanceList(parent); });
    registerScreen(QStringLiteral("TFrmvisitemateriel"), [](QWidget* parent) { return createVisitList(parent); });
    // In Manage mode the control label list shows its action buttons, which it hides when used as
    // a picker.
    registerScreen(QStringLiteral("Tfrmparametresvisiteselect"),
                   [](QWidget* parent) { return new Tfrmparametresvisiteselect(parent, CallingMode::Manage); });
    registerScreen(QStringLiteral("TfrmREMORQUE"), [](QWidget* parent) { return createTrailerList(parent); });
    registerScreen(QStringLiteral("TFrmrapportjournalier"), [](QWidget* parent) { return createDailyReportList(parent); });
    registerScreen(QStringLiteral("TfrmPERSONEL"), [](QWidget* parent) { return createPersonnelList(parent); });
    registerScreen(QStringLiteral("TFrmbontransport"), [](QWidget* parent) { return createTransportNoteList(parent); });
    registerScreen(QStringLiteral("TfrmtypecamionSelect"),
                   [](QWidget* parent) { return new TfrmtypecamionSelect(parent, CallingMode::Manage); });
    registerScreen(QStringLiteral("TFrmiteneraireSelect"),
                   [](QWidget* parent) { return new TFrmiteneraireSelect(parent, CallingMode::Manage); });
}
