#include "payment_decl.h"

namespace payments {

const InstrumentKind* PaymentDecl::kind(const QString& nature) const
{
    for (const InstrumentKind& k : kinds)
        if (k.nature == nature.trimmed())
            return &k;
    return nullptr;
}

QStringList PaymentDecl::natures() const
{
    QStringList list;
    for (const InstrumentKind& k : kinds)
        list << k.nature;
    return list;
}

const AllocationTarget* PaymentDecl::target(const QString& typeImputation) const
{
    if (targets.isEmpty())
        return nullptr;
    for (const AllocationTarget& t : targets)
        if (t.typeImputation == typeImputation.trimmed())
            return &t;
    return &targets.back();
}

namespace {

QList<db::DatasetModel::Column> allocationColumns(const QString& number, const QString& caption)
{
    return {{number, caption},
            {QStringLiteral("DATELE"), QStringLiteral("Date")},
            {QStringLiteral("TOTAL"), QStringLiteral("Mt à Payer")},
            {QStringLiteral("REGLE"), QStringLiteral("Mt Reglé")},
            {QStringLiteral("RESTE"), QStringLiteral("Reste")}};
}

// The six kinds' own columns, whose visibility follows the line's kind.
QStringList kindColumns()
{
    return {QStringLiteral("COMPTE"),  QStringLiteral("ECHEANCE"), QStringLiteral("DTVIREMENT"),
            QStringLiteral("NAVOIR"),  QStringLiteral("DTAVOIR"),  QStringLiteral("DATEREGIMPAYE")};
}

// The columns every line shows first, in grid order.
QStringList firstColumns(const QString& amount)
{
    return {QStringLiteral("PIECE"), QStringLiteral("NUMEROPIECE"), QStringLiteral("NATURE"), amount,
            QStringLiteral("REMISE")};
}

QList<db::DatasetModel::Column> lineColumns(const QString& amount, const QString& unpaidDateTitle)
{
    return {{QStringLiteral("PIECE"), QStringLiteral("Libellé Pièce")},
            {QStringLiteral("NUMEROPIECE"), QStringLiteral("N°Pièce")},
            {QStringLiteral("NATURE"), QStringLiteral("Type")},
            {amount, QStringLiteral("Montant")},
            {QStringLiteral("REMISE"), QStringLiteral("Remise")},
            {QStringLiteral("COMPTE"), QStringLiteral("Compte")},
            {QStringLiteral("ECHEANCE"), QStringLiteral("Echéance")},
            {QStringLiteral("DTVIREMENT"), QStringLiteral("Dt Virement")},
            {QStringLiteral("NAVOIR"), QStringLiteral("N° Avoir")},
            {QStringLiteral("DTAVOIR"), QStringLiteral("Dt Avoir")},
            {QStringLiteral("DATEREGIMPAYE"), unpaidDateTitle}};
}

PaymentDecl makeClientPayments()
{
    PaymentDecl d;
    d.headerTable = QStringLiteral("CLIENTREG");
    d.linesTable = QStringLiteral("CLIENTREGDETAIL");
    d.headerDataset = QStringLiteral("iclientreg");
    d.linesDataset = QStringLiteral("iclientregdetail");
    d.partyTable = QStringLiteral("CLIENT");
    d.partyColumn = QStringLiteral("CLIENT");
    d.amountColumn = QStringLiteral("MOTANT");
    d.situationProcedure = QStringLiteral("SITUATIONCLIENT");
    d.lineColumns = lineColumns(d.amountColumn, QStringLiteral("Date Regl."));
    d.lineColumns << db::DatasetModel::Column{QStringLiteral("BANQUE"), QStringLiteral("Banque")}
                  << db::DatasetModel::Column{QStringLiteral("TITULAIREDUCHEQUE"), QStringLiteral("Titulaire Chèque")};
    const QStringList start = firstColumns(d.amountColumn);
    d.alwaysShown = start + QStringList{QStringLiteral("BANQUE"), QStringLiteral("TITULAIREDUCHEQUE")};
    d.kindColumns = kindColumns();
    const QString compte = QStringLiteral("COMPTE");
    const QString echeance = QStringLiteral("ECHEANCE");
    // "Impayé" keeps the account column as the previous line left it: it names it among its own
    // so that the amount received can still be booked to an account.
    d.kinds = {
        {QStringLiteral("Espèce"), {compte}, start + QStringList{compte}},
        {QStringLiteral("Chèque"), {compte, echeance},
         start + QStringList{compte, echeance, QStringLiteral("BANQUE"), QStringLiteral("TITULAIREDUCHEQUE")}},
        {QStringLiteral("Effet"), {compte, echeance},
         start + QStringList{compte, echeance, QStringLiteral("BANQUE"), QStringLiteral("TITULAIREDUCHEQUE")}},
        {QStringLiteral("Virement"), {compte, QStringLiteral("DTVIREMENT")},
         start + QStringList{compte, QStringLiteral("DTVIREMENT")}},
        {QStringLiteral("Avoir"), {QStringLiteral("NAVOIR"), QStringLiteral("DTAVOIR")},
         start + QStringList{QStringLiteral("NAVOIR"), QStringLiteral("DTAVOIR")}},
        {QStringLiteral("Impayé"), {compte, QStringLiteral("DATEREGIMPAYE")},
         start + QStringList{compte, QStringLiteral("DATEREGIMPAYE")}},
    };

    AllocationTarget invoices;
    invoices.typeImputation = QStringLiteral("Factures");
    invoices.documentTable = QStringLiteral("CLIFACTURE");
    invoices.numberColumn = QStringLiteral("NFACTURE");
    invoices.partyColumn = QStringLiteral("CLIENT");
    invoices.unpaid = QStringLiteral("IMPAYE");
    invoices.allocationTable = QStringLiteral("CLIENTREGFACT");
    invoices.allocationNumber = QStringLiteral("NFACTURE");
    invoices.allocationsCaption = QStringLiteral("Règ. en cours Fres");
    invoices.unpaidCaption = QStringLiteral("Liste des Factures Impayées");
    invoices.allocationColumns = allocationColumns(QStringLiteral("NFACTURE"), QStringLiteral("N° Facture"));
    invoices.unpaidColumns = {{QStringLiteral("IMPUTATION"), QStringLiteral("-->")},
                              {QStringLiteral("NFACTURE"), QStringLiteral("N° Fac")},
                              {QStringLiteral("DATELE"), QStringLiteral("Date")},
                              {QStringLiteral("TOTAL"), QStringLiteral("Mt à Payer")},
                              {QStringLiteral("REGLE"), QStringLiteral("Mt Reglé")},
                              {QStringLiteral("RESTE"), QStringLiteral("Reste")},
                              {QStringLiteral("IDENTITE"), QStringLiteral("Identité")}};

    AllocationTarget work;
    work.typeImputation = QStringLiteral("Encours");
    work.documentTable = QStringLiteral("ENCOURSDETAIL");
    work.numberColumn = QStringLiteral("NUMERO");
    work.partyColumn = QStringLiteral("CLIENT");
    work.unpaid = QStringLiteral("TOTAL - COALESCE(REGLE, 0)");
    work.allocationTable = QStringLiteral("CLIENTREENCOURS");
    work.allocationNumber = QStringLiteral("NENCOURS");
    work.cancelledWithLines = false;
    work.allocationsCaption = QStringLiteral("Reg Encours Encours");
    work.unpaidCaption = QStringLiteral("Liste des Encours Impayés");
    work.allocationColumns = allocationColumns(QStringLiteral("NENCOURS"), QStringLiteral("N° Facture"));
    work.unpaidColumns = {{QStringLiteral("IMPUTATION"), QStringLiteral("-->")},
                          {QStringLiteral("NUMERO"), QStringLiteral("N° Enc.")},
                          {QStringLiteral("DATELE"), QStringLiteral("Date")},
                          {QStringLiteral("TOTAL"), QStringLiteral("Mt à Payer")},
                          {QStringLiteral("REGLE"), QStringLiteral("Mt Reglé")},
                          {QStringLiteral("RESTE"), QStringLiteral("Reste")},
                          {QStringLiteral("NOM"), QStringLiteral("Identité")}};
    d.targets = {invoices, work};
    return d;
}

PaymentDecl makeSupplierPayments()
{
    PaymentDecl d;
    d.headerTable = QStringLiteral("FRSREG");
    d.linesTable = QStringLiteral("FRSREGDETAIL");
    d.headerDataset = QStringLiteral("IFRSREG");
    d.linesDataset = QStringLiteral("IFRSREGDETAIL");
    d.partyTable = QStringLiteral("FOURNIS");
    d.partyColumn = QStringLiteral("FOURNIS");
    d.amountColumn = QStringLiteral("MONTANT");
    d.situationProcedure = QStringLiteral("SITUATIONFRS");
    d.subtractsOpeningBalance = false;
    d.resetsAmountToAllocate = false;
    d.situationOfNewOnly = false;
    d.lineColumns = lineColumns(d.amountColumn, QStringLiteral("Date Reg. Imp."));
    const QStringList start = firstColumns(d.amountColumn);
    d.alwaysShown = start;
    d.kindColumns = kindColumns();
    const QString compte = QStringLiteral("COMPTE");
    const QString echeance = QStringLiteral("ECHEANCE");
    // "Impayé" hides the account: Enter goes from the discount to the settlement date, and the
    // line is followed by a new one only when an account was given before.
    d.kinds = {
        {QStringLiteral("Espèce"), {compte}, start + QStringList{compte}},
        {QStringLiteral("Chèque"), {compte, echeance}, start + QStringList{compte, echeance}},
        {QStringLiteral("Effet"), {compte, echeance}, start + QStringList{compte, echeance}},
        {QStringLiteral("Virement"), {compte, QStringLiteral("DTVIREMENT")},
         start + QStringList{compte, QStringLiteral("DTVIREMENT")}},
        {QStringLiteral("Avoir"), {QStringLiteral("NAVOIR"), QStringLiteral("DTAVOIR")},
         start + QStringList{QStringLiteral("NAVOIR"), QStringLiteral("DTAVOIR")}},
        {QStringLiteral("Impayé"), {QStringLiteral("DATEREGIMPAYE")}, start + QStringList{QStringLiteral("DATEREGIMPAYE")}},
    };

    AllocationTarget invoices;
    invoices.typeImputation = QStringLiteral("Factures");
    invoices.documentTable = QStringLiteral("FRSFACTURE");
    invoices.numberColumn = QStringLiteral("NFACTURE");
    invoices.partyColumn = QStringLiteral("FOURNIS");
    invoices.unpaid = QStringLiteral("IMPAYE");
    invoices.allocationTable = QStringLiteral("FRSREGFACT");
    invoices.allocationNumber = QStringLiteral("NFACTURE");
    d.targets = {invoices};
    return d;
}

} // namespace

const PaymentDecl& clientPayments()
{
    static const PaymentDecl decl = makeClientPayments();
    return decl;
}

const PaymentDecl& supplierPayments()
{
    static const PaymentDecl decl = makeSupplierPayments();
    return decl;
}

} // namespace payments
