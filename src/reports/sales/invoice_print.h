#pragma once

// The printed client invoice, in the layouts of the company: standard (TFrmfactureclientetat),
// flat-rate (TFRMFactureFORFAIT), service (TFrmfactureclientservice), and the carrier's detailed,
// grouped and loading-place layouts.

#include "page_model.h"
#include "report.h"
#include "unit_words.h"

#include <QByteArray>
#include <QVariantMap>
#include <optional>
#include <vector>

class QWidget;

namespace db {
class Connection;
}

namespace sales {

enum class InvoiceLayout { Standard, Flat, Service, TransportDetail, TransportGrouped, TransportLoading };

// Lawyers and accountants print the service layout, a carrier the detailed transport one; another
// flat-rate company the flat-rate one.
InvoiceLayout layoutForCompany(const QString& typeActivite, const QString& forfaitaireOuiNon);
// "standard", "flat", "service", "transport", "transport-groupe", "transport-chargement" as the
// command line names them.
std::optional<InvoiceLayout> layoutNamed(const QString& name);
QStringList layoutNames();

// One rate of the VAT breakdown: the lines' amount excluding tax, the rate, their VAT.
struct VatRate {
    double base = 0;
    double rate = 0;
    double vat = 0;
};
// The rates of a document's lines (linesTable: CLIFACTUREDETAIL, CLIAVOIRDETAIL ...) in
// increasing order; a rate whose amounts sum to 0 is left out.
std::vector<VatRate> vatBreakdown(db::Connection& connection, const QString& linesTable, int number);

// The seller as the documents print it in text: its name, address and tax number.
struct Seller {
    QString name;      // SOCIETE, else SIGLE
    QString address;   // ADRESSE, CPOSTAL and VILLE on one line
    QString taxNumber; // MFISCAL
    // The parts of the address, and the trade register, as the electronic invoice gives them.
    QString street;     // ADRESSE
    QString city;       // VILLE
    QString postalCode; // CPOSTAL
    QString registry;   // RC
};

// What a layout prints besides the lines.
struct InvoiceData {
    int number = 0;
    QVariantMap header;         // the CLIFACTURE row, by upper-case column name
    QByteArray headerPicture;   // SOCIETE.ENTETE
    QByteArray footerPicture;   // SOCIETE.PIEDS
    Seller seller;
    std::vector<VatRate> rates; // the VAT of each rate of the lines
    QString reference;          // what the document corrects: "Avoir sur facture(s) N° 5 du 10/11/2026"
    InvoiceLayout companyLayout = InvoiceLayout::Standard;
    frame::UnitWords words;     // of the invoice's currency

    double amount(const QString& column) const { return header.value(column).toDouble(); }
    QString text(const QString& column) const { return header.value(column).toString(); }
    bool exempt() const;      // EXONORE
    double netToPay() const; // TOTAL - MTRETENUE
};

// The invoice, the company's pictures and layout and the currency's words; empty when no invoice
// has that number.
std::optional<InvoiceData> readInvoice(db::Connection& connection, int number);
// The company's pictures, identity and layout, which every sales document prints with.
void readCompany(db::Connection& connection, InvoiceData& document);

struct InvoicePrintOptions {
    InvoiceLayout layout = InvoiceLayout::Standard;
    // The list's "Imprimer" sets it: the service layout then prints its lines in one ungrouped list.
    bool ungrouped = false;
};

// The report form of a layout, filled with the invoice.
reports::Report invoiceReport(const InvoiceData& invoice, const InvoicePrintOptions& options);

// Reads the lines in line order and lays the invoice out.
reports::PageModel invoicePages(db::Connection& connection, const InvoiceData& invoice,
                                const InvoicePrintOptions& options);

// talvo-admin invoice DATABASE NUMBER [--layout standard|flat|service|transport|transport-groupe|
// transport-chargement] [--ungrouped] --out FILE
void registerInvoiceCommand();

} // namespace sales
