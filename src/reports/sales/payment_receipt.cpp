#include "payment_receipt.h"

#include "columns.h"
#include "dataset_source.h"
#include "db/dataset.h"
#include "db/error.h"
#include "layout.h"
#include "preview_dialog.h"
#include "print_output.h"
#include "report_commands.h"

namespace sales {

using reports::col;
using reports::Context;

namespace {

namespace rg = ::col::clientreg;
namespace rd = ::col::clientregdetail;
namespace so = ::col::societe;

const QString money = QStringLiteral("# ##0.000");

reports::Expr date(const QString& column)
{
    return [column](const Context& c) { return QVariant(reports::dateText(c.value(column).toDate())); };
}

reports::Expr paramDate(const QString& name)
{
    return [name](const Context& c) { return QVariant(reports::dateText(c.param(name).toDate())); };
}

bool hasPicture(const Context& c, const char* name)
{
    return !c.param(QString::fromLatin1(name)).toByteArray().isEmpty();
}

} // namespace

reports::Report receiptReport()
{
    reports::Report r;
    r.title = QStringLiteral("Reglement Client");
    r.page = reports::PageSetup::a4();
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

    const struct {
        double x, width;
        const char* caption;
    } columns[] = {{0, 45, "Piece"},     {45, 22, "Nature"},    {67, 28, "Montant"},    {95, 22, "Remise"},
                   {117, 33, "Compte"},  {150, 20, "Echeance"}, {170, w - 170, "Dt Virement"}};
    for (const auto& c : columns)
        r.pageHeader.text({c.x, 70, c.width, 8}, QString::fromUtf8(c.caption)).bold().framed().center();

    r.detail.height = 6;
    r.detail.field({0, 0, 45, 6}, col(rd::PIECE)).framed();
    r.detail.field({45, 0, 22, 6}, col(rd::NATURE)).framed();
    r.detail.number({67, 0, 28, 6}, col(rd::MOTANT), money).framed().right();
    r.detail.number({95, 0, 22, 6}, col(rd::REMISE), money).framed().right();
    r.detail.field({117, 0, 33, 6}, col(rd::COMPTE)).framed();
    r.detail.field({150, 0, 20, 6}, date(rd::ECHEANCE)).framed();
    r.detail.field({170, 0, w - 170, 6}, date(rd::DTVIREMENT)).framed();

    r.summary.height = 16;
    r.summary.text({95, 2, 45, 6}, QStringLiteral("Total Remise")).bold().right();
    r.summary.number({140, 2, w - 140, 6}, reports::param(QStringLiteral("totalremise")), money).bold().right();
    r.summary.text({95, 9, 45, 6}, QStringLiteral("Total Reglement")).bold().right();
    r.summary.number({140, 9, w - 140, 6}, reports::param(QStringLiteral("totalreg")), money).bold().right();

    r.pageFooter.height = 24;
    r.pageFooter.picture({0, 0, w, 24}, reports::param(QStringLiteral("pieds")))
        .when([](const Context& c) { return hasPicture(c, "pieds"); });
    return r;
}

reports::PageModel receiptPages(db::Connection& connection, int payment)
{
    reports::Report r = receiptReport();
    {
        db::Dataset header(connection, QStringLiteral("QueryReglement"));
        header.setSql(QStringLiteral("select nreglement, datele, client, identite, adresse, ville, totalreg, totalremise "
                                     "from clientreg where nreglement = :nreglement"));
        header.setParam(QStringLiteral("nreglement"), payment);
        header.open();
        if (header.isEmpty())
            throw db::Error(db::ErrorKind::RowGone, QStringLiteral("Le règlement n° %1 n'existe pas.").arg(payment));
        for (QLatin1String name : {rg::NREGLEMENT, rg::DATELE, rg::CLIENT, rg::IDENTITE, rg::ADRESSE, rg::VILLE, rg::TOTALREG,
                                   rg::TOTALREMISE})
            r.params.insert(QString(name).toLower(), header.value(name));
    }
    {
        db::Dataset company(connection, QStringLiteral("QuerySociete"));
        company.setSql(QStringLiteral("select entete, pieds from societe"));
        company.open();
        if (!company.isEmpty()) {
            r.params.insert(QStringLiteral("entete"), company.value(so::ENTETE));
            r.params.insert(QStringLiteral("pieds"), company.value(so::PIEDS));
        }
    }
    db::Dataset lines(connection, QStringLiteral("QueryReglementDetail"));
    lines.setSql(QStringLiteral("select piece, iif(nature = 'Retenue', 'Retenue à la source', nature) as nature, motant, "
                                "remise, compte, echeance, dtvirement from clientregdetail "
                                "where nreglement = :nreglement order by lg"));
    lines.setParam(QStringLiteral("nreglement"), payment);
    lines.open();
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
    reports::registerReportCommand(
        {QStringLiteral("recu-reglement"), QStringLiteral("reçu d'un règlement client"),
         {{QStringLiteral("reglement"), reports::OptionKind::Integer, true, QStringLiteral("N")}},
         [](db::Connection& connection, const reports::CommandArgs& args) {
             try {
                 return receiptPages(connection, args.integer(QStringLiteral("reglement")));
             } catch (const db::Error& e) {
                 if (e.kind() == db::ErrorKind::RowGone)
                     throw reports::CommandError(e.message());
                 throw;
             }
         }});
}

} // namespace sales
