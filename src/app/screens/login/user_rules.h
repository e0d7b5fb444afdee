#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDataservice;
namespace db {
class Dataset;
}

// The 21 grantable rights, in the order of the authorisation menu and of the profile dialog.
// Stored as UTILISATEURAUTORISATION.MENU.
const QStringList& authorisationMenu();

// The first user, in the dataset's order, whose name and password match the typed ones: both
// trimmed, case ignored. On a match the dataset's current row is that user and its MATRICULE is
// returned; otherwise an empty text.
QString checkLogin(db::Dataset& iutilisateur, const QString& name, const QString& password);

// Which entries of the authorisation menu show checked for these stored rights: the profile
// dialog ignores case, unlike the main window.
QList<bool> profileChecks(const QStringList& storedMenus);

// The MENU of every row of a user (reopens iutilisateurautorisation on that matricule).
QStringList userRights(TDataservice& module, const QString& matricule);

// Replaces every right of the user by the given ones, each row posted (and so committed) at once.
void replaceRights(TDataservice& module, const QString& matricule, const QStringList& rights);

// The logged-in user as the profile shows him, read from the table (no shared dataset moves).
struct OwnProfile {
    QString matricule;
    QString identite;
    QString password;
};
OwnProfile ownProfile(TDataservice& module, const QString& matricule);

// Stores a user's new password, as typed, and commits it.
void changePassword(TDataservice& module, const QString& matricule, const QString& password);

// Whether the user's password is still the one given when the database was made, which the login
// asks him to change.
bool passwordToChange(TDataservice& module, const QString& matricule);

// Why a new password typed twice cannot replace the current one (empty when it can): it must be
// typed, twice alike, and differ from the current one as the login compares them (trimmed, case
// ignored).
QString newPasswordProblem(const QString& current, const QString& typed, const QString& again);
