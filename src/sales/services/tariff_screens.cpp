/*
 * Builds the client tariff list over the itarif dataset held by TDataservice, and the modal
 * "Tarif" dialog it opens for one tariff. The list's editScreen hook captures that same dataset,
 * so the dialog edits the row the list shows. The list re-reads itarif keyed on TYPETARIF. Every
 * field of the dialog sits in one unnamed one-column section bound straight to a TARIF column. The
 * only rule added to the form is that TYPETARIF must be filled.
 */
#include "tariff_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "edit_screen.h"
#include "list_screen.h"

namespace {
namespace t = col::tarif;
} // namespace

EditScreen* createTariffEdit(db::Dataset& tariffs, QWidget* parent)
{
    DocumentDecl d;
    d.className = QStringLiteral("Tfrmtarifmaj");
    d.caption = QStringLiteral("Tarif");
    d.sections = {{QString(), 1,
                   {textField(QStringLiteral("Type Tarif"), t::TYPETARIF),
                    textField(QStringLiteral("Libellé Tarif"), t::LIBELLE),
                    numberField(QStringLiteral("Distance minimale"), t::DISTANCEMIN),
                    numberField(QStringLiteral("Montant Fixe"), t::MONTANTFIXE),
                    numberField(QStringLiteral("Montant Minimum"), t::MONTANTMIN),
                    numberField(QStringLiteral("Tarif/Km"), t::TRAIFKM)}}};
    // TYPETARIF is the only field the form requires. It is also the key the list re-reads on.
    d.rules = [](DocumentForm& form) { form.binder().require(t::TYPETARIF); };
    auto* s = new EditScreen(tariffs, d, parent, QStringLiteral("OK"), QStringLiteral("Annuler"));
    s->resize(460, 260);
    return s;
}

ListScreen* createTariffList(QWidget* parent)
{
    // The dataset comes from the TDataservice instance, so the list and every dialog it opens work
    // on one dataset. The lambda below captures it by reference.
    db::Dataset& tariffs = TDataservice::instance()->dataset(ds::itarif);
    ListScreenDecl d;
    d.className = QStringLiteral("TFrmtarif");
    d.caption = QStringLiteral("Tarifs Clients");
    d.title = QStringLiteral("<<<  Tarifs Cleint >>>");
    d.dataset = ds::itarif;
    d.table = t::table;
    d.columns = {{t::TYPETARIF, QStringLiteral("Type Tarif")},   {t::LIBELLE, QStringLiteral("Libellé")},
                 {t::DISTANCEMIN, QStringLiteral("Distance Min")}, {t::MONTANTMIN, QStringLiteral("Montant Min")},
                 {t::MONTANTFIXE, QStringLiteral("Montat Fixe")},  {t::TRAIFKM, QStringLiteral("Tarif/Km")}};
    d.titleSort = false;
    d.rowNoun = QStringLiteral("tarif");
    d.rereadKey = t::TYPETARIF;
    d.deleteCaption = QStringLiteral("Supprimer");
    d.editScreen = [&tariffs](QWidget* parent) { return createTariffEdit(tariffs, parent); };
    return new ListScreen(d, tariffs, parent);
}
