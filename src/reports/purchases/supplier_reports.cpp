#include "supplier_reports.h"

#include "dataset_source.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "layout.h"
#include "report_commands.h"

#include <QHash>

namespace purchases {

using reports::col;
using reports::Context;
using reports::dateText;

namespace {

const QString amount = QStringLiteral("#,##0.000");

} // namespace

using reports::scalar;

QString supplierName(db::Connection& connection, int supplier)
{
    db::Dataset q(connection, QStringLiteral("QueryFournisNom"));
    q.setSql(QStringLiteral("select identite from fournis where fournis = :fournis"));
    q.setParam(QStringLiteral("fournis"), supplier);
    q.open();
    if (q.isEmpty())
        throw reports::CommandError(QStringLiteral("fournisseur inconnu : %1").arg(supplier));
    return q.field(QStringLiteral("IDENTITE")).asString();
}

// ---- Liste des Fournisseurs

reports::Report supplierListReport()
{
    reports::Report r;
    r.title = QStringLiteral("Liste des Fournisseurs");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 16;
    r.pageHeader.text({0, 2, w, 10}, QStringLiteral("Liste des Fournisseurs")).size(16).bold().center();
    const struct {
        double x, width;
        const char* caption;
        const char* column;
    } columns[] = {
        {0, 20, "Code", "FOURNIS"},
        {20, 70, "Nom ou Raison Sociale", "IDENTITE"},
        {90, 65, "Adresse", "ADRESSE"},
        {155, w - 155, "Téléphone", "TELEPHONE"},
    };
    r.columnHeader.height = 8;
    r.detail.height = 6;
    for (const auto& c : columns) {
        r.columnHeader.text({c.x, 0, c.width, 8}, QString::fromUtf8(c.caption)).bold().framed();
        auto& cell = r.detail.field({c.x, 0, c.width, 6}, col(QString::fromLatin1(c.column))).framed();
        if (c.x == 0)
            cell.right();
    }
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel supplierListPages(db::Connection& connection)
{
    db::Dataset suppliers(connection, QStringLiteral("QueryFournisListe"));
    suppliers.setSql(QStringLiteral("select fournis, identite, adresse, telephone from fournis order by fournis"));
    suppliers.open();
    const reports::DatasetSource rows(suppliers);
    return reports::layoutReport(supplierListReport(), rows);
}

// ---- Soldes Fournisseurs

std::unique_ptr<reports::MemorySource> supplierBalances(db::Connection& connection, const BalanceQuery& query)
{
    QHash<int, double> due;
    {
        db::Dataset q(connection, QStringLiteral("QueryEcheanceFrs"));
        q.setSql(QStringLiteral("select fournis,sum(debit) as echeance from situation_fournis where datee <=:asdatedu "
                                "and typee=7 and dateeeche >:asdatedu group by fournis"));
        q.setParam(QStringLiteral("asdatedu"), query.date);
        q.open();
        q.fetchAll();
        for (int i = 0; i < q.rowCount(); ++i)
            due.insert(q.value(i, 0).toInt(), q.value(i, 1).toDouble());
    }
    QHash<int, QString> names;
    {
        db::Dataset q(connection, QStringLiteral("QueryFournisNoms"));
        q.setSql(QStringLiteral("select fournis, identite from fournis"));
        q.open();
        q.fetchAll();
        for (int i = 0; i < q.rowCount(); ++i)
            names.insert(q.value(i, 0).toInt(), q.value(i, 1).toString());
    }
    db::Dataset q(connection, QStringLiteral("QuerySoldeFrs"));
    QString sql = QStringLiteral("select fournis, sum(debit) as debit, sum(credit) as credit,sum((debit-credit)) as solde "
                                 "from situation_fournis where datee <=:asdatedu group by fournis");
    if (!query.zeroBalances)
        sql += QStringLiteral(" having  (sum(debit+credit+echeance))<>0");
    q.setSql(sql);
    q.setParam(QStringLiteral("asdatedu"), query.date);
    q.open();
    q.fetchAll();
    auto rows = std::make_unique<reports::MemorySource>(
        QStringList{"FOURNIS", "IDENTITE", "DEBIT", "CREDIT", "SOLDE", "ECHEANCE"});
    for (int i = 0; i < q.rowCount(); ++i) {
        const int supplier = q.value(i, 0).toInt();
        rows->addRow({supplier, names.value(supplier), q.value(i, 1), q.value(i, 2), q.value(i, 3),
                      due.contains(supplier) ? QVariant(due.value(supplier)) : QVariant()});
    }
    return rows;
}

reports::Report supplierBalancesReport(const QDate& date)
{
    reports::Report r;
    r.title = QStringLiteral("Etat des soldes Fournisseurs");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 20;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Etat des soldes Fournisseurs")).size(16).bold().center();
    r.pageHeader.text({0, 12, 28, 6}, QStringLiteral("Situation au :")).bold();
    r.pageHeader.text({28, 12, 40, 6}, dateText(date));

    const double xName = 18, xAmounts = 90, a = (w - xAmounts) / 4;
    const char* amounts[] = {"DEBIT", "CREDIT", "SOLDE", "ECHEANCE"};
    const char* captions[] = {"Debit", "Credit", "Solde", "N. Echu"};
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xName, 8}, QStringLiteral("Code")).bold().framed();
    r.columnHeader.text({xName, 0, xAmounts - xName, 8}, QStringLiteral("Nom /Raison Sociale")).bold().framed();
    r.detail.height = 6;
    r.detail.field({0, 0, xName - 4, 6}, col(QStringLiteral("FOURNIS"))).right();
    r.detail.field({xName, 0, xAmounts - xName, 6}, col(QStringLiteral("IDENTITE")));
    r.summary.height = 9;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({xName, 2, xAmounts - xName, 6}, QStringLiteral("Totaux")).bold().right();
    for (int i = 0; i < 4; ++i) {
        const QString column = QString::fromLatin1(amounts[i]);
        const double x = xAmounts + i * a;
        r.columnHeader.text({x, 0, a, 8}, QString::fromLatin1(captions[i])).bold().framed().center();
        r.detail.number({x, 0, a, 6}, col(column), QStringLiteral("###,##0.000")).right();
        r.addTotal(column, col(column));
        r.summary.number({x, 2, a, 6}, reports::total(column), amount).bold().right();
    }
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel supplierBalancesPages(db::Connection& connection, const BalanceQuery& query)
{
    const auto rows = supplierBalances(connection, query);
    return reports::layoutReport(supplierBalancesReport(query.date), *rows);
}

// ---- Relevé de Compte Fournisseur

QString statementLabel(int typee, int numero, const QString& piece)
{
    switch (typee) {
    case 1:
        return QStringLiteral("Avoir N°: %1").arg(numero);
    case 2:
        return QStringLiteral("Facture N°: %1").arg(numero);
    case 3:
        return QStringLiteral("Solde Initial");
    case 4:
    case 7:
    case 8:
        return piece;
    default:
        return {};
    }
}

// An opening balance dated inside the period is listed: left out, it would count only when the
// period starts after it, and the closing balance would depend on the start date.
QString statementMovementsSql()
{
    return QStringLiteral(
        "select a.typee, a.numero, a.datee, a.dateeEche, a.piece, sum(a.debit) as debit, sum(a.credit) as credit, "
        "sum((a.debit-a.credit) ) as solde, sum(a.encours) as encours from situation_fournis a "
        "where datee between :asdatedu and :asdateau and a.fournis=:fournis and a.typee<>5 and a.typee<>6 "
        "group by a.datee,a.typee,a.numero,a.dateeEche, a.piece order by 3");
}

StatementOpening statementOpening(db::Connection& connection, const StatementQuery& query)
{
    const std::pair<QString, QVariant> fournis{QStringLiteral("fournis"), query.supplier};
    const std::pair<QString, QVariant> du{QStringLiteral("asdatedu"), query.du};
    const std::pair<QString, QVariant> au{QStringLiteral("asdateau"), query.au};
    StatementOpening o;
    o.balance = scalar(connection,
                       QStringLiteral("select sum((debit-credit) ) as solde from situation_fournis where datee < :asdatedu "
                                      "and fournis=:fournis and typee<>6 and typee <>5"),
                       {du, fournis});
    o.dueBefore = scalar(connection,
                         QStringLiteral("select sum(debit) from situation_fournis where fournis=:fournis and typee=7 "
                                        "and datee < :asdatedu and dateeeche > :asdatedu"),
                         {du, fournis});
    o.duePeriod = scalar(connection,
                         QStringLiteral("select sum(debit) from situation_fournis where fournis=:fournis and typee=7 "
                                        "and datee between :asdatedu and :asdateau and dateeeche > :asdateau"),
                         {du, au, fournis});
    return o;
}

reports::Report supplierStatementReport(const StatementQuery& query, const StatementOpening& opening)
{
    reports::Report r;
    r.title = QStringLiteral("Relevé de compte Fournisseur");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 34;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Relevé de compte Fournisseur")).size(16).bold().center();
    r.pageHeader.text({0, 12, 12, 6}, QStringLiteral("Du : ")).bold();
    r.pageHeader.text({12, 12, 30, 6}, dateText(query.du));
    r.pageHeader.text({50, 12, 12, 6}, QStringLiteral("Au : ")).bold();
    r.pageHeader.text({62, 12, 30, 6}, dateText(query.au));
    r.pageHeader.text({0, 19, 25, 6}, QStringLiteral("Fournisseur:")).bold();
    r.pageHeader.text({25, 19, w - 25, 6}, QStringLiteral("%1  %2").arg(query.supplier).arg(query.name));
    r.pageHeader.text({0, 26, 16, 6}, QStringLiteral("Solde : ")).bold();
    r.pageHeader.number({16, 26, 40, 6}, reports::constant(opening.balance), amount);
    r.pageHeader.text({70, 26, 24, 6}, QStringLiteral("Echéances : ")).bold();
    r.pageHeader.number({94, 26, 40, 6}, reports::constant(opening.dueBefore), amount);

    const double xLabel = 22, xDebit = 110, a = (w - xDebit) / 3;
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xLabel, 8}, QStringLiteral("Date")).bold().framed();
    r.columnHeader.text({xLabel, 0, xDebit - xLabel, 8}, QStringLiteral("Libelle mouvement")).bold().framed();
    r.columnHeader.text({xDebit, 0, a, 8}, QStringLiteral("Débit")).bold().framed().center();
    r.columnHeader.text({xDebit + a, 0, a, 8}, QStringLiteral("Crédit")).bold().framed().center();
    r.columnHeader.text({xDebit + 2 * a, 0, a, 8}, QStringLiteral("Echéance")).bold().framed().center();

    r.detail.height = 6;
    r.detail.field({0, 0, xLabel, 6}, [](const Context& c) { return dateText(c.value(QStringLiteral("DATEE")).toDate()); });
    r.detail.field({xLabel, 0, xDebit - xLabel, 6}, [](const Context& c) {
        return statementLabel(int(c.number(QStringLiteral("TYPEE"))), int(c.number(QStringLiteral("NUMERO"))),
                              c.text(QStringLiteral("PIECE")));
    });
    r.detail.number({xDebit, 0, a, 6}, col(QStringLiteral("DEBIT")), amount).right();
    r.detail.number({xDebit + a, 0, a, 6}, col(QStringLiteral("CREDIT")), amount).right();
    r.detail.field({xDebit + 2 * a, 0, a, 6}, [](const Context& c) {
        return int(c.number(QStringLiteral("TYPEE"))) == 7 ? QVariant(dateText(c.value(QStringLiteral("DATEEECHE")).toDate()))
                                                         : QVariant();
    }).center();

    r.addTotal(QStringLiteral("solde"), col(QStringLiteral("SOLDE")));
    const double closing = opening.balance, dues = opening.dueBefore + opening.duePeriod;
    r.summary.height = 16;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({xDebit - 40, 3, 40, 6}, QStringLiteral("Solde : ")).bold().right();
    r.summary.number({xDebit, 3, w - xDebit, 6}, [closing](const Context& c) {
        return QVariant(c.total(QStringLiteral("solde")) + closing);
    }, amount).bold().right();
    r.summary.text({xDebit - 40, 9, 40, 6}, QStringLiteral("Echéances : ")).bold().right();
    r.summary.number({xDebit, 9, w - xDebit, 6}, reports::constant(dues), amount).bold().right();
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel supplierStatementPages(db::Connection& connection, const StatementQuery& query)
{
    const StatementOpening opening = statementOpening(connection, query);
    db::Dataset movements(connection, QStringLiteral("QueryReleveFrs"));
    movements.setSql(statementMovementsSql());
    movements.setParam(QStringLiteral("asdatedu"), query.du);
    movements.setParam(QStringLiteral("asdateau"), query.au);
    movements.setParam(QStringLiteral("fournis"), query.supplier);
    movements.open();
    const reports::DatasetSource rows(movements);
    return reports::layoutReport(supplierStatementReport(query, opening), rows);
}

