/*
 * Holds the rules of a transport invoice whose lines bill rows of bontransport. A note reaches a
 * line either by import, where importTransportNotes copies noteLineColumns through importMarked,
 * or by its typed number, which billableNote checks. Both paths then finish the line with
 * billNote. transportNoteSelectSql builds the selector's query, limited to the client's notes that
 * no invoice bills yet.
 */
#include "transport_invoice_rules.h"

#include "columns.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "service_choice.h"

namespace h = col::clifacture;
namespace l = col::clifacturedetail;
namespace b = col::bontransport;

const QList<std::pair<QString, QString>>& noteLineColumns()
{
    // The note's service code fills ARTICLE and its own number fills NUMBONTRANSPORT.
    static const QList<std::pair<QString, QString>> columns = {
        {b::CODESERVICE, l::ARTICLE},
        {b::LIBELLESERVICE, l::LIBELLESERVICE},
        {b::TVA, l::TVA},
        {b::PRIX, l::PRIX},
        {b::QUANTITE, l::QUANTITE},
        {b::REMISE, l::REMISE},
        {b::ORDREDEMISSION, l::ORDREMISSION},
        {b::NUMERO, l::NUMBONTRANSPORT},
        {b::DATELE, l::DATEBONTRANSPORT},
        {b::NUMERODOSSIER, l::NUMERODOSSIER},
        {b::DATECHARGEMENT, l::DATECHARGEMENT},
        {b::DATEDECHARGEMENT, l::DATEDECHARGEMENT},
    };
    return columns;
}

void billNote(db::Connection& connection, db::Dataset& line, const db::Dataset& invoice)
{
    // TVAREEL takes TVA before the exemptions are applied, so it keeps the note's rate whatever
    // they do to TVA.
    line.setValue(l::TVAREEL, line.field(l::TVA).asDouble());
    const std::optional<PickedService> service = findService(connection, line.field(l::ARTICLE).asString());
    // A service missing from the catalogue gives a withholding rate of 0.
    line.setValue(l::RETENUE, service ? service->retenue : 0.0);
    applyExemptions(line, exemptionsOf(invoice));
    zeroEmptyLineAmounts(line);
}

int importTransportNotes(db::Dataset& lines, db::Dataset& notes, const db::Dataset& invoice)
{
    MarkedImport how;
    how.markField = b::SELECTION;
    how.columns = noteLineColumns();
    // The row accessor goes unused: billNote reads the line once the columns are copied. The
    // invoice is held by reference for the duration of the import.
    how.complete = [&invoice](db::Dataset& line, const MarkedImport::Row&) {
        billNote(line.connection(), line, invoice);
    };
    return importMarked(lines, notes, how);
}

PickedRow billableNote(db::Connection& connection, const QString& typed, const QVariant& client)
{
    bool isNumber = false;
    // Surrounding blanks are trimmed. Example: " 42 " gives 42, while "42a" is refused.
    const int number = typed.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw db::refused(QStringLiteral("« %1 » n'est pas un numéro de bon de transport.").arg(typed.trimmed()));
    db::Dataset note(connection, QStringLiteral("QueryBonTransport"));
    note.setSql(QStringLiteral("select * from bontransport where numero = :numero"));
    note.setParam(QStringLiteral("numero"), number);
    note.open();
    if (note.isEmpty())
        throw db::refused(QStringLiteral("Le bon de transport N° %1 n'existe pas.").arg(number));
    // A note with no client, or an invoice with no client yet, is refused as another client's.
    if (note.field(b::CLIENT).isNull() || client.isNull() || note.field(b::CLIENT).asInteger() != client.toInt())
        throw db::refused(QStringLiteral("Le bon de transport N° %1 est d'un autre client (client N° %2).")
                              .arg(number)
                              .arg(note.field(b::CLIENT).asString()));
    // A non-null NFACTURE means some invoice already bills the note.
    if (!note.field(b::NFACTURE).isNull())
        throw db::refused(QStringLiteral("Le bon de transport N° %1 est déjà facturé (facture N° %2).")
                              .arg(number)
                              .arg(note.field(b::NFACTURE).asInteger()));
    // The picked row carries the note's number and its service label.
    return pickedRow(note, b::NUMERO, b::LIBELLESERVICE);
}

SearchStatement transportNoteSelectSql(const QString& numberPrefix, bool newestFirst)
{
    SearchStatement st{QStringLiteral("select * from bontransport where nfacture is null and client = :client"), {}};
    // An empty prefix adds no condition, so every uninvoiced note of the client is listed.
    // Example: prefix "12" adds prefixCondition on numero with the pattern prefixPattern makes of
    // "12".
    if (!numberPrefix.isEmpty()) {
        st.sql += QStringLiteral(" and ") + prefixCondition(QStringLiteral("numero"), QStringLiteral("numero"));
        st.params.append({QStringLiteral("numero"), prefixPattern(numberPrefix)});
    }
    st.sql += newestFirst ? QStringLiteral(" order by numero desc") : QStringLiteral(" order by numero");
    return st;
}
