#pragma once

#include "test_database.h"

#include <QDate>

// Client 1 has an opening balance, invoices, a credit note, work in progress, a cash payment and
// cheques, spread before, inside and after November 2026; client 2 owes nothing but holds a
// cheque that is not yet due; client 3 has paid everything; clients 4 and 5 have only an opening
// balance, 4 settled to within half a millime, 5 with nothing settled.
void addClientMovements(TestDatabase& base);

inline const QDate novemberFirst(2026, 11, 1);
inline const QDate novemberLast(2026, 11, 30);
