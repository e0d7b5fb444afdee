#pragma once

#include "invoice_rules.h"
#include "picked_row.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace db {
class Connection;
class Dataset;
}

// The rules of a transport invoice, whose lines bill the client's transport notes.

// The columns of a note that its invoice line takes: note column, line column.
const QList<std::pair<QString, QString>>& noteLineColumns();

// What billing a note further makes of its line, once the note's columns are copied: the real VAT
// rate is the note's (TVAREEL), the line withholds the service's rate when the invoice withholds
// (0 when the service is no longer in the catalogue), and an exempt invoice's line takes VAT 0.
void billNote(db::Connection& connection, db::Dataset& line, const db::Dataset& invoice);

// The marked notes of the selector become the invoice's lines, in the list's order, all or none.
int importTransportNotes(db::Dataset& lines, db::Dataset& notes, const db::Dataset& invoice);

// A note number typed on a line: the note when it belongs to the invoice's client and no invoice
// bills it yet; otherwise refused, with the reason in French.
PickedRow billableNote(db::Connection& connection, const QString& typed, const QVariant& client);

// The select of the note selector: the client's notes not yet invoiced, by number, those whose
// number starts with the prefix when one is typed. Once the filter has been typed in, the newest
// come first.
SearchStatement transportNoteSelectSql(const QString& numberPrefix, bool newestFirst);
