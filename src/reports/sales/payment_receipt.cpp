/*
 * Builds and outputs the receipt of a client payment. receiptReport fixes the layout and the
 * parameter names it reads. receiptPages then loads the payment's header into those parameters and
 * appends the settled documents and the amount in words to the summary. It also loads the
 * letterhead pictures and lays out the instrument lines from clientregdetail. printReceipt and the
 * registered command both go through receiptPages. A payment that does not exist raises a
 * db::Error of kind RowGone, which the command turns into a CommandError.
 */
#include "payment_receipt.h"

#include "columns.h"
#include "dataset_source.h"
#include "db/dataset.h"
#include "db/error.h"
#include "layout.h"
#include "preview_dialog.h"
#include "print_output.h"
#include "report_commands.h"
#include "unit_words.h"

namespace sales {

using reports::col;
using reports::Context;

namespace {

namespace rg = ::col::clientreg;
namespace rd = ::col::clientregdetail;
namespace so = ::col::societe;

// This mask prints amounts with three decimals and grouped thousands; it is used for both the
// detail lines and the totals.
const QString money = QStringLiteral("# ##0.000");

// date formats a column of the current row, while paramDate formats a report parameter. Both
// capture the name by value, so the lambdas outlive the call.
reports::Expr date(const QString& column)
{
    return [column](const Context& c) { return QVariant(reports::dateText(c.value(column).toDate())); };
}

reports::Expr paramDate(const QString& name)
{
    return [name](const Context& c) { return QVariant(reports::dateText(c.param(name).toDate())); };
}

// Reports whether the named parameter holds a non-empty byte array. A parameter that was never set
// converts to an empty array, so its picture is hidden.
bool hasPicture(const Context& c, const char* name)
{
    return !c.param(QString::fromLatin1(name)).toByteArray().isEmpty();
}

// What names an instrument beyond its piece: "Chèque N° 1234567  Banque : BIAT  Tireur : ALPHA".
QVariant instrument(const Context& c)
{
    // Each part is added only when its trimmed value is not empty, and the parts are joined by
    // three spaces. With a number and a bank but no drawer, the result is "N° : 1234567   Banque :
    // X". With all three empty, it is an empty string.
    QStringList parts;
    const auto add = [&](const QString& caption, QLatin1String column) {
        const QString value = c.text(column).trimmed();
        if (!value.isEmpty())
            parts << caption + value;
    };
    add(QStringLiteral("N° : "), rd::NUMEROPIECE);
    add(QStringLiteral("Banque : "), rd::BANQUE);
    add(QStringLiteral("Tireur : "), rd::TITULAIREDUCHEQUE);
    return parts.join(QStringLiteral("   "));
}

// A document the payment settles: "Facture N° 5 du 10/11/2026", its total, what this payment gave it.
struct Settled {
    // The label built in settledDocuments, for example "Encours N° 12 du 05/03/2026".
    QString document;
    double total = 0;
    // The part of this payment imputed to the document, as opposed to the document's total.
    double allocated = 0;
};

// Reads the invoices (tag 1) and the outstanding items (tag 2) that this payment settles. Rows
// whose imputation is null or zero are dropped through coalesce. Ordering by 1 then 6 lists the
// invoices before the outstanding items, each in lg order.
std::vector<Settled> settledDocuments(db::Connection& connection, int payment)
{
    db::Dataset q(connection, QStringLiteral("QueryReglementFactures"));
    q.setSql(QStringLiteral("select 1, nfacture, datele, total, imputation, lg from clientregfact "
                            "where nreglement = :nreglement and coalesce(imputation, 0) <> 0 "
                            "union all select 2, nencours, datele, total, imputation, lg from clientreencours "
                            "where nreglement = :nreglement and coalesce(imputation, 0) <> 0 order by 1, 6"));
    q.setParam(QStringLiteral("nreglement"), payment);
    q.open();
    std::vector<Settled> settled;
    for (q.first(); !q.eof(); q.next()) {
        // The literal in the first column is the only thing that tells the two tables apart once
        // they are in the union.
        const QString kind = q.field(0).asInteger() == 1 ? QStringLiteral("Facture") : QStringLiteral("Encours");
        settled.push_back({QStringLiteral("%1 N° %2 du %3")
                               .arg(kind, q.field(1).asString(), reports::dateText(q.field(2).asDate())),
                           q.field(3).asDouble(), q.field(4).asDouble()});
    }
    return settled;
}

// After the totals: the documents settled and the amount in words.
void addSettlement(reports::Report& r, const std::vector<Settled>& settled, const QString& words)
{
    const double w = r.page.contentWidth();
    reports::Band& b = r.summary;
    // The block starts at the band's current height, the 16 mm of totals set in receiptReport, so
    // it is drawn below them. addSettlement therefore has to run after receiptReport has set that
    // height.
    double y = b.height;
    if (!settled.empty()) {
        b.text({0, y, w, 6}, QStringLiteral("Factures réglées")).bold();
        // With two documents, the title sits at 16, the captions at 23 and the rows at 29 and 35.
        // Adding 9 then gives y = 44 for the words caption.
        y += 7;
        b.text({0, y, 95, 6}, QStringLiteral("Pièce")).bold().framed().center();
        b.text({95, y, 45, 6}, QStringLiteral("Total")).bold().framed().center();
        b.text({140, y, w - 140, 6}, QStringLiteral("Montant Réglé")).bold().framed().center();
        for (const Settled& s : settled) {
            y += 6;
            b.text({0, y, 95, 6}, s.document).framed();
            b.number({95, y, 45, 6}, reports::constant(s.total), money).framed().right();
            b.number({140, y, w - 140, 6}, reports::constant(s.allocated), money).framed().right();
        }
        y += 9;
    }
    // With no settled documents, y is still 16, so the amount in words follows the totals
    // directly.
    b.text({0, y, w, 6}, QStringLiteral("Arrêté le présent règlement à la somme de :")).bold();
    b.field({0, y + 6, w, 12}, reports::constant(words)).wrapped().top().italic();
    // The caption takes 6 mm and the words box spans y + 6 to y + 18; adding 20 leaves a 2 mm
    // margin. In the example above, the height becomes 64.
    b.height = y + 20;
}

} // namespace

reports::Report receiptReport()
{
    reports::Report r;
    r.title = QStringLiteral("Reglement Client");
    r.page = reports::PageSetup::a4();
    // The receipt prints even when the payment has no lines, so the header, totals and amount in
    // words still appear.
    r.printWhenEmpty = true;
    const double w = r.page.contentWidth();

    // The letterhead above, the payment and its client below it.
    r.pageHeader.height = 78;
    r.pageHeader.picture({0, 0, w, 30}, reports::param(QStringLiteral("entete")))
        .when([](const Context& c) { return hasPicture(c, "entete"); });
    r.pageHeader.text({0, 34, 30, 7}, QStringLiteral("Reglement N° :")).bold();
    r.pageHeader.field({30, 34, 30, 7}, reports::param(QStringLiteral("nreglement"))).bold();
    r.pageHeader.text({120, 34, 15, 7}, QStringLiteral("Date :")).bold();
    r.pageHeader.field({135, 34, 40, 7}, paramDate(QStringLiteral("datele")));
    r.pageHeader.text({0, 43, 16, 6}, QStringLiteral("Client:")).bold();
    r.pageHeader.field({16, 43, 24, 6}, reports::param(QStringLiteral("client")));
    r.pageHeader.field({40, 43, w - 40, 6}, reports::param(QStringLiteral("identite"))).bold();
    r.pageHeader.field({40, 49, w - 40, 6}, reports::param(QStringLiteral("adresse")));
    r.pageHeader.field({40, 55, w - 40, 6}, reports::param(QStringLiteral("ville")));

    // The x positions and widths must match the detail fields below; moving a caption means moving
    // its field too.
    const struct {
        double x, width;
        const char* caption;
    } columns[] = {{0, 45, "Piece"},     {45, 22, "Nature"},    {67, 28, "Montant"},    {95, 22, "Remise"},
                   {117, 33, "Compte"},  {150, 20, "Echeance"}, {170, w - 170, "Dt Virement"}};
    for (const auto& c : columns)
        r.pageHeader.text({c.x, 70, c.width, 8}, QString::fromUtf8(c.caption)).bold().framed().center();

    // Each line takes 11 mm: the framed 6 mm row, then the instrument's numbers on a 5 mm line at
    // y 6.
    r.detail.height = 11;
    r.detail.field({0, 0, 45, 6}, col(rd::PIECE)).framed();
    r.detail.field({45, 0, 22, 6}, col(rd::NATURE)).framed();
    r.detail.number({67, 0, 28, 6}, col(rd::MOTANT), money).framed().right();
    r.detail.number({95, 0, 22, 6}, col(rd::REMISE), money).framed().right();
    r.detail.field({117, 0, 33, 6}, col(rd::COMPTE)).framed();
    r.detail.field({150, 0, 20, 6}, date(rd::ECHEANCE)).framed();
    r.detail.field({170, 0, w - 170, 6}, date(rd::DTVIREMENT)).framed();
    // instrument is a plain function of the Context, passed as the expression for the whole second
    // line.
    r.detail.field({2, 6, w - 2, 5}, instrument).size(8);

    r.summary.height = 16;
    r.summary.text({95, 2, 45, 6}, QStringLiteral("Total Remise")).bold().right();
    r.summary.number({140, 2, w - 140, 6}, reports::param(QStringLiteral("totalremise")), money).bold().right();
    r.summary.text({95, 9, 45, 6}, QStringLiteral("Total Reglement")).bold().right();
    r.summary.number({140, 9, w - 140, 6}, reports::param(QStringLiteral("totalreg")), money).bold().right();

    r.pageFooter.height = 24;
    // The footer picture fills the whole 24 mm band and is drawn only when the company has footer
    // bytes.
    r.pageFooter.picture({0, 0, w, 24}, reports::param(QStringLiteral("pieds")))
        .when([](const Context& c) { return hasPicture(c, "pieds"); });
    return r;
}

reports::PageModel receiptPages(db::Connection& connection, int payment)
{
    reports::Report r = receiptReport();
    {
        // This block's scope closes the header dataset once its values have been copied into
        // params.
        db::Dataset header(connection, QStringLiteral("QueryReglement"));
        header.setSql(QStringLiteral("select r.nreglement, r.datele, r.client, r.identite, r.adresse, r.ville, r.totalreg, "
                                     "r.totalremise, c.devise from clientreg r left join client c on c.client = r.client "
                                     "where r.nreglement = :nreglement"));
        header.setParam(QStringLiteral("nreglement"), payment);
        header.open();
        // Only a missing payment is reported this way; the command below turns this kind into its
        // own error.
        if (header.isEmpty())
            throw db::Error(db::ErrorKind::RowGone, QStringLiteral("Le règlement n° %1 n'existe pas.").arg(payment));
        // The column names are lowercased so they match the parameter names that receiptReport
        // reads, such as "nreglement", "datele" and "totalreg".
        for (QLatin1String name : {rg::NREGLEMENT, rg::DATELE, rg::CLIENT, rg::IDENTITE, rg::ADRESSE, rg::VILLE, rg::TOTALREG,
                                   rg::TOTALREMISE})
            r.params.insert(QString(name).toLower(), header.value(name));
        // The left join keeps the payment when its client row is gone; DEVISE then reads as null
        // and converts to an empty string.
        const frame::UnitWords words = frame::unitWordsOf(connection, header.value(QStringLiteral("DEVISE")).toString());
        // The words spell out the payment's total (TOTALREG), not the sum of the settled amounts.
        addSettlement(r, settledDocuments(connection, payment),
                      frame::amountInWords(header.value(rg::TOTALREG).toDouble(), words));
    }
    {
        db::Dataset company(connection, QStringLiteral("QuerySociete"));
        company.setSql(QStringLiteral("select entete, pieds from societe"));
        company.open();
        // Without a company row, "entete" and "pieds" stay unset, and hasPicture hides both
        // pictures.
        if (!company.isEmpty()) {
            r.params.insert(QStringLiteral("entete"), company.value(so::ENTETE));
            r.params.insert(QStringLiteral("pieds"), company.value(so::PIEDS));
        }
    }
    db::Dataset lines(connection, QStringLiteral("QueryReglementDetail"));
    // iif prints the 'Retenue' nature as "Retenue à la source"; other natures are printed
    // unchanged.
    lines.setSql(QStringLiteral("select piece, iif(nature = 'Retenue', 'Retenue à la source', nature) as nature, "
                                "motant, remise, compte, echeance, dtvirement, numeropiece, banque, "
                                "titulaireducheque from clientregdetail where nreglement = :nreglement order by lg"));
    lines.setParam(QStringLiteral("nreglement"), payment);
    lines.open();
    // The source reads the open dataset, so lines must stay alive until layoutReport returns.
    const reports::DatasetSource rows(lines);
    return reports::layoutReport(r, rows);
}

void printReceipt(db::Connection& connection, int payment, bool preview, QWidget* parent)
{
    const reports::PageModel pages = receiptPages(connection, payment);
    if (preview)
        reports::previewReport(pages, parent);
    else
        reports::printReport(pages, parent);
}

void registerReceiptCommand()
{
    // Registers "recu-reglement" with one integer option, "reglement". The option's value is the
    // payment number passed to receiptPages.
    reports::registerReportCommand(
        {QStringLiteral("recu-reglement"), QStringLiteral("reçu d'un règlement client"),
         {{QStringLiteral("reglement"), reports::OptionKind::Integer, true, QStringLiteral("N")}},
         [](db::Connection& connection, const reports::CommandArgs& args) {
             try {
                 return receiptPages(connection, args.integer(QStringLiteral("reglement")));
             } catch (const db::Error& e) {
                 // Only a missing payment becomes a CommandError carrying the French message;
                 // every other database error is rethrown unchanged.
                 if (e.kind() == db::ErrorKind::RowGone)
                     throw reports::CommandError(e.message());
                 throw;
             }
         }});
}

} // namespace sales
