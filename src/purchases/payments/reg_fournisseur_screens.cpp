/*
 * Builds the supplier payment screens on the shared payment machinery. supplierPayments() supplies
 * the dataset and table names, regFournisseurDecl lays out the header fields, and PaymentScreen
 * does the rest, with resolveSupplier choosing the supplier. The list and every edit screen it
 * opens hold one shared dataset, so an edit screen works on the row the list has current.
 */
#include "reg_fournisseur_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "list_screen.h"
#include "supplier_select.h"

#include <QAbstractItemView>

using namespace payments;

namespace {

namespace fr = col::frsreg;

// Bound once and used both by the edit screen and for the list's dataset and table names.
const PaymentDecl& supplierDecl = supplierPayments();

DocumentDecl regFournisseurDecl()
{
    DocumentDecl d;
    d.className = QStringLiteral("TfrmregFournisseurMAJ");
    d.caption = QStringLiteral("Règlement Fournisseur");
    // The first section holds the payment number and date. The second holds the supplier code; its
    // identity, address and city, kept in the case they were typed; and its balance, outstanding
    // and due amounts as shown fields.
    d.sections = {
        {QString(), 2,
         {numberField(QStringLiteral("Reglement N°:"), fr::NREGLEMENT),
          dateField(QStringLiteral("Date"), fr::DATELE)}},
        {QStringLiteral("  Fournisseur "), 4,
         {numberField(QStringLiteral("Fournisseur"), fr::FOURNIS),
          textField(QString(), fr::IDENTITE, FieldBinder::Case::AsTyped),
          textField(QString(), fr::ADRESSE, FieldBinder::Case::AsTyped),
          textField(QString(), fr::VILLE, FieldBinder::Case::AsTyped),
          shownField(QStringLiteral("Solde"), fr::SOLDE),
          shownField(QStringLiteral("Encours"), fr::ENCOURS),
          shownField(QStringLiteral("Echéance"), fr::ECHEANCE)}},
    };
    return d;
}

} // namespace

TfrmregFournisseurMAJ::TfrmregFournisseurMAJ(db::Dataset& payments, QWidget* parent)
    : PaymentScreen(supplierDecl, payments, regFournisseurDecl(), resolveSupplier, parent)
{
    // Double-clicking an instrument line edits that line through the instrument lines' own modify
    // step.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { instruments().modifyLine(); });
    resize(1000, 600);
}

ListScreen* createRegFournisseurList(QWidget* parent)
{
    // Taken by name from the shared store, so the list and the edit screens share this dataset and
    // its current row.
    db::Dataset& payments = TDataservice::shared(supplierDecl.headerDataset);
    ListScreenDecl d;
    d.className = QStringLiteral("TFrmRegFournisseur");
    d.caption = QStringLiteral("Réglement Fournisseur");
    d.title = QStringLiteral("Règlements Fournisseurs");
    d.dataset = supplierDecl.headerDataset;
    d.table = supplierDecl.headerTable;
    d.columns = {{fr::NREGLEMENT, QStringLiteral("Reglement N°")},
                 {fr::DATELE, QStringLiteral("Date")},
                 {fr::IDENTITE, QStringLiteral("Nom ou Raison Sociale Fournisseur")},
                 {fr::TOTALREG, QStringLiteral("Mt Reglement")},
                 {fr::TOTALREMISE, QStringLiteral("Mt Remise")}};
    d.searches = {{QStringLiteral("Reglement N°"), fr::NREGLEMENT, QStringLiteral("NREGLEMENT DESC")},
                  {QStringLiteral("Date"), fr::DATELE, QStringLiteral("DATELE DESC")},
                  {QStringLiteral("Nom ou Raison Sociale Fournisseur"), fr::IDENTITE,
                   QStringLiteral("IDENTITE,NREGLEMENT DESC")},
                  {QStringLiteral("Mt Reglement"), fr::TOTALREG, QStringLiteral("TOTALREG DESC")},
                  {QStringLiteral("Mt Remise"), fr::TOTALREMISE, QStringLiteral("TOTALREMISE DESC")}};
    d.documentList = true;
    d.appendNew = true;
    d.rowNoun = QStringLiteral("règlement|règlements");
    d.deleteQuestion = QStringLiteral("Voulez-vous supprimer le règlement");
    // Captures the shared dataset by reference, so each new edit screen opens on the list's own
    // rows.
    d.editScreen = [&payments](QWidget* p) { return new TfrmregFournisseurMAJ(payments, p); };
    return new ListScreen(d, payments, parent);
}
