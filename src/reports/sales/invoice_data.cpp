/*
 * Reads a client invoice and its selling company into InvoiceData and picks the company's invoice
 * layout. readInvoice copies the CLIFACTURE row into the header map, then calls readCompany,
 * vatBreakdown for the per-rate sums of the lines, and the currency's unit words. InvoiceLayout
 * and the command-line names are matched by position, so layoutNames must follow the enum's order.
 */
#include "invoice_print.h"

#include "columns.h"
#include "db/dataset.h"
#include "money/millimes.h"

namespace sales {

namespace {

namespace inv = ::col::clifacture;
namespace so = ::col::societe;

} // namespace

InvoiceLayout layoutForCompany(const QString& typeActivite, const QString& forfaitaireOuiNon)
{
    // Only the activity is trimmed; the flag is compared as it stands. Activities are checked
    // first, so "Transport" with flag "1" still gives TransportDetail.
    const QString activity = typeActivite.trimmed();
    if (activity == QLatin1String("Avocat") || activity == QLatin1String("Expert Comptable"))
        return InvoiceLayout::Service;
    if (activity == QLatin1String("Transport"))
        return InvoiceLayout::TransportDetail;
    // Anything but "0" is flat-rate, an unset flag included.
    if (forfaitaireOuiNon != QLatin1String("0"))
        return InvoiceLayout::Flat;
    return InvoiceLayout::Standard;
}

QStringList layoutNames()
{
    // In the order of InvoiceLayout.
    return {QStringLiteral("standard"),  QStringLiteral("flat"),             QStringLiteral("service"),
            QStringLiteral("transport"), QStringLiteral("transport-groupe"), QStringLiteral("transport-chargement")};
}

std::optional<InvoiceLayout> layoutNamed(const QString& name)
{
    // The index in layoutNames is the enum value: " Flat " becomes "flat", index 1, Flat; an
    // unknown name gives -1 and no layout.
    const int i = layoutNames().indexOf(name.trimmed().toLower());
    if (i < 0)
        return std::nullopt;
    return InvoiceLayout(i);
}

bool InvoiceData::exempt() const
{
    // A missing or non-numeric EXONORE converts to 0, so the invoice then counts as not exempt.
    return header.value(inv::EXONORE).toInt() == 1;
}

double InvoiceData::netToPay() const
{
    // Subtracts as money::Millimes rather than as doubles, converting back only for the result.
    return (money::Millimes::fromAmount(amount(inv::TOTAL))
            - money::Millimes::fromAmount(amount(inv::MTRETENUE)))
        .toDouble();
}

std::vector<VatRate> vatBreakdown(db::Connection& connection, const QString& linesTable, int number)
{
    db::Dataset sums(connection, QStringLiteral("QueryTva"));
    // The lines table name goes into the query text, lower-cased; the invoice number is bound as a
    // parameter.
    sums.setSql(QStringLiteral("select tva, sum(mtva) as mtva, sum(htaxe) as mtotnetht from %1 "
                               "where nfacture = :numero group by tva order by tva")
                    .arg(linesTable.toLower()));
    sums.setParam(QStringLiteral("numero"), number);
    sums.open();
    std::vector<VatRate> rates;
    for (sums.first(); !sums.eof(); sums.next()) {
        const double base = sums.field(QStringLiteral("MTOTNETHT")).asDouble();
        // Only the summed base is tested: a rate whose base is zero in millimes is dropped even if
        // its VAT sum is not.
        if (money::Millimes::fromAmount(base) == money::Millimes())
            continue;
        rates.push_back({base, sums.field(QStringLiteral("TVA")).asDouble(), sums.field(QStringLiteral("MTVA")).asDouble()});
    }
    return rates;
}

std::optional<InvoiceData> readInvoice(db::Connection& connection, int number)
{
    db::Dataset header(connection, QStringLiteral("QueryFacture"));
    header.setSql(QStringLiteral("select * from clifacture where nfacture = :numero"));
    header.setParam(QStringLiteral("numero"), number);
    header.open();
    if (header.isEmpty())
        return std::nullopt;
    InvoiceData invoice;
    invoice.number = number;
    // Every column is stored under the name the dataset reports, which amount() and text() look
    // up.
    for (int i = 0; i < header.fieldCount(); ++i)
        invoice.header.insert(header.field(i).name(), header.field(i).value());

    readCompany(connection, invoice);
    invoice.rates = vatBreakdown(connection, QLatin1String(::col::clifacturedetail::table), number);
    invoice.words = frame::unitWordsOf(connection, invoice.text(inv::DEVISE));
    return invoice;
}

void readCompany(db::Connection& connection, InvoiceData& document)
{
    db::Dataset company(connection, QStringLiteral("QuerySociete"));
    company.setSql(QStringLiteral("select first 1 entete, pieds, typeactivite, forfaitaireouinon, sigle, societe, "
                                  "adresse, cpostal, ville, mfiscal, rc from societe"));
    company.open();
    // With no company row the document keeps its defaults: no pictures, an empty seller, the
    // Standard layout.
    if (company.isEmpty())
        return;
    document.headerPicture = company.value(so::ENTETE).toByteArray();
    document.footerPicture = company.value(so::PIEDS).toByteArray();
    const auto text = [&](QLatin1String column) { return company.field(column).asString().trimmed(); };
    // SIGLE stands in when SOCIETE is blank after trimming.
    document.seller.name = text(so::SOCIETE).isEmpty() ? text(so::SIGLE) : text(so::SOCIETE);
    QStringList place;
    // Empty parts are skipped and code and city are trimmed together, so a blank part leaves no
    // stray space or comma.
    for (const QString& part : {text(so::ADRESSE), QString(text(so::CPOSTAL) + u' ' + text(so::VILLE)).trimmed()})
        if (!part.isEmpty())
            place << part;
    document.seller.address = place.join(QStringLiteral(", "));
    document.seller.taxNumber = text(so::MFISCAL);
    document.seller.street = text(so::ADRESSE);
    document.seller.city = text(so::VILLE);
    document.seller.postalCode = text(so::CPOSTAL);
    document.seller.registry = text(so::RC);
    document.companyLayout = layoutForCompany(company.field(so::TYPEACTIVITE).asString(),
                                              company.field(so::FORFAITAIREOUINON).asString());
}

} // namespace sales
