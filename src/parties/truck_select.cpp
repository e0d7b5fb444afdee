/*
 * Declares the truck picker over ICAMION, filtered on the registration, and the two ways screens
 * use it. resolveTruck matches the typed registration with findByCode and otherwise opens the
 * picker preset on the text. truckPick wraps resolveTruck for a header field and treats an empty
 * field as an empty pick.
 */
#include "truck_select.h"

#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"

#include <QLineEdit>

namespace {

namespace c = col::camion;

SelectScreenDecl truckPickerDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TfrmcamionSelect");
    d.caption = QStringLiteral("Camions");
    d.dataset = ds::ICAMION;
    d.table = c::table;
    d.columns = {{c::MATRICULE, QStringLiteral("Matricule")}, {c::MARQUE, QStringLiteral("Marque")}};
    d.boxColumns = {c::MATRICULE};
    d.codeColumn = c::MATRICULE;
    d.labelColumn = c::MARQUE;
    d.rowNoun = QStringLiteral("camion");
    return d;
}

} // namespace

TfrmcamionSelect::TfrmcamionSelect(QWidget* parent, CallingMode mode) : SelectScreen(truckPickerDecl(), mode, parent)
{
    // The dialog is modal in every mode, including the uses that need the period box.
    setModal(true);
    addPeriodBox(QStringLiteral("Du:"), QStringLiteral("Au :"));
    resize(420, 440);
}

void TfrmcamionSelect::setPresetCode(const QString& code)
{
    filterBox()->setText(code.trimmed().toUpper());
    // The preset flag is set even for empty text, so the first show still runs FiltrerAffichage.
    preset_ = true;
}

void TfrmcamionSelect::showEvent(QShowEvent* event)
{
    const bool first = !opened_;
    opened_ = true;
    SelectScreen::showEvent(event);
    if (!first)
        return;
    if (preset_)
        FiltrerAffichage();
    grid()->showCurrentRow();
}

std::optional<PickedRow> resolveTruck(const QString& typed, QWidget* parent)
{
    std::optional<PickedRow> known;
    if (!guarded([&] {
            // A lookup that fails returns nothing without opening the picker.
            known = findByCode(TDataservice::instance()->connection(), c::table, c::MATRICULE, c::MARQUE, typed);
        }))
        return std::nullopt;
    if (known)
        return known;
    TfrmcamionSelect picker(parent);
    picker.setPresetCode(typed);
    return picker.pick();
}

DocPick truckPick(const QString& field)
{
    DocPick pick;
    pick.field = field;
    pick.resolve = [](const QString& typed, QWidget* parent) -> std::optional<PickedRow> {
        // Empty text gives an empty row, not nullopt, so clearing the field is accepted as a pick.
        if (typed.isEmpty())
            return PickedRow{};
        return resolveTruck(typed, parent);
    };
    // The truck is resolved on leaving the field. required is false, so the header may be left
    // without a truck.
    pick.whenLeft = true;
    pick.keepsHeld = true;
    pick.required = false;
    return pick;
}
