/*
 * Declares the supplier picker over ifournis, and resolveSupplier for documents. A typed code that
 * parses as a whole number is looked up by FOURNIS in a private copy of ifournis. Anything else,
 * or an unknown number, opens the picker with the text preset in its code box. The picker applies
 * its filters on every first show.
 */
#include "supplier_select.h"

#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"
#include "supplier_screens.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

namespace f = col::fournis;

SelectScreenDecl supplierPickerDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TFrmFrsSelect");
    d.caption = QStringLiteral("Fournisseur");
    d.dataset = ds::ifournis;
    d.table = f::table;
    d.columns = {{f::FOURNIS, QStringLiteral("Code")},
                 {f::IDENTITE, QStringLiteral("Identité")},
                 {f::ADRESSE, QStringLiteral("Adresse")}};
    d.boxColumns = {f::FOURNIS, f::IDENTITE};
    d.orderDescColumn = QStringLiteral("fournis");
    d.codeColumn = f::FOURNIS;
    d.labelColumn = f::IDENTITE;
    d.rowNoun = QStringLiteral("fournisseur");
    d.editScreen = [](db::Dataset& suppliers, QWidget* parent) { return new TFrmfournisMAJ(suppliers, parent); };
    return d;
}

} // namespace

// The picker is always in Pick mode, with a period box for reports.
TFrmFrsSelect::TFrmFrsSelect(QWidget* parent) : SelectScreen(supplierPickerDecl(), CallingMode::Pick, parent)
{
    addPeriodBox(QStringLiteral("Du"), QStringLiteral("Au"));
    resize(700, 460);
}

void TFrmFrsSelect::setPresetCode(const QString& code)
{
    // Unlike the client picker, the code is only trimmed, not uppercased.
    codeBox()->setText(code.trimmed());
}

void TFrmFrsSelect::showEvent(QShowEvent* event)
{
    const bool first = !opened_;
    opened_ = true;
    // "0", even padded with blanks, stands for no supplier and is cleared before the first filter.
    if (first && codeBox()->text().trimmed() == QStringLiteral("0"))
        codeBox()->clear();
    SelectScreen::showEvent(event);
    if (!first)
        return;
    // The list is filtered on every first show, preset or not, so boxes filled in before showing
    // always apply.
    FiltrerAffichage();
    grid()->showCurrentRow();
}

std::optional<PickedRow> resolveSupplier(const QString& typed, QWidget* parent)
{
    std::optional<PickedRow> known;
    bool whole = false;
    // "042" gives 42; "A12" or an empty string gives whole false, and the lookup is skipped.
    const qlonglong code = typed.trimmed().toLongLong(&whole);
    if (!guarded([&] {
            // Returning early inside guarded still counts as success, so the picker opens.
            if (!whole)
                return;
            const std::unique_ptr<db::Dataset> suppliers = TDataservice::instance()->ownDataset(ds::ifournis);
            // The copy's SQL is replaced by an exact match on the code.
            suppliers->setSql(QStringLiteral("select * from fournis where fournis = :code"));
            suppliers->setParam(QStringLiteral("code"), code);
            suppliers->open();
            if (!suppliers->isEmpty())
                known = pickedRow(*suppliers, f::FOURNIS, f::IDENTITE);
        }))
        return std::nullopt;
    if (known)
        return known;
    TFrmFrsSelect picker(parent);
    picker.setPresetCode(typed);
    return picker.pick();
}
