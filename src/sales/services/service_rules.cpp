#include "service_rules.h"

#include "db/dataset.h"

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
