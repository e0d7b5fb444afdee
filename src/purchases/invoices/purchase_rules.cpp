/*
 * Purchase-invoice rules as free functions over datasets and catalogue rows, usable by the windows
 * and by tests without a screen. The list columns and searches are built once and returned by
 * reference. A product reaches a line in one of two ways: a typed code goes through findProduct
 * and applyTypedProduct, and a row chosen from the product list goes through productFrom and
 * applyChosenProduct. zeroEmptyPurchaseAmounts runs once either has settled the product.
 */
#include "purchase_rules.h"

#include "columns.h"
#include "db/dataset.h"
#include "money/millimes.h"

namespace {
namespace h = col::frsfacture;
namespace l = col::frsfacturedetail;
namespace p = col::produit_charge;
} // namespace

const QList<db::DatasetModel::Column>& frsFactureListColumns()
{
    // Built on the first call and kept for the program's life, so every caller shares the same
    // list.
    static const QList<db::DatasetModel::Column> columns = {
        {h::NFACTURE, QStringLiteral("N° Fact")}, {h::REFERENCE, QStringLiteral("Réf.Frs")},
        {h::DATELE, QStringLiteral("Date")},      {h::FOURNIS, QStringLiteral("Code")},
        {h::NOM, QStringLiteral("Fournisseur")},  {h::HTAXE, QStringLiteral("Total HT")},
        {h::TVA, QStringLiteral("Mt TVA")},       {h::TOTAL, QStringLiteral("Total TTC")},
    };
    return columns;
}

const QList<SearchEntry>& frsFactureSearches()
{
    // Each of the eight list titles above has one entry with the same label, and every order is
    // descending. "Code" and "Fournisseur" sort by the supplier first and then by invoice number
    // descending, so a supplier's newest invoice comes first.
    static const QList<SearchEntry> entries = {
        {QStringLiteral("N° Fact"), QStringLiteral("NFacture"), QStringLiteral("NFacture DESC")},
        {QStringLiteral("Date"), QStringLiteral("Datele"), QStringLiteral("Datele DESC")},
        {QStringLiteral("Total HT"), h::HTAXE, QStringLiteral("HTAXE DESC")},
        {QStringLiteral("Code"), QStringLiteral("Fournis"), QStringLiteral("Fournis,nfacture DESC")},
        {QStringLiteral("Fournisseur"), QStringLiteral("Nom"), QStringLiteral("Nom,nfacture DESC")},
        {QStringLiteral("Réf.Frs"), QStringLiteral("Reference"), QStringLiteral("Reference DESC")},
        {QStringLiteral("Total TTC"), h::TOTAL, QStringLiteral("TOTAL DESC")},
        {QStringLiteral("Mt TVA"), h::TVA, QStringLiteral("TVA DESC")},
    };
    return entries;
}

const QList<std::pair<QString, QString>>& supplierParticulars()
{
    namespace f = col::fournis;
    static const QList<std::pair<QString, QString>> copy = {
        {f::IDENTITE, h::NOM}, {f::ADRESSE, h::ADRESSE}, {f::VILLE, h::VILLE}, {f::CPOSTAL, h::CPOSTALE}};
    return copy;
}

std::optional<PurchasedProduct> findProduct(db::Connection& connection, const QString& code)
{
    // Example: " ab12 " becomes "AB12", which the query compares with upper(code), so a stored
    // "Ab12" matches and is returned in its own spelling. A blank code returns nothing and runs no
    // query.
    const QString key = code.trimmed().toUpper();
    if (key.isEmpty())
        return std::nullopt;
    db::Dataset product(connection, QStringLiteral("QueryProduit"));
    product.setSql(QStringLiteral("select code, designation, tva, prix from produit_charge where upper(code) = :code"));
    product.setParam(QStringLiteral("code"), key);
    product.open();
    if (product.isEmpty())
        return std::nullopt;
    return PurchasedProduct{product.field(p::CODE).asString(), product.field(p::DESIGNATION).asString(),
                            product.field(p::TVA).asDouble(), product.field(p::PRIX).asDouble()};
}

PurchasedProduct productFrom(const PickedRow& picked)
{
    return {picked.value(p::CODE).toString(), picked.value(p::DESIGNATION).toString(),
            picked.value(p::TVA).toDouble(), picked.value(p::PRIX).toDouble()};
}

void applyTypedProduct(db::Dataset& line, const PurchasedProduct& product)
{
    // The code as the catalogue spells it: the stock matches codes exactly.
    line.setValue(l::ARTICLE, product.code);
    line.setValue(l::DESIGNATION, product.designation);
    line.setValue(l::TVA, product.tva);
}

void applyChosenProduct(db::Dataset& line, const PurchasedProduct& product)
{
    applyTypedProduct(line, product);
    // This runs after applyTypedProduct, so the price joins the same three fields. It is cut, for
    // example 12.3456 becomes 12.345.
    line.setValue(l::PRIX, money::truncateToThousandths(product.prix));
    // A line with a price begins at one: it is never stored at nothing.
    if (line.field(l::QUANTITE).asDouble() == 0)
        line.setValue(l::QUANTITE, 1.0);
}

void zeroEmptyPurchaseAmounts(db::Dataset& line)
{
    // Only null fields become 0. A value already set, zero included, is kept, and the quantity is
    // never touched here.
    for (const QString& name : {QString(l::REMISE), QString(l::TVA), QString(l::PRIX)})
        if (line.field(name).isNull())
            line.setValue(name, 0.0);
}
