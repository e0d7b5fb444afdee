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
    const QString activity = typeActivite.trimmed();
    if (activity == QLatin1String("Avocat") || activity == QLatin1String("Expert Comptable"))
        return InvoiceLayout::Service;
    // Anything but "0" is flat-rate, an unset flag included.
    if (forfaitaireOuiNon != QLatin1String("0"))
        return InvoiceLayout::Flat;
    return InvoiceLayout::Standard;
}

QStringList layoutNames()
{
    return {QStringLiteral("standard"), QStringLiteral("flat"), QStringLiteral("service")};
}

std::optional<InvoiceLayout> layoutNamed(const QString& name)
{
    const int i = layoutNames().indexOf(name.trimmed().toLower());
    if (i < 0)
        return std::nullopt;
    return InvoiceLayout(i);
}

bool InvoiceData::exempt() const
{
    return header.value(inv::EXONORE).toInt() == 1;
}

double InvoiceData::netToPay() const
{
    return (money::Millimes::fromAmount(amount(inv::TOTAL))
            - money::Millimes::fromAmount(amount(inv::MTRETENUE)))
        .toDouble();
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
    for (int i = 0; i < header.fieldCount(); ++i)
        invoice.header.insert(header.field(i).name(), header.field(i).value());

    readCompany(connection, invoice);
    invoice.words = frame::unitWordsOf(connection, invoice.text(inv::DEVISE));
    return invoice;
}

void readCompany(db::Connection& connection, InvoiceData& document)
{
    db::Dataset company(connection, QStringLiteral("QuerySociete"));
    company.setSql(QStringLiteral("select first 1 entete, pieds, typeactivite, forfaitaireouinon from societe"));
    company.open();
    if (company.isEmpty())
        return;
    document.headerPicture = company.value(so::ENTETE).toByteArray();
    document.footerPicture = company.value(so::PIEDS).toByteArray();
    document.companyLayout = layoutForCompany(company.field(so::TYPEACTIVITE).asString(),
                                              company.field(so::FORFAITAIREOUINON).asString());
}

} // namespace sales
