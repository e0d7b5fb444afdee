/*
 * Turns an error kind into the French sentence the user reads, putting `what` (a field label,
 * file, server or name) where the kind takes one. A kind with no sentence of its own gives `what`
 * unchanged. fromServer builds an Error from a server refusal: the kind's sentence is the message,
 * or a general refusal sentence for Other, and the server's text, code and column are kept with
 * it.
 */
#include "error.h"

namespace db {

QString messageFor(ErrorKind kind, const QString& what)
{
    switch (kind) {
    case ErrorKind::DuplicateKey:
        return QStringLiteral("Ce code existe déjà.");
    // Another workstation holds the row now, so trying again later can succeed; RowChanged instead
    // means the row's values differ from those the edit started from.
    case ErrorKind::UpdateConflict:
        return QStringLiteral("Cette ligne est en cours de modification par un autre poste : réessayez dans un instant.");
    case ErrorKind::ForeignKey:
        return QStringLiteral("La pièce de cette ligne n'existe plus : un autre poste l'a supprimée. "
                              "La ligne n'est pas enregistrée.");
    // post() passes the field's display label; with no label, a general sentence is used.
    case ErrorKind::Required:
        return what.isEmpty() ? QStringLiteral("Un champ obligatoire n'est pas renseigné.")
                              : QStringLiteral("Le champ « %1 » doit être renseigné.").arg(what);
    case ErrorKind::NumericOverflow:
        return QStringLiteral("Un nombre est trop grand pour être enregistré.");
    case ErrorKind::DateOutOfRange:
        return QStringLiteral("Une date est hors des limites admises.");
    case ErrorKind::TextTooLong:
        return what.isEmpty() ? QStringLiteral("Un texte est plus long que son champ ne le permet.")
                              : QStringLiteral("Le texte du champ « %1 » est trop long.").arg(what);
    case ErrorKind::ConnectionLost:
        return QStringLiteral("La connexion à la base de données est perdue : fermez puis relancez le programme.");
    case ErrorKind::Unreachable:
        // The name goes in parentheses only when given: "srv" gives "injoignable (srv) : …", an
        // empty one gives "injoignable : …".
        return QStringLiteral("Le serveur de la base de données est injoignable%1 : vérifiez le réseau et le chemin "
                              "de la base.")
            .arg(what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what));
    case ErrorKind::NotADatabase:
        return what.isEmpty() ? QStringLiteral("Ce fichier n'est pas une base de données.")
                              : QStringLiteral("Le fichier %1 n'est pas une base de données.").arg(what);
    case ErrorKind::FileMissing:
        return what.isEmpty() ? QStringLiteral("La base de données est introuvable : vérifier le chemin de la base.")
                              : QStringLiteral("La base de données %1 est introuvable : vérifier le chemin de la base.")
                                    .arg(what);
    case ErrorKind::HeldByAnotherProgram:
        // The space before the name is added only with the name, so an empty one leaves no double
        // space.
        return QStringLiteral("La base de données%1 est ouverte par un autre programme : fermez-le, ou, pour "
                              "travailler à plusieurs postes sur la même base, installez le serveur et nommez-le dans le "
                              "fichier de paramètres de chaque poste (README, « Several workstations on one "
                              "database »).")
            .arg(what.isEmpty() ? QString() : QStringLiteral(" %1").arg(what));
    case ErrorKind::NoPermission:
        return what.isEmpty() ? QStringLiteral("Accès refusé à la base de données : droits insuffisants.")
                              : QStringLiteral("Accès refusé à %1 : droits insuffisants.").arg(what);
    case ErrorKind::Login:
        return QStringLiteral("Le serveur de la base de données refuse l'utilisateur ou le mot de passe "
                              "(User= et Password= du fichier de paramètres).");
    case ErrorKind::RowChanged:
        return QStringLiteral("Cette ligne a été modifiée par un autre poste : actualisez-la, puis refaites votre "
                              "modification.");
    // Used both when a delete or guarded update finds no row by its old key and when there is no
    // current row to edit.
    case ErrorKind::RowGone:
        return QStringLiteral("Cette ligne n'existe plus : un autre poste l'a supprimée ou a changé son code.");
    case ErrorKind::SettingsUnreadable:
        // Unlike the other kinds, the file name is inserted even when empty.
        return QStringLiteral("Le fichier de paramètres %1 ne peut pas être lu : vérifiez ses droits d'accès.").arg(what);
    // These kinds fall through to return `what` as given, so a rule's own refusal text reaches the
    // user unchanged.
    case ErrorKind::Other:
    case ErrorKind::RuleRefused:
        break;
    }
    return what;
}

// The column is passed to messageFor as `what`, so a Required or TextTooLong refusal names that
// column.
Error Error::fromServer(long code, ErrorKind kind, const QString& serverText, const QString& column)
{
    // The server's words are English: the user reads a French sentence, the text stays as the detail.
    const QString message = kind != ErrorKind::Other
                                ? messageFor(kind, column)
                                : QStringLiteral("La base de données a refusé l'opération (voir les détails).");
    // The server's text becomes the detail and its code is kept, so the French message stays short
    // while nothing the server said is lost.
    Error e(kind, message, serverText, code);
    // Kept on the error so that a refused column can be named by its label when the error leaves
    // the dataset.
    e.column_ = column;
    return e;
}

} // namespace db
