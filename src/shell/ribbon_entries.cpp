/*
 * Holds the static tables from which the main window builds its ribbon and pop-up menus, and the
 * lookups over them. Entries are found by their caption exactly as written here, leading blanks
 * included. screenFor picks the registered screen an entry opens for the company's activity type.
 * Each table is a function-local static, built on first call and kept until exit, so the
 * references returned and the pointers from findRibbonEntry stay valid.
 */
#include "ribbon_entries.h"

namespace {
using enum Opening;
// Short names for the right-click menus used in the table rows below.
constexpr RightMenu docs = RightMenu::Documents;
constexpr RightMenu fleet = RightMenu::Fleet;
} // namespace

// Page titles in tab order; every entry's page field below uses one of these titles.
const QStringList& ribbonPages()
{
    static const QStringList pages = {
        QStringLiteral("Clients"),  QStringLiteral("Fournisseurs"), QStringLiteral("Comptes"),
        QStringLiteral("Impressions"), QStringLiteral("Administration"), QStringLiteral("Outils"),
        QStringLiteral("Engins"), QStringLiteral("Assurance"),
    };
    return pages;
}

const std::vector<RibbonEntry>& ribbonEntries()
{
    // Rows leave out trailing fields to take the defaults: no screen, no activity-specific screens
    // and no right-click menu. The Encours row names a screen per activity: TFrmencours by
    // default, Tfrmcontratabonnement for Assurance and TFrmbontransport for Transport. The lookup
    // name of " Factures Clients" includes its leading blank. The calculator row's caption is
    // calculatorEntry.
    static const std::vector<RibbonEntry> entries = {
        {"Clients", "Clients", true, "☺", OneOfAKind, "TFrmClient"},
        {"Clients", "Encours", true, "✎", OneOfAKind, "TFrmencours", "Tfrmcontratabonnement", "TFrmbontransport"},
        {"Clients", " Factures Clients", true, "FC", OneOfAKind, "Tfrmfacture", "TFrmquittance", "Tfrmfacturetransport", docs},
        {"Clients", " Factures Proforma", true, "PF", OneOfAKind, "TFrmclientdevis", "", "", docs},
        {"Clients", "Avoirs Clients", true, "AV", OneOfAKind, "TFrmfactureavoir", "", "", docs},
        {"Clients", "Règlements Clients", true, "RC", OneOfAKind, "TFrmRegClient"},
        {"Clients", "Dossiers Scannés", false, "▤", Nothing},
        {"Clients", "Echéances Clients", true, "⚠", Report, "EtatEcheancesClients"},

        {"Fournisseurs", "Fournisseurs", true, "☗", OneOfAKind, "TFrmFournis"},
        {"Fournisseurs", "Factures Achats", false, "FA", OneOfAKind, "TFrmfacturefournisseur"},
        {"Fournisseurs", "Règlements Fournisseurs", false, "RF", OneOfAKind, "TFrmRegFournisseur", "Tfrmfeuille"},
        {"Fournisseurs", "Engagements Fournisseurs", false, "⚠", Report, "EtatEngagementsFournisseurs"},

        {"Comptes", "Comptes", true, "⚖", OneOfAKind, "TFrmCompte"},
        {"Comptes", "Mouvements Comptes", false, "⇄", OneOfAKind, "TFrmMvtComptes"},

        {"Impressions", "Imprimer Effet", true, "✉", OneOfAKind, "TFrmeffets"},
        {"Impressions", "Chiffre d'Affaire", true, "∑", Report, "EtatChiffreAffaire"},
        {"Impressions", "Etat des Dépenses et Achats", true, "DA", Report, "EtatDepensesAchats"},
        {"Impressions", "Etat Périodique des Retenues à la Source", true, "%", Report, "EtatRetenuesSource"},

        {"Administration", "Paramètres Société", true, "⚙", OneOfAKind, "Tfrmsociete"},
        {"Administration", "Services à Rendre aux Clients", true, "☑", Catalogue, "TFrmserviceSelect"},
        {"Administration", "Articles & Produits Achetés", true, "▦", Catalogue, "TfrmproduitSelect"},
        {"Administration", "Devises", true, "€", OneOfAKind, "TFrmMonnaie"},
        {"Administration", "Retenues à la Source", true, "%", OneOfAKind, "TfRMretenuesource"},
        {"Administration", "Clôture", false, "✔", OneOfAKind, "TFRMCLOTURE"},
        {"Administration", "Tarifs", true, "T", OneOfAKind, "TFrmtarif"},
        {"Administration", "Users", true, "☻", OneOfAKind, "TFrmUtilisateur"},

        {"Outils", "Répertoire Téléphonique", true, "☎", OneOfAKind, "TFrmrepertoire"},
        {"Outils", "Agenda", true, "☷", OneOfAKind, "TFrmAGENDA"},
        {"Outils", calculatorEntry, true, "±", Calculator},
        {"Outils", "Importation", false, "⇩", OneOfAKind, "TfmImpDlg"},
        {"Outils", "Initialisation", false, "↺", Modal, "TFrminitialisation"},
        {"Outils", "Exécuter Script", false, "»", ScriptPanel},

        {"Engins", "Engins", true, "EN", OneOfAKind, "TFrmCamion", "", "", fleet},
        {"Engins", "Remorques", true, "RE", OneOfAKind, "TfrmREMORQUE", "", "", fleet},
        {"Engins", "Entetien et Réparations", true, "⚒", OneOfAKind, "TFrmentretien", "", "", fleet},
        {"Engins", "Programme d'Entretiens et Rapports d'Activité d'Entretien", true, "☰", FleetReportsMenu, "", "", "", fleet},
        {"Engins", "Rapport Journalier", true, "RJ", OneOfAKind, "TFrmrapportjournalier", "", "", fleet},
        {"Engins", "Rapport Visite Matériel", true, "VM", OneOfAKind, "TFrmvisitemateriel", "", "", fleet},
        {"Engins", "Paramètres Visites", true, "⚙", OneOfAKind, "Tfrmparametresvisiteselect"},
        {"Engins", "Personnel", true, "☻", OneOfAKind, "TfrmPERSONEL"},
        {"Engins", "Types de Camion", true, "TC", Catalogue, "TfrmtypecamionSelect"},
        {"Engins", "Intinéraires", true, "↦", OneOfAKind, "TFrmiteneraireSelect"},

        {"Assurance", "Branches", true, "☂", OneOfAKind, "TfrmbrancheSelect"},
        {"Assurance", "Risques", true, "⚡", OneOfAKind, "TfrmrisqueSelect"},
        {"Assurance", "Sinistres", true, "✚", OneOfAKind, "TFrmsinistre"},
        {"Assurance", "Familles Polices d'Assurance", true, "☰", OneOfAKind, "TfrmfamillecontratSelect"},
        {"Assurance", "Types des Contrats d'Assurance", true, "T", OneOfAKind, "TfrmtypecontratSelect"},
    };
    return entries;
}

