#include "fleet_screens.h"

#include "control_labels.h"
#include "list_screen.h"
#include "maintenance_screens.h"
#include "personnel_screens.h"
#include "screen_registry.h"
#include "trailer_screens.h"
#include "truck_screens.h"
#include "vehicle_choosers.h"
#include "visit_screens.h"

void registerFleetScreens()
{
    registerScreen(QStringLiteral("TFrmCamion"), [](QWidget* parent) { return createTruckList(parent); });
    registerScreen(QStringLiteral("TFrmentretien"), [](QWidget* parent) { return createMaintenanceList(parent); });
    registerScreen(QStringLiteral("TFrmvisitemateriel"), [](QWidget* parent) { return createVisitList(parent); });
    registerScreen(QStringLiteral("Tfrmparametresvisiteselect"),
                   [](QWidget* parent) { return new Tfrmparametresvisiteselect(parent, CallingMode::Manage); });
    registerScreen(QStringLiteral("TfrmREMORQUE"), [](QWidget* parent) { return createTrailerList(parent); });
    registerScreen(QStringLiteral("TfrmPERSONEL"), [](QWidget* parent) { return createPersonnelList(parent); });
    registerScreen(QStringLiteral("TfrmtypecamionSelect"),
                   [](QWidget* parent) { return new TfrmtypecamionSelect(parent, CallingMode::Manage); });
}
