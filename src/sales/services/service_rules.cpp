#include "service_rules.h"

#include "db/dataset.h"

#include <cmath>

double truncateToThousandths(double value)
{
    // Thousandths rounded to nine places first: a value a hair below a whole number of
    // thousandths is that number, then the rest is cut.
    const double thousandths = std::round(value * 1000.0 * 1e6) / 1e6;
    return std::trunc(thousandths) / 1000.0;
}

PickedService pickedService(const db::Dataset& article)
{
    PickedService s;
    s.article = article.field(QStringLiteral("ARTICLE")).asString();
    s.designation = article.field(QStringLiteral("DESIGNATION")).asString();
    if (s.designation.trimmed().isEmpty())
        s.designation = article.field(QStringLiteral("LIBELLE")).asString();
    s.tva = article.field(QStringLiteral("TVA")).asDouble();
    s.retenue = article.field(QStringLiteral("RETENUE")).asDouble();
    s.fullPrice = article.field(QStringLiteral("PRIX")).asDouble();
    s.prix = truncateToThousandths(s.fullPrice);
    s.libelle = article.field(QStringLiteral("LIBELLE")).asString();
    return s;
}
