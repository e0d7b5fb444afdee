/*
 * Installs the dataset rules for contracts and claims. Each gets a default date on insert, plus a
 * check or a default on post.
 */
#include "contract_claim_rules.h"

#include "columns.h"
#include "db/dataset.h"
#include "db/error.h"

#include <QDate>

namespace c = col::contratabonnement;
namespace s = col::sinistre;

void installContractRules(db::Dataset& icontrat)
{
    icontrat.addHandler(db::Dataset::Event::AfterInsert,
                        [](db::Dataset& d) { d.setValue(c::DATELE, QDate::currentDate()); });
    icontrat.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        const db::Field& from = d.field(c::DEBUT);
        const db::Field& to = d.field(c::FIN);
        // The range is checked only when both ends are filled. For example, 5 to 3 is refused with
        // both numbers in the message, while equal ends pass.
        if (!from.isNull() && !to.isNull() && from.asInteger() > to.asInteger())
            throw db::refused(QStringLiteral("Le « Du N° » (%1) ne peut pas venir après le « Au N° » (%2).")
                                  .arg(from.asInteger())
                                  .arg(to.asInteger()));
    });
}

void installClaimRules(db::Dataset& isinistre)
{
    isinistre.addHandler(db::Dataset::Event::AfterInsert,
                         [](db::Dataset& d) { d.setValue(s::DATESINISTRE, QDate::currentDate()); });
    isinistre.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        // An empty amount becomes 0 just before posting, so a claim posted through the dataset
        // never stores an empty amount.
        if (d.field(s::MONTANT).isNull())
            d.setValue(s::MONTANT, 0.0);
    });
}
