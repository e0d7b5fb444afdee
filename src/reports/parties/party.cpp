/*
 * Declares the client and supplier Party descriptions that the parties' reports share, each built
 * once on first use. Alongside them are the functions that label a statement line by its movement
 * kind. It also looks up a party's name, refusing an unknown code. Finally it wraps a report run
 * so that the period's dates are checked first, and any date the database still refuses is named
 * in the error.
 */
#include "party.h"

#include "columns.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "report.h"
#include "report_commands.h"

namespace parties {

namespace {

// Maps a client movement's TYPEE to its line label; any kind not listed, 1 included, gives an
// empty label. For example, kind 2 with numero 15 gives "Fact.N°: 15", and kind 7 with numero 3
// and piece "CH12" gives "Règ.N°:3  CH12".
QString clientMovementLabel(int typee, int numero, const QString& piece)
{
    switch (typee) {
    case 2:
        return QStringLiteral("Fact.N°: %1").arg(numero);
    case 3:
        return QStringLiteral("Report:%1  %2").arg(numero).arg(piece);
    case 4:
    case 7:
        return QStringLiteral("Règ.N°:%1  %2").arg(numero).arg(piece);
    case 5:
        return QStringLiteral("Av. N°: %1").arg(numero);
    case 6:
        return QStringLiteral("Encoursb.N°: %1").arg(numero);
    case 8:
        return QStringLiteral("Impayé%1  %2").arg(numero).arg(piece);
    default:
        return {};
    }
}

// Supplier labels differ from the client's. Kinds 4, 7 and 8 print the piece as it is, and 3 has
// no number. 5 and 6, which this party also lists in linesExclude, give an empty label.
QString supplierMovementLabel(int typee, int numero, const QString& piece)
{
    switch (typee) {
    case 1:
        return QStringLiteral("Avoir N°: %1").arg(numero);
    case 2:
        return QStringLiteral("Facture N°: %1").arg(numero);
    case 3:
        return QStringLiteral("Solde Initial");
    case 4:
    case 7:
    case 8:
        return piece;
    default:
        return {};
    }
}

Party makeClient()
{
    namespace c = col::client;
    namespace r = col::clientregdetail;
    // Only the client turns on workInProgress and checksDates. It also sorts its lines and dues on
    // more keys than the supplier does.
    Party p;
    p.table = c::table;
    p.code = c::CLIENT;
    p.name = c::IDENTITE;
    p.address = c::ADRESSE;
    p.telephone = c::TELEPHONE;
    p.unknown = QStringLiteral("Client inconnu : %1");
    p.situation = QStringLiteral("situation_client");
    p.instruments = QStringLiteral("credit");
    p.workInProgress = true;
    // Only work in progress stays out of the opening balance: a credit note left out before the
    // period but counted inside it would make the closing balance depend on the start date.
    p.openingExcludes = QStringLiteral("6");
    p.linesOrder = QStringLiteral("datee, typee, numero, piece");
    p.duesOrder = QStringLiteral("b.echeance, a.nreglement, b.lg");
    p.checksDates = true;
    p.payments = col::clientreg::table;
    p.paymentLines = r::table;
    p.paymentAmount = r::MOTANT;

    p.list.title = QStringLiteral("Liste Des Clients");
    p.list.codeCaption = QStringLiteral("Cd Client");

    p.balances.title = QStringLiteral("Etat des soldes Clients");
    // Client balances use a smaller row (5), code inset (2) and font (8) than the Party defaults
    // of 6, 4 and the report's own size.
    p.balances.xName = 14;
    p.balances.xAmounts = 64;
    p.balances.rowHeight = 5;
    p.balances.codeInset = 2;
    p.balances.fontSize = 8;

    auto& s = p.statement;
    s.title = QStringLiteral("Relevé de compte Client");
    s.partyCaption = QStringLiteral("Client :");
    s.partyCaptionWidth = 18;
    s.headerHeight = 40;
    s.openingsY = 27;
    // Each opening is x, caption width, value width, caption and figure. The client prints three
    // side by side at 0, 64 and 128, the third being work in progress.
    s.openings = {{0, 32, 30, QStringLiteral("Report Solde : "), Party::Figure::Balance},
                  {64, 32, 30, QStringLiteral("Report Echéances : "), Party::Figure::DueBefore},
                  {128, 32, 30, QStringLiteral("Report Encours:"), Party::Figure::WorkInProgress}};
    s.hidesZeros = true;
    s.xLabel = 20;
    s.xAmounts = 78;
    s.totalsRow = true;
    s.closingColumns = 2;

    auto& d = p.dues;
    d.titleOne = QStringLiteral("Echéances Client");
    d.titleAll = QStringLiteral("Echéances des Clients");
    d.nameCaption = QStringLiteral("Nom Client ");
    d.partyCaption = QStringLiteral("Client:");
    d.partyCaptionWidth = 15;
    d.labelWidth = 25;
    d.headerHeight = 27;
    d.xPieceAll = 105;
    d.xAmount = 150;

    p.movementLabel = clientMovementLabel;
    return p;
}

Party makeSupplier()
{
    namespace f = col::fournis;
    namespace r = col::frsregdetail;
    Party p;
    p.table = f::table;
    p.code = f::FOURNIS;
    p.name = f::IDENTITE;
    p.address = f::ADRESSE;
    p.telephone = f::TELEPHONE;
    p.unknown = QStringLiteral("fournisseur inconnu : %1");
    p.situation = QStringLiteral("situation_fournis");
    p.instruments = QStringLiteral("debit");
    // Unlike the client, the supplier keeps kinds 5 and 6 out of both the opening balance and the
    // statement lines.
    p.openingExcludes = QStringLiteral("5, 6");
    p.linesExclude = QStringLiteral("5, 6");
    p.linesOrder = QStringLiteral("datee");
    p.duesOrder = QStringLiteral("b.echeance");
    // With duesAfterPeriod false, the closing dues are only instruments dated up to the period's
    // end.
    p.duesAfterPeriod = false;
    p.noMovementFilter = true;
    p.payments = col::frsreg::table;
    p.paymentLines = r::table;
    p.paymentAmount = r::MONTANT;

    p.list.title = QStringLiteral("Liste des Fournisseurs");
    p.list.codeCaption = QStringLiteral("Code");

    p.balances.title = QStringLiteral("Etat des soldes Fournisseurs");
    p.balances.xName = 18;
    p.balances.xAmounts = 90;

    auto& s = p.statement;
    s.title = QStringLiteral("Relevé de compte Fournisseur");
    s.partyCaption = QStringLiteral("Fournisseur:");
    s.partyCaptionWidth = 25;
    s.headerHeight = 34;
    s.openingsY = 26;
    s.openings = {{0, 16, 40, QStringLiteral("Solde : "), Party::Figure::Balance},
                  {70, 24, 40, QStringLiteral("Echéances : "), Party::Figure::DueBefore}};
    s.xLabel = 22;
    s.xAmounts = 110;
    s.closingColumns = 3;

    auto& d = p.dues;
    d.titleOne = QStringLiteral("Engagements Fournisseurs");
    d.titleAll = QStringLiteral("Engagements envers les Fournisseurs ");
    d.nameCaption = QStringLiteral("Nom Fournisseur");
    d.partyCaption = QStringLiteral("Fournisseur:");
    d.partyCaptionWidth = 24;
    d.labelWidth = 26;
    d.headerHeight = 26;
    d.xPieceAll = 96;
    d.xAmount = 145;

    p.movementLabel = supplierMovementLabel;
    return p;
}

} // namespace

const Party& clientParty()
{
    // Built on the first call; every caller shares this one object.
    static const Party party = makeClient();
    return party;
}

const Party& supplierParty()
{
    static const Party party = makeSupplier();
    return party;
}

// Table and column names are formatted into the SQL and only the code is bound. No row throws
// CommandError with unknown filled with the code; otherwise the first selected column, the name,
// is returned.
QString partyName(db::Connection& connection, const Party& party, int code)
{
    db::Dataset q(connection, QStringLiteral("QueryNom"));
    q.setSql(QStringLiteral("select %1 from %2 where %3 = :code").arg(party.name, party.table, party.code));
    q.setParam(QStringLiteral("code"), code);
    q.open();
    if (q.isEmpty())
        throw reports::CommandError(party.unknown.arg(code));
    return q.field(0).asString();
}

void withDates(const QList<QDate>& dates, const std::function<void()>& run)
{
    // What a DATE column holds.
    const QDate first(1, 1, 1), last(9999, 12, 31);
    // Every date is checked before run is called, so one bad date stops the whole report before
    // any query.
    for (const QDate& d : dates) {
        // A null or invalid QDate, such as one the user left empty, is refused here.
        if (!d.isValid())
            throw db::Error(db::ErrorKind::DateOutOfRange, QStringLiteral("Une date de la période n'est pas renseignée."));
        // QDate reaches past these bounds. For example, 01/01/10000 is refused here with its own
        // text rather than by the server.
        if (d < first || d > last)
            throw db::Error(db::ErrorKind::DateOutOfRange,
                            QStringLiteral("La date %1 n'est pas admise : une date va du 01/01/0001 au 31/12/9999.")
                                .arg(d.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    try {
        run();
    } catch (db::Error& e) {
        // Only date-range errors are reworded; any other db::Error propagates unchanged.
        if (e.kind() != db::ErrorKind::DateOutOfRange)
            throw;
        QStringList named;
        // The server does not say which date it refused, so every date of the period is listed.
        for (const QDate& d : dates)
            named << reports::dateText(d);
        e.setMessage(QStringLiteral("La base de données refuse la date de la période (%1) : %2")
                         .arg(named.join(QStringLiteral(", ")), e.message()));
        // The bare throw rethrows the same object caught by reference, so the message set on e is
        // the one that propagates.
        throw;
    }
}

} // namespace parties
