#pragma once

// The reports of the accounts: the statement of one account over a period, the balances of every
// account at a date, and the cheque and commitment reports of the accounts screen (US Letter).

#include "page_model.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

namespace db {
class Connection;
}

namespace bank {

struct StatementLine {
    QDate date;
    QString piece;
    double debit = 0;
    double credit = 0;
    double solde = 0; // the balance after this movement
};

struct Statement {
    QString compte;
    QString libelle;
    QDate du;
    QDate au;
    double broughtForward = 0; // every movement before du
    QList<StatementLine> lines;
};

// The movements of an account between two dates, both included, and the balance brought forward.
// Throws reports::CommandError for an unknown account.
Statement statement(db::Connection& connection, const QString& compte, const QDate& du, const QDate& au);
reports::PageModel statementPages(const Statement& statement);

struct Balance {
    QString compte;
    QString libelle;
    double debit = 0;
    double credit = 0;
    double solde = 0;
};

// Every account's movements up to a date, included, by account code.
QList<Balance> balances(db::Connection& connection, const QDate& au);
reports::PageModel balancesPages(const QDate& au, const QList<Balance>& rows);

// The entries of the accounts screen's report selector, in its order.
enum class ChequeReport { Circulation, CirculationAll, Cancelled, Commitments, CommitmentsAll };
const QStringList& chequeReportCaptions();

// The cheque and commitment reports; du and au only matter to the commitments of an account.
reports::PageModel chequeReportPages(db::Connection& connection, ChequeReport kind, const QString& compte,
                                     const QDate& du = {}, const QDate& au = {});

void previewStatement(db::Connection& connection, const QString& compte, const QDate& du, const QDate& au,
                      QWidget* parent = nullptr);
void previewBalances(db::Connection& connection, const QDate& au, QWidget* parent = nullptr);
void previewChequeReport(db::Connection& connection, ChequeReport kind, const QString& compte, const QDate& du,
                         const QDate& au, QWidget* parent = nullptr);

// talvo-admin report: releve-compte, soldes-comptes, cheques-circulation, cheques-annules, engagements-compte.
void registerReportCommands();

} // namespace bank
