#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace parties {

// Clients and suppliers as their list, balances, statement and due-date reports see them: where
// they and their movements are kept, and the words and measures of their forms. Each report is
// written once over this; clientParty() and supplierParty() declare the two.
struct Party {
    // The parties' table and its columns.
    QString table;
    QString code;
    QString name;
    QString address;
    QString telephone;
    QString unknown; // the refusal of a code that is not in the table, %1 the code

    // The view of their movements by kind (TYPEE) and the column in which it holds the cheques and
    // bills (TYPEE 7): received from clients (CREDIT), given to suppliers (DEBIT).
    QString situation;
    QString instruments;
    bool workInProgress = false; // the view holds ENCOURS, work done and not yet invoiced
    QString openingExcludes;     // kinds left out of a statement's opening balance ("6")
    QString linesExclude;        // kinds left out of a statement's lines (empty: none)
    // The order of a statement's lines and of the due instruments; the suppliers' forms sort by
    // date only and leave one day's lines in the order the server gives them.
    QString linesOrder;
    QString duesOrder;
    // The statement's closing "Echéances": every instrument due after the period, or only those
    // dated up to its end (before it and due after its start, inside it and due after its end).
    bool duesAfterPeriod = true;
    // Without "Solde Nul", a party is left out when what it owes (balance, work in progress and
    // instruments still to fall due) comes to nothing in millimes; or, with noMovementFilter, when
    // its debits, credits and instruments add up to nothing.
    bool noMovementFilter = false;
    // A period the database cannot hold is refused before any query, naming the date to correct.
    bool checksDates = false;

    // The payments that carry the instruments, their lines and the lines' amount column.
    QString payments;
    QString paymentLines;
    QString paymentAmount;

    // "Liste Des Clients".
    struct {
        QString title;
        QString codeCaption;
    } list;

    // "Etat des soldes Clients".
    struct {
        QString title;
        double xName = 0;
        double xAmounts = 0;
        double rowHeight = 6;
        double codeInset = 4;  // room between the right-aligned code and the name
        double fontSize = 0;   // of the lines and totals; 0: the report's own
    } balances;

    // "Relevé de compte Client": a figure of the opening printed in the page header.
    enum class Figure { Balance, DueBefore, WorkInProgress };
    struct Opening {
        double x;
        double captionWidth;
        double valueWidth;
        QString caption;
        Figure figure;
    };
    struct {
        QString title;
        QString partyCaption;
        double partyCaptionWidth = 0;
        double headerHeight = 0;
        double openingsY = 0;
        QList<Opening> openings;
        bool hidesZeros = false; // opening figures and line amounts left blank when nothing
        double xLabel = 0;
        double xAmounts = 0;
        bool totalsRow = false;  // the debit, credit and work totals under the lines
        int closingColumns = 0;  // amount columns that the closing figures span
    } statement;

    // "Echéances Client" for one party, "Echéances des Clients" for all.
    struct {
        QString titleOne;
        QString titleAll;
        QString nameCaption;
        QString partyCaption;
        double partyCaptionWidth = 0;
        double labelWidth = 0;   // of "Situation du:" and of the due-date column
        double headerHeight = 0; // for all parties; one party's has its name on a line more
        double xPieceAll = 0;    // for all parties; one party's piece takes the name's room
        double xAmount = 0;
    } dues;

    // A statement line's label by its kind, number and piece.
    std::function<QString(int typee, int numero, const QString& piece)> movementLabel;
};

const Party& clientParty();
const Party& supplierParty();

// The party's name (IDENTITE); a report's refusal when the code is unknown.
QString partyName(db::Connection& connection, const Party& party, int code);

// Runs a report's queries over the dates the user gave. A date the database cannot hold (or no
// date at all) is refused before any query, and a date the server refuses all the same is named
// in the message, so that the user knows which one to correct.
void withDates(const QList<QDate>& dates, const std::function<void()>& run);

} // namespace parties
