/*
 * Maps ribbon entries and menu lines to the right that governs them, and tests whether a user's
 * stored rights hold a right. Both lookups walk the same scope table and compare captions exactly.
 * A caption here must therefore match the ribbon or menu table character for character, blanks
 * included.
 */
#include "rights.h"

const std::vector<RightScope>& rightScopes()
{
    // A caption may appear in both lists of one scope, as "Paramètres Visites" does under "Camions
    // & Engins"; the two lists are searched separately.
    static const std::vector<RightScope> scopes = {
        {"Clients", {"Clients", "Echéances Clients"}, {}},
        {"Fournisseurs", {"Fournisseurs"}, {}},
        {"Comptes", {"Comptes"}, {}},
        // Its entry stays on: without the right it opens the user's own profile (rightForScreen).
        {"Users", {}, {}},
        {"Clôtures", {"Clôture"}, {}},
        {"Articles", {"Services à Rendre aux Clients"}, {}}, // the ARTICLE table: services sold
        {"Encours", {"Encours"}, {}},
        {"Entretiens/Sinistres",
         {"Sinistres", "Entetien et Réparations"},
         {"Entretiens et Réparations", "Programmes d'Entretien Préventif/Date", "Programmes d'Entretien Préventif/Km",
          "Rapport des Dépenses Globales", "Rapport des Dépenses/Camion"}},
        {"Factures Clients", {" Factures Clients", " Factures Proforma", "Avoirs Clients"},
         {"Avoirs Clients", "Factures Proforma/Devis"}},
        {"Factures d'Achats", {"Factures Achats"}, {}},
        {"Règlements Clients", {"Règlements Clients"}, {}},
        {"Règlements Fournisseurs", {"Règlements Fournisseurs"}, {}},
        {"Engagements Fournisseurs", {"Engagements Fournisseurs"}, {}},
        {"Mouvements Comptes", {"Mouvements Comptes"}, {}},
        {"Dossiers Scannés", {"Dossiers Scannés"}, {}},
        {"Impressions",
         {"Imprimer Effet", "Chiffre d'Affaire", "Etat des Dépenses et Achats", "Etat Périodique des Retenues à la Source"},
         {}},
        {"Importation de données", {"Importation"}, {}},
        {"Camions & Engins",
         {"Engins", "Remorques", "Programme d'Entretiens et Rapports d'Activité d'Entretien", "Rapport Journalier",
          "Rapport Visite Matériel", "Paramètres Visites", "Personnel", "Intinéraires", "Types de Camion"},
         {"Mise à Jour des données Camions", "Mise à Jour des données Remorques", "Rapports Journaliers",
          "Rapports de Visites Matériels", "Paramètres Visites", "Personnel", "Iténéraires", "Rapport des Consommations",
          "Etat Périodique des Activités", "Etat Périodique des Activités/Camion ", "Etat Global des Echéances"}},
        {"Agenda", {"Agenda"}, {}},
        {"Répertoire Téléphonique", {"Répertoire Téléphonique"}, {}},
        {"Paramètres",
         {"Paramètres Société", "Articles & Produits Achetés", "Devises", "Retenues à la Source", "Tarifs", "Branches",
          "Risques", "Familles Polices d'Assurance", "Types des Contrats d'Assurance", "Initialisation",
          "Exécuter Script"},
         {"Articles et Produits Achetés", "Etat des Stocks"}},
    };
    return scopes;
}

namespace {

// Walks the scopes in table order, looking only at the list the member pointer names; the first
// scope that holds the caption gives the right. Example: rightForEntry(" Factures Clients") and
// rightForMenuLine("Avoirs Clients") both give "Factures Clients". A caption found nowhere gives
// an empty string.
QString rightFor(const QString& caption, std::vector<const char*> RightScope::*captions)
{
    for (const RightScope& scope : rightScopes())
        for (const char* governed : scope.*captions)
            if (caption == QString::fromUtf8(governed))
                return QString::fromUtf8(scope.right);
    return {};
}

} // namespace

QString rightForEntry(const QString& caption)
{
    return rightFor(caption, &RightScope::entries);
}

QString rightForMenuLine(const QString& caption)
{
    return rightFor(caption, &RightScope::menuLines);
}

// The stored name must match the whole right, case included, so "clients" does not hold "Clients".
// An empty list holds nothing.
bool holdsRight(const QStringList& storedMenus, const QString& right)
{
    return storedMenus.contains(right, Qt::CaseSensitive);
}

// Only the users screen asks for a right; every other screen name gives an empty string.
QString rightForScreen(const QString& screen)
{
    return screen == QLatin1String("TFrmUtilisateur") ? QStringLiteral("Users") : QString();
}
