#include "reg_fournisseur_screens.h"

#include "dataservice.h"
#include "list_screen.h"
#include "supplier_select.h"

#include <QAbstractItemView>

using namespace payments;

namespace {

const PaymentDecl& supplierDecl = supplierPayments();

DocumentDecl regFournisseurDecl()
{
    DocumentDecl d;
    d.className = QStringLiteral("TfrmregFournisseurMAJ");
    d.caption = QStringLiteral("Règlement Fournisseur");
    d.sections = {
        {QString(), 2,
         {numberField(QStringLiteral("Reglement N°:"), QStringLiteral("NREGLEMENT")),
          dateField(QStringLiteral("Date"), QStringLiteral("DATELE"))}},
        {QStringLiteral("  Fournisseur "), 4,
         {numberField(QStringLiteral("Fournisseur"), QStringLiteral("FOURNIS")),
          textField(QString(), QStringLiteral("IDENTITE"), FieldBinder::Case::AsTyped),
          textField(QString(), QStringLiteral("ADRESSE"), FieldBinder::Case::AsTyped),
          textField(QString(), QStringLiteral("VILLE"), FieldBinder::Case::AsTyped),
          shownField(QStringLiteral("Solde"), QStringLiteral("SOLDE")),
          shownField(QStringLiteral("Encours"), QStringLiteral("ENCOURS")),
          shownField(QStringLiteral("Echéance"), QStringLiteral("ECHEANCE"))}},
    };
    return d;
}

} // namespace

TfrmregFournisseurMAJ::TfrmregFournisseurMAJ(db::Dataset& payments, QWidget* parent)
    : PaymentScreen(supplierDecl, payments, regFournisseurDecl(), resolveSupplier, parent)
{
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { instruments().modifyLine(); });
    resize(1000, 600);
}

ListScreen* createRegFournisseurList(QWidget* parent)
{
    db::Dataset& payments = TDataservice::shared(supplierDecl.headerDataset);
    ListScreenDecl d;
    d.className = QStringLiteral("TFrmRegFournisseur");
    d.caption = QStringLiteral("Réglement Fournisseur");
    d.title = QStringLiteral("Règlements Fournisseurs");
    d.dataset = supplierDecl.headerDataset;
    d.table = supplierDecl.headerTable;
    d.columns = {{QStringLiteral("NREGLEMENT"), QStringLiteral("Reglement N°")},
                 {QStringLiteral("DATELE"), QStringLiteral("Date")},
                 {QStringLiteral("IDENTITE"), QStringLiteral("Nom ou Raison Sociale Fournisseur")},
                 {QStringLiteral("TOTALREG"), QStringLiteral("Mt Reglement")},
                 {QStringLiteral("TOTALREMISE"), QStringLiteral("Mt Remise")}};
    d.searches = {{QStringLiteral("Reglement N°"), QStringLiteral("NREGLEMENT"), QStringLiteral("NREGLEMENT DESC")},
                  {QStringLiteral("Date"), QStringLiteral("DATELE"), QStringLiteral("DATELE DESC")},
                  {QStringLiteral("Nom ou Raison Sociale Fournisseur"), QStringLiteral("IDENTITE"),
                   QStringLiteral("IDENTITE,NREGLEMENT DESC")},
                  {QStringLiteral("Mt Reglement"), QStringLiteral("TOTALREG"), QStringLiteral("TOTALREG DESC")},
                  {QStringLiteral("Mt Remise"), QStringLiteral("TOTALREMISE"), QStringLiteral("TOTALREMISE DESC")}};
    d.documentList = true;
    d.appendNew = true;
    d.rowNoun = QStringLiteral("règlement|règlements");
    d.deleteQuestion = QStringLiteral("Voulez-vous supprimer le règlement");
    d.editScreen = [&payments](QWidget* p) { return new TfrmregFournisseurMAJ(payments, p); };
    return new ListScreen(d, payments, parent);
}
