/*
 * Builds a withholding certificate from a CertificateData, filled either from the register of
 * withholdings or from a client invoice, and lays it out as one page. registerCertificate makes
 * the company the payer. invoiceCertificate makes the invoice's client the payer and the company
 * the beneficiary. Both read the company row through company(). certificateReport places every
 * element in the title band at fixed positions, and previewInvoiceCertificate checks the current
 * invoice before building anything.
 */
#include "withholding_certificate.h"

#include "columns.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "layout.h"
#include "money/millimes.h"
#include "preview_dialog.h"
#include "report_commands.h"
#include "row_source.h"

#include <QMessageBox>
#include <QTextDocument>

namespace withholding {

using reports::constant;

namespace {

namespace inv = ::col::clifacture;
namespace rs = ::col::retenuealasource;

const QString amount = QStringLiteral("### ##0.000");

struct Company {
    // Only label is left untrimmed; it goes through html() when printed.
    QString name, address, taxNumber, label;
};

Company company(db::Connection& connection)
{
    db::Statement q(connection, QStringLiteral("select societe, adresse, mfiscal, libelleretenue from societe"));
    q.open();
    // With no row in societe, every field stays empty and the certificate prints blanks for the
    // company.
    Company c;
    if (q.next())
        c = {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
             q.value(3).toString()};
    q.closeCursor();
    return c;
}

QString html(const QString& text)
{
    // Qt::mightBeRichText is a heuristic: text it takes for markup is passed as is, and anything
    // else is converted to HTML with its special characters escaped.
    return Qt::mightBeRichText(text) ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

// A caption in bold, its value beside it.
void labelled(reports::Band& band, double y, const QString& caption, const QString& value, double w)
{
    band.text({4, y, 44, 6}, caption + QStringLiteral(" :")).bold();
    // The value starts at x 48 and wraps within the remaining width.
    band.text({48, y, w - 48, 6}, value).wrapped();
}

} // namespace

std::optional<double> certificateRate(double gross, double withheld)
{
    // A zero gross amount would divide by zero, so no rate is given and the column stays blank; 15
    // withheld on 1 000 gives 1.5.
    if (gross == 0)
        return std::nullopt;
    return withheld / gross * 100;
}

reports::Report certificateReport(const CertificateData& d)
{
    reports::Report r;
    r.title = QStringLiteral("Certificat de Retenue à la Source");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    reports::Band& b = r.titleBand;
    // Every element lives in a 240-high title band, so the certificate is one fixed page with no
    // detail rows.
    b.height = 240;

    b.text({0, 0, 90, 6}, QStringLiteral("République Tunisiènne")).bold();
    b.text({0, 6, 90, 6}, QStringLiteral("Ministère des Finances")).bold();
    b.text({0, 18, w, 10}, QStringLiteral("Certificat de Retenue à la Source")).size(16).bold().center();

    b.text({0, 34, w, 7}, QStringLiteral("Organisme Payeur")).size(11).bold();
    b.rect({0, 41, w, 22});
    labelled(b, 43, QStringLiteral("Nom ou Raison Sociale"), d.payerName, w);
    labelled(b, 49, QStringLiteral("Adresse"), d.payerAddress, w);
    labelled(b, 55, QStringLiteral("Identification Fiscale"), d.payerTaxNumber, w);

    b.text({0, 68, w, 7}, QStringLiteral("Détails des Retenues")).size(11).bold();
    const struct {
        double x, width;
        const char* caption;
    } columns[] = {{0, 70, "Libellé des Retenues"},
                   {70, 32, "Montant Bruts"},
                   {102, 20, "Taux%"},
                   {122, 34, "Montants Retenues"},
                   {156, w - 156, "Montant Nets"}};
    for (const auto& c : columns)
        b.text({c.x, 76, c.width, 8}, QString::fromUtf8(c.caption)).bold().framed().center();
    // The withholding line is a 24-high box starting at y 84, so the totals row sits at y 108.
    const double yLine = 84, hLine = 24, yTotal = yLine + hLine;
    for (const auto& c : columns)
        b.rect({c.x, yLine, c.width, hLine});
    b.richText({1, yLine + 1, 68, hLine - 2}, constant(html(d.label)));
    // Net is derived here: 1 000.000 gross with 15.000 withheld prints 985.000 both in the line
    // and in the totals.
    const double net = d.gross - d.withheld;
    const QVariant rate = d.rate ? QVariant(*d.rate) : QVariant();
    b.number({70, yLine + 1, 31, 6}, constant(d.gross), amount).right();
    b.number({102, yLine + 1, 19, 6}, constant(rate), QStringLiteral("### ##0.00")).right();
    b.number({122, yLine + 1, 33, 6}, constant(d.withheld), amount).right();
    b.number({156, yLine + 1, w - 157, 6}, constant(net), amount).right();
    b.text({0, yTotal, 70, 7}, QStringLiteral("Totaux")).bold().framed().center();
    b.number({70, yTotal, 32, 7}, constant(d.gross), amount).bold().framed().right();
    b.text({102, yTotal, 20, 7}, QString()).framed();
    b.number({122, yTotal, 34, 7}, constant(d.withheld), amount).bold().framed().right();
    b.number({156, yTotal, w - 156, 7}, constant(net), amount).bold().framed().right();

    // Each block is placed below the previous one: the beneficiary at y 122, the declaration at
    // 158, and the signature boxes at 186, which are 40 high and end at 226, inside the band.
    const double yBen = yTotal + 14;
    b.text({0, yBen, w, 7}, QStringLiteral("Bénéficiaire")).size(11).bold();
    b.rect({0, yBen + 7, w, 22});
    labelled(b, yBen + 9, QStringLiteral("Raison Sociale"), d.beneficiaryName, w);
    labelled(b, yBen + 15, QStringLiteral("Adresse"), d.beneficiaryAddress, w);
    labelled(b, yBen + 21, QStringLiteral("Identification Fiscale"), d.beneficiaryTaxNumber, w);

    const double yDecl = yBen + 36;
    b.text({0, yDecl, w, 6},
           QStringLiteral("Je soussigné, certifie axacts les renseignements figurant sur le présent certificat et "
                          "m'expose aux sanctions prévues"));
    b.text({0, yDecl + 6, w, 6}, QStringLiteral("par la loi pour toute inexactitude"));
    b.text({w - 95, yDecl + 16, 55, 6}, QStringLiteral("Fait à ..................., le")).right();
    // An invalid date leaves the space after "le" blank.
    b.field({w - 38, yDecl + 16, 38, 6}, constant(d.date.isValid() ? QVariant(d.date) : QVariant()));

    // Two boxes of equal width, with a gap of 10 between them, fill the page width.
    const double ySign = yDecl + 28, half = (w - 10) / 2;
    b.rect({0, ySign, half, 40});
    b.text({0, ySign + 1, half, 6}, QStringLiteral("Cachet & Signature de l'Organisme Payeur")).bold().center();
    b.rect({half + 10, ySign, half, 40});
    b.text({half + 10, ySign + 1, half, 6}, QStringLiteral("Cachet & Signature du bénéficiaire")).bold().center();
    return r;
}

reports::PageModel certificatePages(const CertificateData& data)
{
    // The layout gets an empty row source, since every value on the certificate is a constant.
    const reports::MemorySource none{QStringList()};
    return reports::layoutReport(certificateReport(data), none);
}

CertificateData registerCertificate(db::Connection& connection, int numero)
{
    db::Statement q(connection, QStringLiteral("select * from retenuealasource where numero = :numero"));
    q.setParam(QStringLiteral("numero"), numero);
    q.open();
    if (!q.next())
        throw reports::CommandError(QStringLiteral("retenue inconnue : %1").arg(numero));
    const Company c = company(connection);
    CertificateData d;
    d.payerName = c.name;
    d.payerAddress = c.address;
    d.payerTaxNumber = c.taxNumber;
    d.label = q.value(rs::LIBELLERETENUE).toString();
    d.gross = q.value(rs::MONTANTBRUT).toDouble();
    d.withheld = q.value(rs::MONTANTRETENUE).toDouble();
    // Register entries get a computed rate; the date is the entry's DATERETENUE.
    d.rate = certificateRate(d.gross, d.withheld);
    d.beneficiaryName = q.value(rs::NOMBENEFICIARE).toString().trimmed();
    d.beneficiaryAddress = q.value(rs::ADRESSE).toString().trimmed();
    d.beneficiaryTaxNumber = q.value(rs::IDENTIFIANT).toString().trimmed();
    d.date = q.value(rs::DATERETENUE).toDate();
    q.closeCursor();
    return d;
}

bool hasWithholding(const db::Dataset& invoice)
{
    // The amount is converted with money::Millimes::fromAmount before testing for zero, so the
    // check is made on that converted value rather than on the raw double.
    return !money::Millimes::fromAmount(invoice.value(inv::MTRETENUE).toDouble()).isZero();
}

CertificateData invoiceCertificate(db::Connection& connection, const db::Dataset& invoice)
{
    if (!hasWithholding(invoice))
        throw reports::CommandError(noWithholding);
    // On a client's invoice the client withholds and pays the tax: the company is the beneficiary.
    const Company c = company(connection);
    CertificateData d;
    d.payerName = invoice.value(inv::IDENTITE).toString().trimmed();
    d.payerAddress = invoice.value(inv::ADRESSE).toString().trimmed();
    d.payerTaxNumber = invoice.value(inv::MFISCAL).toString().trimmed();
    d.label = c.label;
    // The gross is the invoice's withholding base, BASERETENUE, not its TOTAL.
    d.gross = invoice.value(inv::BASERETENUE).toDouble();
    d.withheld = invoice.value(inv::MTRETENUE).toDouble();
    d.beneficiaryName = c.name;
    d.beneficiaryAddress = c.address;
    d.beneficiaryTaxNumber = c.taxNumber;
    return d;
}

CertificateData invoiceCertificate(db::Connection& connection, int nfacture)
{
    db::Dataset invoice(connection, QStringLiteral("QueryCertificatFacture"));
    invoice.setSql(QStringLiteral("select * from clifacture where nfacture = :nfacture"));
    invoice.setParam(QStringLiteral("nfacture"), nfacture);
    invoice.open();
    if (invoice.isEmpty())
        throw reports::CommandError(QStringLiteral("facture inconnue : %1").arg(nfacture));
    return invoiceCertificate(connection, invoice);
}

void previewCertificate(const CertificateData& data, QWidget* parent)
{
    reports::previewReport(certificatePages(data), parent);
}

void previewInvoiceCertificate(const db::Dataset& invoices, QWidget* parent)
{
    // With no open dataset, no rows or no current row, the call returns without a message.
    if (!invoices.isOpen() || invoices.isEmpty() || invoices.currentRow() < 0)
        return;
    // The check is made here so the user gets a message box instead of the CommandError that
    // invoiceCertificate would throw.
    if (!hasWithholding(invoices)) {
        QMessageBox::information(parent, QStringLiteral("Certificat de Retenue à la Source"), noWithholding);
        return;
    }
    previewCertificate(invoiceCertificate(invoices.connection(), invoices), parent);
}

} // namespace withholding
