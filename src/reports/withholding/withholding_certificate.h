#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace db {
class Connection;
class Dataset;
}

namespace withholding {

// What a withholding certificate prints: the paying company, one line of withholding with its
// totals, the beneficiary, and the day it was made (none: left blank).
struct CertificateData {
    QString payerName;
    QString payerAddress;
    QString payerTaxNumber;
    QString label;            // plain text, or rich text as the edit screens keep it
    double gross = 0;
    std::optional<double> rate; // none: the column is left blank
    double withheld = 0;
    QString beneficiaryName;
    QString beneficiaryAddress;
    QString beneficiaryTaxNumber;
    QDate date;
};

// The rate a certificate prints: withheld / gross × 100; none for a zero gross amount.
std::optional<double> certificateRate(double gross, double withheld);

// "Certificat de Retenue à la Source": one page, title band only.
reports::Report certificateReport(const CertificateData& data);
reports::PageModel certificatePages(const CertificateData& data);

// TFrmcertificat: the register entry of that number; refused when there is none.
CertificateData registerCertificate(db::Connection& connection, int numero);
inline const QString noWithholding = QStringLiteral("Cette facture n'a pas de retenue à la source.");

// Tfrmcertificatretenue: the invoice at the current row of the dataset, its client as the payer
// and the company as the beneficiary, with the company's standard withholding text; the rate and
// the date are left blank. Refused (noWithholding) for an invoice that withholds nothing.
CertificateData invoiceCertificate(db::Connection& connection, const db::Dataset& invoice);
// The same for the invoice of that number; refused when there is none.
CertificateData invoiceCertificate(db::Connection& connection, int nfacture);

// The preview of either, with its caption.
void previewCertificate(const CertificateData& data, QWidget* parent = nullptr);
// Tfrmcertificatretenue over the invoice at the current row; nothing when there is none, a
// message when it withholds nothing.
void previewInvoiceCertificate(const db::Dataset& invoices, QWidget* parent = nullptr);

} // namespace withholding
