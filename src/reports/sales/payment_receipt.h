#pragma once

#include "page_model.h"
#include "report.h"

class QWidget;

namespace db {
class Connection;
}

namespace sales {

// The receipt of a client payment: the company's letterhead, the payment's number, date and
// client, one line per instrument (piece, kind, amount, discount, account, due date, transfer
// date, and below it the cheque's number, bank and drawer), the totals of discounts and of the
// payment, the invoices it settles and the amount in words. A4 portrait.
reports::Report receiptReport();

// Reads the payment, its lines and the company's letterhead and lays the receipt out. A payment
// that does not exist is said in French.
reports::PageModel receiptPages(db::Connection& connection, int payment);

// Previews or prints the receipt.
void printReceipt(db::Connection& connection, int payment, bool preview, QWidget* parent = nullptr);

// talvo-admin report DATABASE recu-reglement --reglement N --out FILE
void registerReceiptCommand();

} // namespace sales
