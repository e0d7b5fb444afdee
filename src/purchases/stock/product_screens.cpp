/*
 * Builds the product and charge screens and the stock reports reached from them. Both select
 * screens are described by declarations built here and handed to SelectScreen. The product edit
 * screen checks the typed charge kind against CHARGE and falls back to the charge chooser.
 * storedChargeKind and resolveProduct first try an exact lookup that ignores case, and open a pick
 * list only when it finds nothing.
 */
#include "product_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "date_range_dialog.h"
#include "db/dataset.h"
#include "guarded.h"
#include "preview_dialog.h"
#include "stock_reports.h"

#include <QComboBox>
#include <QLineEdit>

namespace p = col::produit_charge;

std::optional<QString> storedChargeKind(db::Connection& connection, const QString& typed)
{
    // Example: "  carburant " is trimmed and compared with upper() on both sides, so a stored
    // "Carburant" matches and is returned in that spelling. Blank text returns nothing and runs no
    // query.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    db::Dataset q(connection, QStringLiteral("QueryChargeKind"));
    q.setSql(QStringLiteral("select charge from charge where upper(charge) = upper(:charge)"));
    q.setParam(QStringLiteral("charge"), text);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // If several rows match, only the first one read is returned.
    return q.field(0).asString();
}

namespace {

SelectScreenDecl productDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TfrmproduitSelect");
    d.caption = QStringLiteral("Produits et Articles Achetés et Charges");
    d.dataset = ds::iproduitscharge;
    d.table = p::table;
    d.columns = {{p::CODE, QStringLiteral("Code")},
                 {p::DESIGNATION, QStringLiteral("Désignation Article/Charge")},
                 {p::TYPECHARGE, QStringLiteral("Type Article/Charge")},
                 {p::PRIX, QStringLiteral("Prix Un")},
                 {p::TVA, QStringLiteral("%TVA")}};
    d.band = SelectScreenDecl::Band::TitleSearch;
    d.searches = {
        {QStringLiteral("Code"), QStringLiteral("Code"), QStringLiteral("Code DESC")},
        {QStringLiteral("Désignation Article/Charge"), QStringLiteral("Designation"), QStringLiteral("Designation DESC")},
        {QStringLiteral("Prix Un"), QStringLiteral("Prix"), QStringLiteral("Prix DESC")},
    };
    d.codeColumn = p::CODE;
    d.labelColumn = p::DESIGNATION;
    d.actionButtons = true;
    d.rowNoun = QStringLiteral("article");
    d.editScreen = [](db::Dataset& products, QWidget* parent) { return new TFrmarticleMAJ(products, parent); };
    // productDecl is used only by the TfrmproduitSelect constructor in this file, so the screen
    // passed to these buttons is always that class and the static_cast holds.
    d.extraButtons = {
        {QStringLiteral("Etat de Stock"), [](SelectScreen& s) { static_cast<TfrmproduitSelect&>(s).BtnEtatStockClick(); }},
        {QStringLiteral("Fiche de Stock"), [](SelectScreen& s) { static_cast<TfrmproduitSelect&>(s).BtnFicheStockClick(); }},
        {QStringLiteral("Etat des Articles/Camion"), [](SelectScreen&) {}},
    };
    return d;
}

SelectScreenDecl chargeDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TFrmchargeSelect");
    d.caption = QStringLiteral("Charges");
    d.dataset = ds::icharge;
    d.table = col::charge::table;
    d.columns = {{col::charge::CHARGE, QStringLiteral("Charges")}};
    d.boxColumns = {QStringLiteral("charge")};
    d.codeColumn = col::charge::CHARGE;
    d.labelColumn = col::charge::CHARGE;
    d.rowNoun = QStringLiteral("charge");
    d.editScreen = [](db::Dataset& charges, QWidget* parent) { return createChargeEdit(charges, parent); };
    return d;
}

} // namespace

TfrmproduitSelect::TfrmproduitSelect(CallingMode mode, QWidget* parent) : SelectScreen(productDecl(), mode, parent)
{
    setModal(true);
    resize(860, 500);
}

void TfrmproduitSelect::BtnEtatStockClick()
{
    runStockReport(this);
}

void TfrmproduitSelect::BtnFicheStockClick()
{
    db::Dataset& rows = dataset();
    // Nothing happens when the list is closed or empty. Otherwise the stock card is for the
    // current row's code and designation.
    if (!rows.isOpen() || rows.isEmpty())
        return;
    runStockCard(rows.value(p::CODE).toString(), rows.value(p::DESIGNATION).toString(), this);
}

