/*
 * Builds the two modal pickers for a maintenance line's article, and the functions that try a
 * typed code before opening them. Each picker is a SelectScreen in Pick mode. It is built from a
 * declaration that names its dataset, columns, filter box, kept condition and order. Its
 * constructor binds that condition's parameter, then calls FiltrerAffichage so the list opens
 * already restricted. The resolve functions first run the exact lookup from maintenance_rules
 * inside guarded. A match is returned without any window, a failed lookup gives nothing, and only
 * a miss opens the picker and returns its pick.
 */
#include "maintenance_pickers.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"
#include "maintenance_rules.h"

namespace {

namespace pg = col::camionprogram;
namespace pc = col::produit_charge;

// The programme picker has a single filter box on the article column, and its kept condition keeps
// only the rows of the truck bound as :camion, ordered by article.
SelectScreenDecl programmeDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TfrmprogramSelect");
    d.caption = QStringLiteral("Programme d'Entretien Préventif");
    d.dataset = ds::Icamionprogram;
    d.table = pg::table;
    d.columns = {{pg::ARTICLE, QStringLiteral("Article")},
                 {pg::LIBELLEARTICLE, QStringLiteral("Désignation  ")},
                 {pg::ACTIONAFAIRE, QStringLiteral("Action à Faire")},
                 {pg::DATEDERNIERCHANGEMENT, QStringLiteral("Date Der. Chang.")},
                 {pg::KMDERNIERCHANGEMENT, QStringLiteral("Km Dern. Chang.")},
                 {pg::DUREEJOUR, QStringLiteral("Durée(J)")},
                 {pg::NBKM, QStringLiteral("Nb. Km")}};
    d.boxColumns = {pg::ARTICLE};
    d.keptCondition = QStringLiteral("camion = :camion");
    d.order = QStringLiteral("article");
    d.codeColumn = pg::ARTICLE;
    d.labelColumn = pg::LIBELLEARTICLE;
    return d;
}

// The product picker filters on the designation, keeps the rows of the :typeentretien bound by its
// constructor and sorts them by designation.
SelectScreenDecl productDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("Tfrmproduitentretien");
    d.caption = QStringLiteral("Articles");
    d.dataset = ds::iarticleentretien;
    d.table = pc::table;
    d.columns = {{pc::CODE, QStringLiteral("Article")},
                 {pc::DESIGNATION, QStringLiteral("Désignation")},
                 {pc::PRIX, QStringLiteral("Prix Un")},
                 {pc::TVA, QStringLiteral("%TVA")}};
    d.boxColumns = {pc::DESIGNATION};
    d.keptCondition = QStringLiteral("typeentretien = :typeentretien");
    d.order = QStringLiteral("designation");
    d.codeColumn = pc::CODE;
    d.labelColumn = pc::DESIGNATION;
    d.rowNoun = QStringLiteral("article");
    return d;
}

} // namespace

TfrmprogramSelect::TfrmprogramSelect(const QString& truck, QWidget* parent)
    : SelectScreen(programmeDecl(), CallingMode::Pick, parent)
{
    setModal(true);
    // The truck is bound before FiltrerAffichage, so the first display already runs the kept
    // condition for it.
    dataset().setParam(QStringLiteral("camion"), truck);
    FiltrerAffichage();
    resize(760, 400);
}

Tfrmproduitentretien::Tfrmproduitentretien(const QString& maintenanceType, QWidget* parent)
    : SelectScreen(productDecl(), CallingMode::Pick, parent)
{
    setModal(true);
    // The maintenance type is bound before the first FiltrerAffichage, as in the programme picker.
    dataset().setParam(QStringLiteral("typeentretien"), maintenanceType);
    FiltrerAffichage();
    resize(640, 420);
}

std::optional<PickedRow> resolveProgrammeRow(const QString& truck, const QString& typed, QWidget* parent)
{
    std::optional<PickedRow> known;
    // When guarded reports failure, the function returns nothing without opening the picker, which
    // the caller cannot tell apart from a cancelled pick.
    if (!guarded([&] { known = maintenance::programmeRow(TDataservice::instance()->connection(), truck, typed); }))
        return std::nullopt;
    // Only a single exact match, case ignored, is taken without a window; an empty typed code, a
    // miss or an article found twice all open the truck's picker.
    if (known)
        return known;
    TfrmprogramSelect programme(truck, parent);
    return programme.pick();
}

std::optional<PickedRow> resolveMaintenanceProduct(const QString& maintenanceType, const QString& typed, QWidget* parent)
{
    std::optional<PickedRow> known;
    if (!guarded([&] {
            known = maintenance::maintenanceProduct(TDataservice::instance()->connection(), maintenanceType, typed);
        }))
        return std::nullopt;
    // A product found by its exact code is used as is; an empty code or no match opens the picker
    // for this maintenance type.
    if (known)
        return known;
    Tfrmproduitentretien products(maintenanceType, parent);
    return products.pick();
}
