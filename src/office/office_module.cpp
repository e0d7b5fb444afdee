/*
 * Bundles the office area into one AreaModule. It registers agenda::installAgendaRules as the
 * table rules of iagenda. It registers four screens by class name, each with a factory that builds
 * the screen under a given parent. It also declares the agenda's reports.
 */
#include "office_module.h"

#include "agenda_rules.h"
#include "agenda_screen.h"
#include "dataset_names.h"
#include "directory_screen.h"
#include "import_screen.h"
#include "office_reports.h"
#include "screen_registry.h"
#include "table_rules.h"
#include "wipe_screen.h"

namespace {

void registerOfficeTableRules()
{
    registerTableRules(ds::iagenda, [](db::Dataset& d, TDataservice&) { agenda::installAgendaRules(d); });
}

void registerOfficeScreens()
{
    registerScreen(QStringLiteral("TFrmAGENDA"), [](QWidget* parent) { return new TFrmAGENDA(parent); });
    registerScreen(QStringLiteral("TFrmrepertoire"), [](QWidget* parent) { return new TFrmrepertoire(parent); });
    registerScreen(QStringLiteral("TfmImpDlg"), [](QWidget* parent) { return new TfmImpDlg(parent); });
    registerScreen(QStringLiteral("TFrminitialisation"), [](QWidget* parent) { return new TFrminitialisation(parent); });
}

} // namespace

// The initializer gives the area's name, then its table-rules hook, screens hook and reports hook,
// all as plain function pointers.
const AreaModule officeModule{"office", &registerOfficeTableRules, &registerOfficeScreens, &agenda::registerAgendaReports};
