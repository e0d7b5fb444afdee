#pragma once

// The printed credit note (TFrmFactureavoirEtat) and the printed quote (TfrmclientdevisEtat): one
// form over their own tables, with the invoices' page header and totals block, the lines with
// their service code, and the VAT broken down by rate.

#include "invoice_print.h"

#include <QDate>
#include <vector>

namespace sales {

// What tells the printed credit note from the printed quote.
struct AvoirPrint {
    QString table;         // "CLIAVOIR"
    QString linesTable;    // "CLIAVOIRDETAIL"
    QString title;         // "Facture d'Avoir"
    QString numberCaption; // "Avoir N° :"
    QString wordsCaption;  // "Arrêté le Présent Avoir à la somme de:"
    QString command;       // talvo-admin's word: "credit-note"
    QString unknown;       // "avoir inconnu : %1"
};
const AvoirPrint& creditNotePrint();
const AvoirPrint& quotePrint();

// The rates of the document's lines, as vatBreakdown of the invoices gives them.
std::vector<VatRate> vatBreakdown(db::Connection& connection, const AvoirPrint& print, int number);

// The invoices the credit note's lines were copied from, by number; none when no line was.
struct CorrectedInvoice {
    int number = 0;
    QDate date; // invalid when the invoice is gone
};
std::vector<CorrectedInvoice> correctedInvoiceList(db::Connection& connection, int number);

// "Avoir sur facture(s) N° 5 du 10/11/2026, N° 7 du 12/11/2026": the invoices the credit note's
// lines were copied from; empty when none was.
QString correctedInvoices(db::Connection& connection, int number);

// The document, the company, the VAT breakdown and the words of its client's currency; empty
// when no document has that number.
std::optional<InvoiceData> readAvoir(db::Connection& connection, const AvoirPrint& print, int number);

reports::Report avoirReport(const AvoirPrint& print, const InvoiceData& document);
// Reads the lines in line order and lays the document out.
reports::PageModel avoirPages(db::Connection& connection, const AvoirPrint& print, const InvoiceData& document);

// talvo-admin credit-note DATABASE NUMBER --out FILE and talvo-admin quote DATABASE NUMBER --out FILE
void registerAvoirCommands();

} // namespace sales