void registerSupplierReportCommands()
{
    using reports::OptionKind;
    const auto date = [](const char* name) {
        return reports::CommandOption{QString::fromLatin1(name), OptionKind::Date, true, QStringLiteral("DATE")};
    };
    reports::registerReportCommand({QStringLiteral("liste-fournisseurs"), QStringLiteral("liste des fournisseurs"), {},
                                    [](db::Connection& c, const reports::CommandArgs&) { return supplierListPages(c); }});
    reports::registerReportCommand(
        {QStringLiteral("soldes-fournisseurs"),
         QStringLiteral("soldes des fournisseurs à une date ; --zero garde les soldes nuls"),
         {date("to"), {QStringLiteral("zero"), OptionKind::Flag, false, {}}},
         [](db::Connection& c, const reports::CommandArgs& a) {
             return supplierBalancesPages(c, {a.date(QStringLiteral("to")), a.has(QStringLiteral("zero"))});
         }});
    reports::registerReportCommand(
        {QStringLiteral("releve-fournisseur"), QStringLiteral("relevé de compte d'un fournisseur sur une période"),
         {{QStringLiteral("supplier"), OptionKind::Integer, true, QStringLiteral("CODE")}, date("from"), date("to")},
         [](db::Connection& c, const reports::CommandArgs& a) {
             StatementQuery q{a.integer(QStringLiteral("supplier")), {}, a.date(QStringLiteral("from")),
                              a.date(QStringLiteral("to"))};
             q.name = supplierName(c, q.supplier);
             return supplierStatementPages(c, q);
         }});
}

} // namespace purchases
