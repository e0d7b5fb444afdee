/*
 * Builds the two reference-list screens, truck types and maintenance types, from declarations
 * handed to SelectScreen, together with the small edit dialogs their lists open, and resolves a
 * typed value against either list. Each declaration fixes the dataset, table, shown columns,
 * filter column, and code and label columns, and turns on the action buttons only in Manage mode.
 * resolveValue first looks the typed text up as a stored code. Only when no row matches does it
 * open the chooser, already filtered on the trimmed, upper-cased text, and return what the user
 * picks.
 */
#include "vehicle_choosers.h"

#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

namespace t = col::typecamion;
namespace e = col::typeentretien;

// Declaration behind TfrmtypecamionSelect; the same mode is passed to the SelectScreen base, so
// the declaration and the screen agree on Pick or Manage.
SelectScreenDecl truckTypeDecl(CallingMode mode)
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TfrmtypecamionSelect");
    d.caption = QStringLiteral("Types de Camion");
    d.dataset = ds::itypecamion;
    d.table = t::table;
    d.columns = {{t::TYPECAMION, QStringLiteral("Type Camion")}, {t::REMORQUE, QStringLiteral("Remorque")}};
    // A single box column, so box(0) in the header's filterBox is the TYPECAMION filter that
    // resolveValue fills.
    d.boxColumns = {t::TYPECAMION};
    d.codeColumn = t::TYPECAMION;
    d.labelColumn = t::TYPECAMION;
    d.rowNoun = QStringLiteral("type");
    d.actionButtons = mode == CallingMode::Manage; // kept up from the ribbon or the truck screen
    // The lambda only defers to createTruckTypeEdit, so a dialog is built when the list asks for
    // one, over the dataset the list passes in.
    d.editScreen = [](db::Dataset& types, QWidget* parent) { return createTruckTypeEdit(types, parent); };
    return d;
}

// Local to this file, unlike the truck-type dialog which the header exposes; it edits one
// free-text field.
EditScreen* createMaintenanceTypeEdit(db::Dataset& types, QWidget* parent)
{
    auto* s = new EditScreen(types, QStringLiteral("Type d'entretien"), parent);
    s->setObjectName(QStringLiteral("Tfrmtypeentretienmaj"));
    s->addField(QStringLiteral("Type d'entretien"), s->binder().text(e::TYPEENTRETIEN));
    return s;
}

SelectScreenDecl maintenanceTypeDecl(CallingMode mode)
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TfrmtypeentretienSelect");
    d.caption = QStringLiteral("Types d'Entretien");
    d.dataset = ds::itypeentretien;
    d.table = e::table;
    d.columns = {{e::TYPEENTRETIEN, QStringLiteral("Type d'Entretien")}};
    d.boxColumns = {e::TYPEENTRETIEN};
    d.codeColumn = e::TYPEENTRETIEN;
    d.labelColumn = e::TYPEENTRETIEN;
    d.rowNoun = QStringLiteral("type");
    d.actionButtons = mode == CallingMode::Manage; // kept up from the maintenance screen
    d.editScreen = [](db::Dataset& types, QWidget* parent) { return createMaintenanceTypeEdit(types, parent); };
    return d;
}

// The stored value, else the chooser on the text.
template <typename Chooser>
std::optional<PickedRow> resolveValue(const QString& table, const QString& column, const QString& typed, QWidget* parent)
{
    std::optional<PickedRow> known;
    // The same column is given as both code and label column, as in the declarations; a failure
    // caught by guarded ends with nothing rather than opening the chooser.
    if (!guarded([&] { known = findByCode(TDataservice::instance()->connection(), table, column, column, typed); }))
        return std::nullopt;
    if (known)
        return known;
    Chooser chooser(parent);
    // Example: typed " ab " becomes "AB" in the filter box, so the list opens on values starting
    // with AB.
    chooser.filterBox()->setText(typed.trimmed().toUpper());
    // Filtering before pick() means the dialog opens already narrowed instead of showing every
    // row.
    chooser.FiltrerAffichage(); // kept when it shows
    return chooser.pick();
}

} // namespace

TfrmtypecamionSelect::TfrmtypecamionSelect(QWidget* parent, CallingMode mode) : SelectScreen(truckTypeDecl(mode), mode, parent)
{
    setModal(true);
    resize(420, 400);
}

EditScreen* createTruckTypeEdit(db::Dataset& types, QWidget* parent)
{
    auto* s = new EditScreen(types, QStringLiteral("Type de Camion"), parent);
    s->setObjectName(QStringLiteral("Tfrmtypecamionmaj"));
    s->addField(QStringLiteral("Type de Camion"), s->binder().text(t::TYPECAMION));
    // REMORQUE is bound as a choice limited to "O" or "N", while the type itself stays free text.
    s->addField(QStringLiteral("Remorque"), s->binder().choice(t::REMORQUE, {QStringLiteral("O"), QStringLiteral("N")}));
    return s;
}

TfrmtypeentretienSelect::TfrmtypeentretienSelect(QWidget* parent, CallingMode mode)
    : SelectScreen(maintenanceTypeDecl(mode), mode, parent)
{
    setModal(true);
    // Same modal setup as the truck list, only narrower since it shows one column.
    resize(380, 400);
}

std::optional<PickedRow> resolveTruckType(const QString& typed, QWidget* parent)
{
    // TYPECAMION is both the lookup column and the chooser's filter column, so a miss and the
    // filtered list look at the same values.
    return resolveValue<TfrmtypecamionSelect>(t::table, t::TYPECAMION, typed, parent);
}

std::optional<PickedRow> resolveMaintenanceType(const QString& typed, QWidget* parent)
{
    return resolveValue<TfrmtypeentretienSelect>(e::table, e::TYPEENTRETIEN, typed, parent);
}
