#include "rights.h"

const std::vector<RightEffect>& rightEffects()
{
    using K = RightEffect::Kind;
    static const std::vector<RightEffect> effects = {
        {"Clients", "Clients", K::Enable},
        {"Fournisseurs", "Fournisseurs", K::Enable},
        {"Comptes", "Comptes", K::Enable},
        {"Users", "Users", K::Enable},
        {"Clôtures", "Clôture", K::Show},
        {"Articles", "", K::None},
        {"Encours", "Encours", K::Show},
        {"Entretiens/Sinistres", "Sinistres", K::Show},
        {"Factures Clients", " Factures Clients", K::Show},
        {"Factures d'Achats", "Factures Achats", K::Show},
        {"Règlements Clients", "Règlements Clients", K::Show},
        {"Règlements Fournisseurs", "Règlements Fournisseurs", K::Show},
        {"Engagements Fournisseurs", "Engagements Fournisseurs", K::Show},
        {"Mouvements Comptes", "Mouvements Comptes", K::Show},
        {"Dossiers Scannés", "Dossiers Scannés", K::Show},
        {"Impressions", "Imprimer Effet", K::Enable},
        {"Importation de données", "Importation", K::Show},
        {"Camions & Engins", "Remorques", K::Show},
        {"Agenda", "Agenda", K::Enable},
        {"Répertoire Téléphonique", "Répertoire Téléphonique", K::Enable},
        {"Paramètres", "Articles & Produits Achetés", K::Enable},
    };
    return effects;
}

std::vector<RightEffect> grantedEffects(const QStringList& storedMenus)
{
    std::vector<RightEffect> granted;
    for (const RightEffect& effect : rightEffects()) {
        const QString right = QString::fromUtf8(effect.right);
        for (const QString& menu : storedMenus)
            if (menu == right && effect.kind != RightEffect::None)
                granted.push_back(effect);
    }
    return granted;
}

QString rightForScreen(const QString& screen)
{
    return screen == QLatin1String("TFrmUtilisateur") ? QStringLiteral("Users") : QString();
}
