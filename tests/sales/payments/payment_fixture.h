#pragma once

#include "db/connection.h"
#include "db/statement.h"

#include <QString>
#include <QVariant>

// A small company for the payment tests: two clients, their invoices and work items with known
// amounts, and payments whose lines total what the test says.
namespace payment_fixture {

// Clients 1 "ALPHA" and 2 "BETA". Invoices of client 1: 1 (100.000, 2026-01-10), 2 (50.000,
// 2026-01-05), 3 (30.000, 2026-01-20); of client 2: 4 (80.000, 2026-01-02). Work items of client 1:
// 1 (200.000, 2026-01-03), 2 (40.000, 2026-01-04).
void fill(db::Connection& c);

// A payment of the client dated `date` with one cash line of `amount` and `report` carried over;
// its amount to allocate is the line, as after the line was validated.
void addPayment(db::Connection& c, int payment, int client, const QString& date, double amount, double report = 0);

QVariant scalar(db::Connection& c, const QString& sql);
void exec(db::Connection& c, const QString& sql);

// The documents whose REGLE differs from the sum of their allocation rows, by more than half a
// millime: none, whatever allocations and cancellations happened.
int documentsOffTheirAllocations(db::Connection& c);

} // namespace payment_fixture
