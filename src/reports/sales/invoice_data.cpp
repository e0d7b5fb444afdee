#include "invoice_print.h"

#include "db/dataset.h"
#include "money/millimes.h"

namespace sales {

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

double InvoiceData::netToPay() const
{
    return (money::Millimes::fromAmount(amount(QStringLiteral("TOTAL")))
            - money::Millimes::fromAmount(amount(QStringLiteral("MTRETENUE"))))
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

    db::Dataset company(connection, QStringLiteral("QuerySociete"));
    company.setSql(QStringLiteral("select first 1 entete, pieds, typeactivite, forfaitaireouinon from societe"));
    company.open();
    if (!company.isEmpty()) {
        invoice.headerPicture = company.value(QStringLiteral("ENTETE")).toByteArray();
        invoice.footerPicture = company.value(QStringLiteral("PIEDS")).toByteArray();
        invoice.companyLayout = layoutForCompany(company.field(QStringLiteral("TYPEACTIVITE")).asString(),
                                                 company.field(QStringLiteral("FORFAITAIREOUINON")).asString());
    }
    invoice.words = frame::unitWordsOf(connection, invoice.text(QStringLiteral("DEVISE")));
    return invoice;
}

} // namespace sales