TFrmarticleMAJ::TFrmarticleMAJ(db::Dataset& products, QWidget* parent) : EditScreen(products, QStringLiteral("Articles"), parent)
{
    setObjectName(QStringLiteral("TFrmarticleMAJ"));
    FieldBinder& b = binder();
    addField(QStringLiteral("Code article"), b.text(p::CODE));
    addField(QStringLiteral("Désignation article"), b.text(p::DESIGNATION));
    addField(QStringLiteral("Prix Unitaire"), b.number(p::PRIX));
    addField(QStringLiteral("Taux de TVA"), b.number(p::TVA));
    charge_ = b.text(p::TYPECHARGE);
    addField(QStringLiteral("Type Charge"), charge_);
    // Shown: the maintenance screens pick their parts by it.
    addField(QStringLiteral("Type Entretien"),
             b.lookup(p::TYPEENTRETIEN, QStringLiteral("select TYPEENTRETIEN from TYPEENTRETIEN order by TYPEENTRETIEN"),
                      col::typeentretien::TYPEENTRETIEN, col::typeentretien::TYPEENTRETIEN));
    addField(QStringLiteral("Stockable"), b.choice(p::STOCKABLE, {QStringLiteral("O"), QStringLiteral("N")}));
    // Checked when the user leaves the box, not on each keystroke.
    connect(charge_, &QLineEdit::editingFinished, this, &TFrmarticleMAJ::TypeChargeExit);
    resize(520, 360);
}

void TFrmarticleMAJ::TypeChargeExit()
{
    // Opening the modal chooser takes focus from the box, which can end its editing a second time.
    // This flag stops that nested call from opening another chooser.
    if (checking_)
        return;
    checking_ = true;
    guarded([this] {
        db::Dataset& row = dataset();
        const QString typed = charge_->text();
        std::optional<QString> stored = storedChargeKind(row.connection(), typed);
        if (!stored) {
            // For an unknown or blank kind, the charge list opens in Pick mode. Cancelling leaves
            // both the typed text and the row unchanged.
            TFrmchargeSelect chooser(CallingMode::Pick, this);
            if (const std::optional<PickedRow> chosen = chooser.pick())
                stored = chosen->code;
        }
        if (stored && row.isOpen()) {
            // The row enters edit mode only if it is not editing already. The stored spelling then
            // replaces the typed one, and load() shows it in the box.
            if (!row.isEditing())
                row.edit();
            row.setValue(p::TYPECHARGE, *stored);
            binder().load();
        }
    });
    checking_ = false;
}

TFrmchargeSelect::TFrmchargeSelect(CallingMode mode, QWidget* parent) : SelectScreen(chargeDecl(), mode, parent)
{
    setModal(true);
    resize(420, 440);
}

EditScreen* createChargeEdit(db::Dataset& charges, QWidget* parent)
{
    auto* s = new EditScreen(charges, QStringLiteral("Type de Charge"), parent);
    s->setObjectName(QStringLiteral("TFrmchargeMAJ"));
    s->addField(QStringLiteral("Type de Charge"), s->binder().text(col::charge::CHARGE));
    return s;
}

void runStockReport(QWidget* parent)
{
    TFrmSelDateDuAu dates(parent);
    // Only the first date is asked, and the stock report takes that one date.
    dates.setSecondDateVisible(false);
    if (dates.exec() != QDialog::Accepted)
        return;
    guarded([&] { reports::previewReport(purchases::stockPages(TDataservice::instance()->connection(), dates.du()), parent); });
}

void runStockCard(const QString& article, const QString& designation, QWidget* parent)
{
    TFrmSelDateDuAu dates(parent);
    // Both dates are asked, and the card covers du to au for the one article.
    if (dates.exec() != QDialog::Accepted)
        return;
    guarded([&] {
        reports::previewReport(purchases::stockCardPages(TDataservice::instance()->connection(),
                                                         {article, designation, dates.du(), dates.au()}),
                               parent);
    });
}

std::optional<PickedRow> resolveProduct(const QString& typed, QWidget* parent)
{
    std::optional<PickedRow> known;
    // If guarded reports a failed lookup, nothing is returned and no list opens. A match is
    // returned as it is.
    if (!guarded([&] { known = findByCode(TDataservice::instance()->connection(), p::table, p::CODE, p::DESIGNATION, typed); }))
        return std::nullopt;
    if (known)
        return known;
    // With no match, the user picks from the product list; cancelling returns nothing.
    TfrmproduitSelect products(CallingMode::Pick, parent);
    return products.pick();
}