// Linear search in table order by exact caption. The first match wins, and null means no entry has
// that caption. The pointer returned points into the static table.
const RibbonEntry* findRibbonEntry(const QString& caption)
{
    for (const RibbonEntry& e : ribbonEntries())
        if (QString::fromUtf8(e.caption) == caption)
            return &e;
    return nullptr;
}

// An activity-specific screen wins only when the row names one; an empty name falls back to the
// default screen. Example: "Encours" gives TFrmbontransport for "Transport", Tfrmcontratabonnement
// for "Assurance" and TFrmencours for any other type, while "Clients" gives TFrmClient for every
// type.
QString screenFor(const RibbonEntry& entry, const QString& activityType)
{
    // Reading the first character relies on the name being non-null. The defaults are empty
    // strings, whose first character is zero, so they count as not given.
    if (activityType == QLatin1String("Assurance") && *entry.assuranceScreen)
        return QString::fromUtf8(entry.assuranceScreen);
    if (activityType == QLatin1String("Transport") && *entry.transportScreen)
        return QString::fromUtf8(entry.transportScreen);
    return QString::fromUtf8(entry.screen);
}

// Only these four openings go through a registered screen or report name. The fleet-reports menu,
// the calculator, the script panel and Nothing do not.
bool opensScreen(Opening opening)
{
    switch (opening) {
    case OneOfAKind:
    case Modal:
    case Catalogue:
    case Report:
        return true;
    default:
        return false;
    }
}

const QStringList& screensNotBuiltYet()
{
    // The list is empty, so no screen or report named by the tables counts as not built.
    static const QStringList screens;
    return screens;
}

const std::vector<MenuEntry>& documentsMenu()
{
    // rightForMenuLine maps these captions to rights by exact text, so a caption changed here must
    // be changed in the rights table too.
    static const std::vector<MenuEntry> entries = {
        {"Avoirs Clients", OneOfAKind, "TFrmfactureavoir"},
        {"Factures Proforma/Devis", OneOfAKind, "TFrmclientdevis"},
    };
    return entries;
}

const std::vector<MenuEntry>& fleetMenu()
{
    // A null caption makes a separator. "Articles et Produits Achetés" opens its screen modally
    // here, while the ribbon entry for the same screen opens it as a catalogue.
    static const std::vector<MenuEntry> entries = {
        {"Mise à Jour des données Camions", OneOfAKind, "TFrmCamion"},
        {"Mise à Jour des données Remorques", OneOfAKind, "TfrmREMORQUE"},
        {"Entretiens et Réparations", OneOfAKind, "TFrmentretien"},
        {"Rapports Journaliers", OneOfAKind, "TFrmrapportjournalier"},
        {"Rapports de Visites Matériels", OneOfAKind, "TFrmvisitemateriel"},
        {nullptr, Nothing},
        {"Paramètres Visites", OneOfAKind, "Tfrmparametresvisiteselect"},
        {"Articles et Produits Achetés", Modal, "TfrmproduitSelect"},
        {"Personnel", OneOfAKind, "TfrmPERSONEL"},
        {"Iténéraires", OneOfAKind, "TFrmiteneraireSelect"},
    };
    return entries;
}

const std::vector<MenuEntry>& fleetReportsMenu()
{
    // Lines with Nothing do nothing when clicked. "Etat Périodique des Activités/Camion " ends in
    // a blank that the rights table repeats, because captions are compared exactly.
    static const std::vector<MenuEntry> entries = {
        {"Programmes d'Entretien Préventif/Date", Report, "EtatProgrammesDate"},
        {"Programmes d'Entretien Préventif/Km", Report, "EtatProgrammesKm"},
        {"Rapport des Dépenses Globales", Report, "EtatDepensesGlobales"},
        {"Rapport des Dépenses/Camion", Report, "EtatDepensesCamion"},
        {"Rapport des Consommations", Nothing},
        {nullptr, Nothing},
        {"Etat Périodique des Activités", Nothing},
        {"Etat Périodique des Activités/Camion ", Report, "EtatActivitesCamion"},
        {"Etat Global des Echéances", Report, "EtatGlobalEcheances"},
        {nullptr, Nothing},
        {"Etat des Stocks", Report, "EtatStocks"},
    };
    return entries;
}
