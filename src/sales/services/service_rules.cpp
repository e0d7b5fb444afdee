/*
 * Builds the PickedService a document line receives from the article row current in a dataset. An
 * empty designation falls back to the short name, and the price is cut to thousandths while the
 * full price is also kept.
 */
#include "service_rules.h"

#include "columns.h"
#include "db/dataset.h"

namespace a = col::article;

PickedService pickedService(const db::Dataset& article)
{
    PickedService s;
    s.article = article.field(a::ARTICLE).asString();
    s.designation = article.field(a::DESIGNATION).asString();
    if (s.designation.trimmed().isEmpty())
        s.designation = article.field(a::LIBELLE).asString();
    s.tva = article.field(a::TVA).asDouble();
    s.retenue = article.field(a::RETENUE).asDouble();
    s.fullPrice = article.field(a::PRIX).asDouble();
    s.prix = truncateToThousandths(s.fullPrice);
    s.libelle = article.field(a::LIBELLE).asString();
    return s;
}
