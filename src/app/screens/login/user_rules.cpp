/*
 * Free functions behind the login and the profile dialog. They match a typed login against
 * iutilisateur, read and replace a user's rights in UTILISATEURAUTORISATION, and read or update
 * one user's password through direct statements. userRights and replaceRights both reopen the
 * shared iutilisateurautorisation dataset on the given matricule, so the last call decides which
 * user that dataset shows. The order of authorisationMenu is the index contract between
 * profileChecks and the dialog's list.
 */
#include "user_rules.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/connection.h"
#include "db/statement.h"

namespace {
namespace u = col::utilisateur;
namespace ua = col::utilisateurautorisation;
} // namespace

const QStringList& authorisationMenu()
{
    // Built once on the first call; the positions here fix the dialog's item positions.
    static const QStringList menu = {
        QStringLiteral("Clients"),
        QStringLiteral("Fournisseurs"),
        QStringLiteral("Comptes"),
        QStringLiteral("Users"),
        QStringLiteral("Clôtures"),
        QStringLiteral("Articles"),
        QStringLiteral("Encours"),
        QStringLiteral("Entretiens/Sinistres"),
        QStringLiteral("Factures Clients"),
        QStringLiteral("Factures d'Achats"),
        QStringLiteral("Règlements Clients"),
        QStringLiteral("Règlements Fournisseurs"),
        QStringLiteral("Engagements Fournisseurs"),
        QStringLiteral("Mouvements Comptes"),
        QStringLiteral("Dossiers Scannés"),
        QStringLiteral("Impressions"),
        QStringLiteral("Importation de données"),
        QStringLiteral("Camions & Engins"),
        QStringLiteral("Agenda"),
        QStringLiteral("Répertoire Téléphonique"),
        QStringLiteral("Paramètres"),
    };
    return menu;
}

QString checkLogin(db::Dataset& iutilisateur, const QString& name, const QString& password)
{
    const QString wantedName = name.trimmed();
    const QString wantedPassword = password.trimmed();
    // Fetched in full before the scan, so rowCount covers every user.
    iutilisateur.fetchAll();
    // The column indexes are looked up once, outside the loop.
    const int identite = iutilisateur.field(u::IDENTITE).index();
    const int motpasse = iutilisateur.field(u::MOTPASSE).index();
    for (int row = 0; row < iutilisateur.rowCount(); ++row) {
        const QString n = iutilisateur.value(row, identite).toString().trimmed();
        const QString p = iutilisateur.value(row, motpasse).toString().trimmed();
        // The password comparison ignores case as well, so "Abc" and "abc" both log in.
        if (n.compare(wantedName, Qt::CaseInsensitive) == 0 && p.compare(wantedPassword, Qt::CaseInsensitive) == 0) {
            // The current row is moved first because field reads the current row.
            iutilisateur.setCurrentRow(row);
            return iutilisateur.field(u::MATRICULE).asString();
        }
    }
    return {};
}

QList<bool> profileChecks(const QStringList& storedMenus)
{
    QList<bool> checks;
    for (const QString& right : authorisationMenu())
        checks << storedMenus.contains(right, Qt::CaseInsensitive);
    return checks;
}

QStringList userRights(TDataservice& module, const QString& matricule)
{
    db::Dataset& rights = module.dataset(ds::iutilisateurautorisation);
    // The parameter takes effect only when the dataset is reopened, hence the close and open
    // around it.
    rights.close();
    rights.setParam(0, matricule);
    rights.open();
    rights.fetchAll();
    QStringList menus;
    const int menu = rights.field(ua::MENU).index();
    for (int row = 0; row < rights.rowCount(); ++row)
        menus << rights.value(row, menu).toString();
    return menus;
}

// All the new rights or none: a failure in the middle leaves the old ones.
void replaceRights(TDataservice& module, const QString& matricule, const QStringList& rights)
{
    db::Dataset& rows = module.dataset(ds::iutilisateurautorisation);
    try {
        // The delete and every insert run under one unit of work, and commit is reached only after
        // every post has succeeded.
        db::UnitOfWork work(module.connection());
        db::Statement remove(module.connection(), QStringLiteral("delete from UTILISATEURAUTORISATION where matricule=:matricule"));
        remove.setParam(QStringLiteral("matricule"), matricule);
        remove.execute();
        // Reopened on the matricule after the delete, so the appended rows belong to that user.
        rows.close();
        rows.setParam(0, matricule);
        rows.open();
        for (const QString& right : rights) {
            rows.append();
            rows.setValue(ua::MATRICULE, matricule);
            rows.setValue(ua::MENU, right);
            rows.post();
        }
        work.commit();
    } catch (...) {
        // The list shows what the database kept.
        rows.cancel();
        rows.reopen();
        // Rethrown so the caller reports the error.
        throw;
    }
}

OwnProfile ownProfile(TDataservice& module, const QString& matricule)
{
    db::Statement st(module.connection(), QStringLiteral("select matricule, identite, motpasse from UTILISATEUR where matricule=:matricule"));
    st.setParam(QStringLiteral("matricule"), matricule);
    st.open();
    OwnProfile me;
    // With no matching row, all three fields stay empty.
    if (st.next()) {
        // Only the matricule is trimmed; identity and password keep their stored spacing.
        me.matricule = st.value(u::MATRICULE).toString().trimmed();
        me.identite = st.value(u::IDENTITE).toString();
        me.password = st.value(u::MOTPASSE).toString();
    }
    st.closeCursor();
    return me;
}

void changePassword(TDataservice& module, const QString& matricule, const QString& password)
{
    db::Statement st(module.connection(), QStringLiteral("update UTILISATEUR set motpasse=:motpasse where matricule=:matricule"));
    st.setParam(QStringLiteral("motpasse"), password);
    st.setParam(QStringLiteral("matricule"), matricule);
    st.execute();
    // Committed right away so the new password holds even if nothing else is committed.
    module.IBTransaction1.CommitRetaining();
}

bool passwordToChange(TDataservice& module, const QString& matricule)
{
    db::Statement st(module.connection(),
                     QStringLiteral("select motpasseachanger from UTILISATEUR where matricule=:matricule"));
    st.setParam(QStringLiteral("matricule"), matricule);
    st.open();
    // Only the exact text "O" counts, and a missing user gives false.
    const bool toChange = st.next() && st.value(0).toString() == QLatin1String("O");
    st.closeCursor();
    return toChange;
}

// The rules are checked in order, and the first one that fails gives the message. Example: typed "
// Abc", again "abc", current "x" fails the second rule, because that comparison keeps case.
QString newPasswordProblem(const QString& current, const QString& typed, const QString& again)
{
    if (typed.trimmed().isEmpty())
        return QStringLiteral("Tapez le nouveau mot de passe.");
    if (typed.trimmed() != again.trimmed())
        return QStringLiteral("Les deux mots de passe tapés ne sont pas les mêmes.");
    if (typed.trimmed().compare(current.trimmed(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Le nouveau mot de passe doit être différent de l'actuel.");
    return {};
}
