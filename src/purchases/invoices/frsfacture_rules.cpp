/*
 * Installs defaults and totals on the purchase invoice header and line datasets, through insert,
 * open and post handlers.
 */
#include "frsfacture_rules.h"

#include "columns.h"
#include "db/dataset.h"

#include <QDate>

namespace {

namespace h = col::frsfacture;
namespace l = col::frsfacturedetail;

void zeroIfEmpty(db::Dataset& d, const QString& name)
{
    if (db::Field& f = d.field(name); f.isNull())
        f.setValue(0.0);
}

} // namespace

void installFrsFactureRules(db::Dataset& ifrsfacture, const db::Dataset& societe)
{
    ifrsfacture.setNotUpdatedColumns({h::REGLE, h::IMPUTATION, h::HTAXE, h::TVA, h::TOTAL});
    // The company dataset is captured by reference and read at each insert, so the stamp comes
    // from its current row at that moment.
    ifrsfacture.addHandler(db::Dataset::Event::AfterInsert, [&societe](db::Dataset& d) {
        d.setValue(h::NTYPE, 1);
        d.setValue(h::DATELE, QDate::currentDate());
        d.setValue(h::HTAXE, 0.0);
        d.setValue(h::TVA, 0.0);
        // Suppliers charge the stamp duty as the company does; the user corrects it when not.
        const bool company = societe.isOpen() && societe.currentRow() >= 0;
        d.setValue(h::TIMBRE, company ? societe.field(col::societe::TIMBRE).asDouble() : 0.0);
        // HTAXE and TVA are 0 here, so the new total is the stamp alone.
        d.setValue(h::TOTAL, d.field(h::TIMBRE).asDouble());
    });
    ifrsfacture.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        zeroIfEmpty(d, h::HTAXE);
        zeroIfEmpty(d, h::TVA);
        zeroIfEmpty(d, h::TIMBRE);
        // TOTAL is recomputed on each post, whatever was typed into it: for example 100 + 19 + 1 =
        // 120.
        d.setValue(h::TOTAL, d.field(h::HTAXE).asDouble() + d.field(h::TVA).asDouble() + d.field(h::TIMBRE).asDouble());
    });
}

void installFrsFactureDetailRules(db::Dataset& ifrsfacturedetail)
{
    ifrsfacturedetail.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        // The requirement is set again after each open, so it holds whenever the dataset is
        // reopened.
        d.field(l::ARTICLE).setRequired(true);
    });
    ifrsfacturedetail.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        for (const QString& name : {QString(l::QUANTITE), QString(l::PRIX), QString(l::REMISE), QString(l::TVA)})
            zeroIfEmpty(d, name);
    });
}
