/*
 * Builds the client and supplier PaymentDecl values that the screens and the allocation code read,
 * along with lookups over their kinds and targets. Shared helpers produce the line columns in grid
 * order, the six columns whose visibility depends on the kind, and the five leading columns. Each
 * factory fills in its table and dataset names, its flags, its instrument kinds (the columns shown
 * and the Enter path) and its allocation targets. clientPayments and supplierPayments build their
 * declaration once, on their first call, and then return that same object, so references into its
 * kinds and targets stay valid.
 */
#include "payment_decl.h"

#include "columns.h"
#include "dataset_names.h"

namespace payments {

// The argument is trimmed but each stored nature is compared as written; the first match wins, and
// null is returned when nothing matches.
const InstrumentKind* PaymentDecl::kind(const QString& nature) const
{
    for (const InstrumentKind& k : kinds)
        if (k.nature == nature.trimmed())
            return &k;
    return nullptr;
}

// In declaration order, so the grid's choice list matches kinds and its first entry is the default
// nature of a new line.
QStringList PaymentDecl::natures() const
{
    QStringList list;
    for (const InstrumentKind& k : kinds)
        list << k.nature;
    return list;
}

// Null only when there are no targets. Any value that matches nothing, empty included, falls back
// to the last target: "Encours" for clients and the single "Factures" target for suppliers.
// "Factures " matches the invoices target after trimming.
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

// Client and supplier lines, and all the allocation tables, spell these columns alike.
namespace line = col::clientregdetail;
namespace alloc = col::clientregfact;

// Only the number column and its caption vary by target; the other columns come from the client
// invoice allocation constants, which every allocation table spells alike. RESTE is named
// literally.
QList<db::DatasetModel::Column> allocationColumns(const QString& number, const QString& caption)
{
    return {{number, caption},
            {alloc::DATELE, QStringLiteral("Date")},
            {alloc::TOTAL, QStringLiteral("Mt à Payer")},
            {alloc::REGLE, QStringLiteral("Mt Reglé")},
            {QStringLiteral("RESTE"), QStringLiteral("Reste")}};
}

// The six kinds' own columns, whose visibility follows the line's kind.
QStringList kindColumns()
{
    // Listed in the order they hold in lineColumns, after the five leading ones.
    return {line::COMPTE, line::ECHEANCE, line::DTVIREMENT, line::NAVOIR, line::DTAVOIR, line::DATEREGIMPAYE};
}

// The columns every line shows first, in grid order.
QStringList firstColumns(const QString& amount)
{
    // Every kind's Enter path begins with these five, so Enter always crosses them before reaching
    // the kind's own columns.
    return {line::PIECE, line::NUMEROPIECE, line::NATURE, amount, line::REMISE};
}

// This order is the grid order, and its first entry, PIECE, becomes the grid's key field. Only the
// title of the DATEREGIMPAYE column differs between clients and suppliers.
QList<db::DatasetModel::Column> lineColumns(const QString& amount, const QString& unpaidDateTitle)
{
    return {{line::PIECE, QStringLiteral("Libellé Pièce")},
            {line::NUMEROPIECE, QStringLiteral("N°Pièce")},
            {line::NATURE, QStringLiteral("Type")},
            {amount, QStringLiteral("Montant")},
            {line::REMISE, QStringLiteral("Remise")},
            {line::COMPTE, QStringLiteral("Compte")},
            {line::ECHEANCE, QStringLiteral("Echéance")},
            {line::DTVIREMENT, QStringLiteral("Dt Virement")},
            {line::NAVOIR, QStringLiteral("N° Avoir")},
            {line::DTAVOIR, QStringLiteral("Dt Avoir")},
            {line::DATEREGIMPAYE, unpaidDateTitle}};
}

PaymentDecl makeClientPayments()
{
    namespace h = col::clientreg;
    namespace l = col::clientregdetail;
    namespace party = col::client;
    namespace f = col::clifacture;
    namespace a = col::clientregfact;
    namespace e = col::encoursdetail;
    namespace r = col::clientreencours;
    PaymentDecl d;
    d.headerTable = h::table;
    d.linesTable = l::table;
    d.headerDataset = ds::iclientreg;
    d.linesDataset = ds::iclientregdetail;
    d.partyTable = party::table;
    d.partyColumn = h::CLIENT;
    d.amountColumn = l::MOTANT;
    d.situationProcedure = QStringLiteral("SITUATIONCLIENT");
    // BANQUE and TITULAIREDUCHEQUE are appended after the shared columns and listed as always
    // shown. Because they are not kind columns, showKindColumns never hides them, yet only
    // "Chèque" and "Effet" put them on the Enter path.
    d.lineColumns = lineColumns(d.amountColumn, QStringLiteral("Date Regl."));
    d.lineColumns << db::DatasetModel::Column{l::BANQUE, QStringLiteral("Banque")}
                  << db::DatasetModel::Column{l::TITULAIREDUCHEQUE, QStringLiteral("Titulaire Chèque")};
    const QStringList start = firstColumns(d.amountColumn);
    d.alwaysShown = start + QStringList{l::BANQUE, l::TITULAIREDUCHEQUE};
    d.kindColumns = kindColumns();
    const QString compte = l::COMPTE;
    const QString echeance = l::ECHEANCE;
    // "Impayé" keeps the account column as the previous line left it: it names it among its own
    // so that the amount received can still be booked to an account.
    d.kinds = {
        {QStringLiteral("Espèce"), {compte}, start + QStringList{compte}},
        {QStringLiteral("Chèque"), {compte, echeance},
         start + QStringList{compte, echeance, l::BANQUE, l::TITULAIREDUCHEQUE}},
        {QStringLiteral("Effet"), {compte, echeance},
         start + QStringList{compte, echeance, l::BANQUE, l::TITULAIREDUCHEQUE}},
        {QStringLiteral("Virement"), {compte, l::DTVIREMENT},
         start + QStringList{compte, l::DTVIREMENT}},
        {QStringLiteral("Avoir"), {l::NAVOIR, l::DTAVOIR},
         start + QStringList{l::NAVOIR, l::DTAVOIR}},
        {QStringLiteral("Impayé"), {compte, l::DATEREGIMPAYE},
         start + QStringList{compte, l::DATEREGIMPAYE}},
        // The withholding certificate the client hands over: its number (N°Pièce) and its date
        // ("Date Regl."). It settles like money and moves no account.
        {withholdingNature, {l::DATEREGIMPAYE}, start + QStringList{l::DATEREGIMPAYE}},
    };

    // For invoices, the unpaid balance is read straight from the IMPAYE column.
    AllocationTarget invoices;
    invoices.typeImputation = QStringLiteral("Factures");
    invoices.documentTable = f::table;
    invoices.numberColumn = f::NFACTURE;
    invoices.partyColumn = f::CLIENT;
    invoices.unpaid = f::IMPAYE;
    invoices.allocationTable = a::table;
    invoices.allocationNumber = a::NFACTURE;
    invoices.allocationsCaption = QStringLiteral("Règ. en cours Fres");
    invoices.unpaidCaption = QStringLiteral("Liste des Factures Impayées");
    invoices.allocationColumns = allocationColumns(a::NFACTURE, QStringLiteral("N° Facture"));
    invoices.unpaidColumns = {{f::IMPUTATION, QStringLiteral("-->")},
                              {f::NFACTURE, QStringLiteral("N° Fac")},
                              {f::DATELE, QStringLiteral("Date")},
                              {f::TOTAL, QStringLiteral("Mt à Payer")},
                              {f::REGLE, QStringLiteral("Mt Reglé")},
                              {QStringLiteral("RESTE"), QStringLiteral("Reste")},
                              {f::IDENTITE, QStringLiteral("Identité")}};

    // An expression over the encours table rather than a column: an item with NFACTURE null, TOTAL
    // 100 and REGLE null owes 100, and the same item once invoiced owes 0.
    AllocationTarget work;
    work.typeImputation = QStringLiteral("Encours");
    work.documentTable = e::table;
    work.numberColumn = e::NUMERO;
    work.partyColumn = e::CLIENT;
    // An invoiced item is owed, and paid, through its invoice.
    work.unpaid = QStringLiteral("IIF(NFACTURE IS NULL, TOTAL - COALESCE(REGLE, 0), 0)");
    work.allocationTable = r::table;
    work.allocationNumber = r::NENCOURS;
    // A line that is saved or deleted leaves the work-in-progress allocations in place; only
    // invoice allocations are cleared.
    work.cancelledWithLines = false;
    work.allocationsCaption = QStringLiteral("Reg Encours Encours");
    work.unpaidCaption = QStringLiteral("Liste des Encours Impayés");
    work.allocationColumns = allocationColumns(r::NENCOURS, QStringLiteral("N° Facture"));
    work.unpaidColumns = {{e::IMPUTATION, QStringLiteral("-->")},
                          {e::NUMERO, QStringLiteral("N° Enc.")},
                          {e::DATELE, QStringLiteral("Date")},
                          {e::TOTAL, QStringLiteral("Mt à Payer")},
                          {e::REGLE, QStringLiteral("Mt Reglé")},
                          {QStringLiteral("RESTE"), QStringLiteral("Reste")},
                          {e::NOM, QStringLiteral("Identité")}};
    // The order matters: target() falls back to the last entry, "Encours".
    d.targets = {invoices, work};
    return d;
}

// Differs from the client declaration by three flags: the opening balance is not subtracted, the
// amount to allocate is not reset, and the party's situation is taken each time a party is chosen.
PaymentDecl makeSupplierPayments()
{
    namespace h = col::frsreg;
    namespace l = col::frsregdetail;
    namespace party = col::fournis;
    namespace f = col::frsfacture;
    namespace a = col::frsregfact;
    PaymentDecl d;
    d.headerTable = h::table;
    d.linesTable = l::table;
    d.headerDataset = ds::IFRSREG;
    d.linesDataset = ds::IFRSREGDETAIL;
    d.partyTable = party::table;
    d.partyColumn = h::FOURNIS;
    d.amountColumn = l::MONTANT;
    d.situationProcedure = QStringLiteral("SITUATIONFRS");
    d.subtractsOpeningBalance = false;
    d.resetsAmountToAllocate = false;
    d.situationOfNewOnly = false;
    d.lineColumns = lineColumns(d.amountColumn, QStringLiteral("Date Reg. Imp."));
    const QStringList start = firstColumns(d.amountColumn);
    // Suppliers have no bank or holder columns, so only the five leading columns are always shown.
    d.alwaysShown = start;
    d.kindColumns = kindColumns();
    const QString compte = l::COMPTE;
    const QString echeance = l::ECHEANCE;
    // "Impayé" hides the account: Enter goes from the discount to the settlement date, and the
    // line is followed by a new one only when an account was given before.
    d.kinds = {
        {QStringLiteral("Espèce"), {compte}, start + QStringList{compte}},
        {QStringLiteral("Chèque"), {compte, echeance}, start + QStringList{compte, echeance}},
        {QStringLiteral("Effet"), {compte, echeance}, start + QStringList{compte, echeance}},
        {QStringLiteral("Virement"), {compte, l::DTVIREMENT},
         start + QStringList{compte, l::DTVIREMENT}},
        {QStringLiteral("Avoir"), {l::NAVOIR, l::DTAVOIR},
         start + QStringList{l::NAVOIR, l::DTAVOIR}},
        {QStringLiteral("Impayé"), {l::DATEREGIMPAYE}, start + QStringList{l::DATEREGIMPAYE}},
    };

    // No captions or columns are set, so they stay empty; the reset only needs the tables and the
    // number column.
    AllocationTarget invoices;
    invoices.typeImputation = QStringLiteral("Factures");
    invoices.documentTable = f::table;
    invoices.numberColumn = f::NFACTURE;
    invoices.partyColumn = f::FOURNIS;
    invoices.unpaid = f::IMPAYE;
    invoices.allocationTable = a::table;
    invoices.allocationNumber = a::NFACTURE;
    // With a single target, target() returns it for any TYPEIMPUTATION.
    d.targets = {invoices};
    return d;
}

} // namespace

const PaymentDecl& clientPayments()
{
    // A function-local static is built on the first call, its initialization is thread-safe, and
    // it lives until the program exits.
    static const PaymentDecl decl = makeClientPayments();
    return decl;
}

const PaymentDecl& supplierPayments()
{
    static const PaymentDecl decl = makeSupplierPayments();
    return decl;
}

} // namespace payments
