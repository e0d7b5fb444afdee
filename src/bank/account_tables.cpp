/*
 * Fills in default values for three account datasets when a row is inserted and refuses a cheque
 * book before it is posted if its first and last numbers are rejected. It also reads every account
 * label in a single query. The insert handlers take the account and book numbers from the
 * datasets' own query parameters, so those queries must declare them.
 */
#include "account_tables.h"

#include "account_rules.h"
#include "columns.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"

#include <QDate>

void installMovementTableRules(db::Dataset& imvtcomptes)
{
    namespace m = col::mvtdescomptes;
    imvtcomptes.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        // Every new movement starts out dated today and typed as a debit; the user may change both
        // before posting.
        d.setValue(m::DATEMVT, QDate::currentDate());
        d.setValue(m::TYPEMVT, QStringLiteral("Débit"));
    });
}

void installChequeBookTableRules(db::Dataset& icarnetcheque)
{
    namespace b = col::carnetcheque;
    icarnetcheque.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        d.setValue(b::DATECARNET, QDate::currentDate());
        // param returns an empty QVariant when the query has no "compte" parameter, so the book
        // would then be stored with no account.
        d.setValue(b::COMPTE, d.param(QStringLiteral("compte")));
    });
    // Checked before anything is stored: the database would refuse the book anyway.
    icarnetcheque.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        // An empty text means the range is accepted; any other text becomes the refusal message.
        const QString problem = bank::chequeBookProblem(d.value(b::DEBUT), d.value(b::FIN));
        if (!problem.isEmpty())
            throw db::refused(problem);
    });
}

void installChequeTableRules(db::Dataset& icheques)
{
    namespace c = col::cheques;
    icheques.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        d.setValue(c::NUMEROCOMPTE, d.param(QStringLiteral("compte")));
        // The cheque's account and book come from the "compte" and "numero" parameters of the
        // cheques query.
        d.setValue(c::NUMEROCARNET, d.param(QStringLiteral("numero")));
    });
}

QStringList accountLabels(db::Connection& connection)
{
    QStringList labels;
    db::Statement q(connection, QStringLiteral("select libelle from compte order by compte"));
    q.open();
    while (q.next())
        labels << q.value(0).toString();
    // The cursor is closed once every row has been read.
    q.closeCursor();
    return labels;
}
