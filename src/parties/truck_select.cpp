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
    setModal(true);
    dateBox_ = new PeriodBox(QStringLiteral("Du:"), QStringLiteral("Au :"));
    dateBox_->hide();
    addBelowBand(dateBox_);
    resize(420, 440);
}

void TfrmcamionSelect::setPresetCode(const QString& code)
{
    filterBox()->setText(code.trimmed().toUpper());
    preset_ = true;
}

void TfrmcamionSelect::setDatesVisible(bool visible)
{
    dateBox_->setVisible(visible);
}

QDate TfrmcamionSelect::du() const
{
    return dateBox_->du();
}

QDate TfrmcamionSelect::au() const
{
    return dateBox_->au();
}

void TfrmcamionSelect::showEvent(QShowEvent* event)
{
    dateBox_->setToday();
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
            known = findByCode(TDataservice::instance()->connection(), c::table, c::MATRICULE, c::MARQUE, typed);
        }))
        return std::nullopt;
    if (known)
        return known;
    TfrmcamionSelect picker(parent);
    picker.setPresetCode(typed);
    return picker.pick();
}
