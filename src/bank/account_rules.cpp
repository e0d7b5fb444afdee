/*
 * Validates cheque-book number ranges and refuses deleting a book whose cheques carry a date,
 * amount or label. It also drives the books, cheques and movements datasets for the screens.
 * Number checks accept trimmed strings of one to ten digits, capped at the 32-bit signed maximum.
 * Problems come back as French messages, which the posting and deleting helpers turn into
 * db::refused exceptions. The opening helpers close a dataset, set its parameters and reopen it,
 * so new parameters take effect on the reopen.
 */
#include "account_rules.h"

#include "columns.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"

#include <QRegularExpression>

namespace bank {

namespace bk = col::carnetcheque;
namespace mv = col::mvtdescomptes;

const QStringList& chequeStates()
{
    static const QStringList states = {QStringLiteral("Validé"), QStringLiteral("En Circulation"),
                                       QStringLiteral("Annulé"), QStringLiteral("Préavis"),
                                       QStringLiteral("Préavis Régularisé"), QStringLiteral("Impayé"),
                                       QStringLiteral("Impayé Régularisé")};
    return states;
}

bool isBankAccount(const QString& typeCompte)
{
    return typeCompte.trimmed() == QLatin1String("Banque");
}

namespace {

// Digits only, within what the database counts with.
bool chequeNumber(const QVariant& value, qint64* number)
{
    // Ten digits at most, so a value like 9999999999 matches the pattern but is then rejected by
    // the bound below; toLongLong cannot overflow qint64 here.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    const QString text = value.toString().trimmed();
    if (!digits.match(text).hasMatch())
        return false;
    *number = text.toLongLong();
    return *number <= 2147483647;
}

bool isEmpty(const QVariant& value)
{
    // A null value, or one made only of blanks, counts as empty, so "  " is accepted as no number.
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

QString chequeBookProblem(const QVariant& debut, const QVariant& fin)
{
    qint64 first = 0, last = 0;
    // first and last stay 0 for an empty value; the range test below runs only when both are
    // given.
    if (!isEmpty(debut) && !chequeNumber(debut, &first))
        return QStringLiteral("N°Début doit être un nombre entier (chiffres seulement) : %1").arg(debut.toString());
    if (!isEmpty(fin) && !chequeNumber(fin, &last))
        return QStringLiteral("N°Fin doit être un nombre entier (chiffres seulement) : %1").arg(fin.toString());
    // debut 100 with fin 10099 gives 9999 and passes; fin 10100 gives 10000 and is refused.
    if (!isEmpty(debut) && !isEmpty(fin) && last - first >= 10000)
        return QStringLiteral("Un carnet ne peut pas compter plus de 10000 chèques.");
    return {};
}

QString chequeBookDeleteProblem(db::Connection& connection, int numero, const QString& compte)
{
    db::Dataset q(connection, QStringLiteral("QueryChequesRemplis"));
    // A cheque counts as filled when it has a date, an amount or a non-blank label; any nonzero
    // count refuses the deletion.
    q.setSql(QStringLiteral("select count(*) as n from cheques where numerocarnet = :numero and numerocompte = :compte "
                            "and (datecheque is not null or montant is not null or coalesce(trim(libelle), '') <> '')"));
    q.setParam(QStringLiteral("numero"), numero);
    q.setParam(QStringLiteral("compte"), compte);
    q.open();
    const int filled = q.field(QStringLiteral("N")).asInteger();
    q.close();
    if (filled == 0)
        return {};
    // For 1 the message reads "1 de ses chèques est déjà rempli"; for 3 it reads "3 de ses chèques
    // sont déjà remplis".
    return QStringLiteral("Ce carnet ne peut pas être supprimé : %1 de ses chèques %2 déjà rempli%3 "
                          "(date, montant ou libellé).")
        .arg(filled)
        .arg(filled > 1 ? QStringLiteral("sont") : QStringLiteral("est"))
        .arg(filled > 1 ? QStringLiteral("s") : QString());
}

void openChequeBooks(db::Dataset& books, const QString& compte)
{
    // Closing before setting the parameter makes the reopen rerun the query for the new account.
    books.close();
    books.setParam(QStringLiteral("compte"), compte);
    books.open();
}

void postChequeBook(db::Dataset& books)
{
    if (!books.isEditing())
        return;
    const QString problem = chequeBookProblem(books.value(bk::DEBUT), books.value(bk::FIN));
    if (!problem.isEmpty())
        throw db::refused(problem);
    // A new row without an account takes the one the dataset was opened with in openChequeBooks.
    if (books.value(bk::COMPTE).isNull())
        books.setValue(bk::COMPTE, books.param(QStringLiteral("compte")));
    books.post();
}

void deleteChequeBook(db::Dataset& books)
{
    if (books.isEmpty())
        return;
    // A row not yet posted is discarded; only saved books go through the filled-cheque check.
    if (books.state() == db::Dataset::State::Insert) {
        books.cancel();
        return;
    }
    const QString problem = chequeBookDeleteProblem(books.connection(), books.value(bk::NUMERO).toInt(),
                                                    books.value(bk::COMPTE).toString());
    if (!problem.isEmpty())
        throw db::refused(problem);
    books.remove();
}

void showCheques(db::Dataset& cheques, const QString& compte, const QVariant& numero)
{
    cheques.close();
    cheques.setParam(QStringLiteral("compte"), compte);
    // A null book number is sent as -1.
    cheques.setParam(QStringLiteral("numero"), numero.isNull() ? QVariant(-1) : numero);
    cheques.open();
}

void startMovement(db::Dataset& movements)
{
    movements.append();
    // A new movement starts as a debit; the movement edit screen checks its radio buttons from
    // this value.
    movements.setValue(mv::TYPEMVT, QStringLiteral("Débit"));
}

} // namespace bank
