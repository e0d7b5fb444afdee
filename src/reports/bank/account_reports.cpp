/*
 * Builds the bank account reports: the statement of one account over a period, the balances of all
 * accounts at a date, and the cheque and commitment lists. Each report is split into a function
 * that queries the connection through db::Dataset into plain structs or an open dataset, and a
 * function that lays a reports::Report over those rows into a PageModel. The preview functions
 * chain the two into the preview dialog, and registerReportCommands exposes the same chains as
 * admin commands. accountName, shared by the statement, the balances and the cheque commands,
 * supplies the account label and throws CommandError for an unknown code.
 */
#include "account_reports.h"

#include "columns.h"
#include "dataset_source.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "layout.h"
#include "preview_dialog.h"
#include "report_commands.h"
#include "row_source.h"

namespace bank {

using reports::col;
using reports::Context;
using reports::dateText;

namespace {

namespace acc = ::col::compte;
namespace ch = ::col::cheques;

// The columns of releve_compte, of the balances' sums, and of the rows both reports print.
namespace out {
// releve_compte's result and the balances query's aliases carry these names, and the MemorySource
// columns below must use them too so that col() finds each value.
constexpr QLatin1String DATELE{"DATELE"}, PIECE{"PIECE"}, DEBIT{"DEBIT"}, CREDIT{"CREDIT"}, SOLDE{"SOLDE"};
} // namespace out

// Number mask of the statement and cheque detail rows.
const QString money = QStringLiteral("# ##0.000");

// Builds a column expression that prints the date through dateText; the lambda holds its own
// QString copy of the name.
reports::Expr dateOf(QLatin1String column)
{
    const QString name = column;
    return [name](const Context& c) { return QVariant(dateText(c.value(name).toDate())); };
}

// Looks the label up in compte; no row means an unknown code and throws CommandError, which stops
// the calling report before anything is printed.
QString accountName(db::Connection& connection, const QString& compte)
{
    db::Dataset q(connection, QStringLiteral("QueryCompteLibelle"));
    q.setSql(QStringLiteral("select libelle from compte where compte = :compte"));
    q.setParam(QStringLiteral("compte"), compte);
    q.open();
    if (q.isEmpty())
        throw reports::CommandError(QStringLiteral("compte inconnu : %1").arg(compte));
    return q.field(acc::LIBELLE).asString();
}

} // namespace

// Runs three queries in this order: the label first, so an unknown account throws before any
// movement is read; then the movements with datele between du and au, both ends included; then the
// sum of debit-credit over every movement strictly before du. For du = 1 March, broughtForward
// covers everything up to 28 February and the first line is the first movement of 1 March.
Statement statement(db::Connection& connection, const QString& compte, const QDate& du, const QDate& au)
{
    Statement s;
    s.compte = compte;
    s.libelle = accountName(connection, compte);
    s.du = du;
    s.au = au;

    db::Dataset lines(connection, QStringLiteral("QueryReleve"));
    lines.setSql(QStringLiteral("select * from releve_compte(:compte)"));
    lines.addSql(QStringLiteral("where datele between :asdatedu and :asdateau"));
    lines.setParam(QStringLiteral("compte"), compte);
    lines.setParam(QStringLiteral("asdatedu"), du);
    lines.setParam(QStringLiteral("asdateau"), au);
    lines.open();
    lines.fetchAll();
    // Copies every movement into a StatementLine; the dataset is closed right after, and
    // statementPages works from these copies only.
    for (lines.first(); !lines.eof(); lines.next())
        s.lines << StatementLine{lines.field(out::DATELE).asDate(), lines.field(out::PIECE).asString(),
                                 lines.field(out::DEBIT).asDouble(), lines.field(out::CREDIT).asDouble(),
                                 lines.field(out::SOLDE).asDouble()};
    lines.close();

    db::Dataset before(connection, QStringLiteral("QueryReleveReport"));
    before.setSql(QStringLiteral("select sum(debit-credit) as solde from releve_compte (:compte)"));
    before.addSql(QStringLiteral("where datele < :asdatedu"));
    before.setParam(QStringLiteral("compte"), compte);
    before.setParam(QStringLiteral("asdatedu"), du);
    before.open();
    // The query aliases its sum as solde, which is why it is read through out::SOLDE.
    s.broughtForward = before.field(out::SOLDE).asDouble();
    before.close();
    return s;
}

reports::PageModel statementPages(const Statement& s)
{
    reports::Report r;
    r.title = QStringLiteral("Relevé de compte");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();

    // Four header lines: title, account, period, then the brought-forward balance, a constant that
    // repeats unchanged on every page.
    r.pageHeader.height = 32;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Relevé de compte")).size(16).bold().center();
    r.pageHeader.text({0, 12, 20, 6}, QStringLiteral("Compte:")).bold();
    r.pageHeader.text({20, 12, w - 20, 6}, QStringLiteral("%1  %2").arg(s.compte, s.libelle));
    r.pageHeader.text({0, 19, 14, 6}, QStringLiteral("Du : ")).bold();
    r.pageHeader.text({14, 19, 30, 6}, dateText(s.du));
    r.pageHeader.text({50, 19, 14, 6}, QStringLiteral("Au : ")).bold();
    r.pageHeader.text({64, 19, 30, 6}, dateText(s.au));
    r.pageHeader.text({0, 25, 34, 6}, QStringLiteral("Report Solde : ")).bold();
    r.pageHeader.number({34, 25, 40, 6}, reports::constant(s.broughtForward), QStringLiteral("#,##0.000"));

    // Débit, Crédit and Solde are three 35-wide columns flush with the right edge, and the label
    // fills the gap after the date; with w = 190, Débit starts at 85, Crédit at 120, Solde at 155,
    // and Libelle mouvement spans 24 to 85.
    const double xDate = 0, xPiece = 24, xDebit = w - 105, xCredit = w - 70, xSolde = w - 35;
    r.columnHeader.height = 8;
    r.columnHeader.text({xDate, 0, xPiece, 8}, QStringLiteral("Date")).bold().framed();
    r.columnHeader.text({xPiece, 0, xDebit - xPiece, 8}, QStringLiteral("Libelle mouvement")).bold().framed();
    r.columnHeader.text({xDebit, 0, 35, 8}, QStringLiteral("Débit")).bold().framed().right();
    r.columnHeader.text({xCredit, 0, 35, 8}, QStringLiteral("Crédit")).bold().framed().right();
    r.columnHeader.text({xSolde, 0, 35, 8}, QStringLiteral("Solde")).bold().framed().right();

    r.detail.height = 6;
    r.detail.field({xDate, 0, xPiece, 6}, dateOf(out::DATELE));
    r.detail.field({xPiece, 0, xDebit - xPiece, 6}, col(out::PIECE));
    r.detail.number({xDebit, 0, 35, 6}, col(out::DEBIT), money).right();
    r.detail.number({xCredit, 0, 35, 6}, col(out::CREDIT), money).right();
    r.detail.number({xSolde, 0, 35, 6}, col(out::SOLDE), money).right();
    reports::addRuledPageFooter(r);

    // The source's column names and each row's value order must match the col() names used in the
    // detail band.
    reports::MemorySource rows({out::DATELE, out::PIECE, out::DEBIT,
                                out::CREDIT, out::SOLDE});
    for (const StatementLine& l : s.lines)
        rows.addRow({l.date, l.piece, l.debit, l.credit, l.solde});
    return reports::layoutReport(r, rows);
}

// Sums debit, credit and debit-credit per account over solde_compte up to au, included; the
// parameter named asdatedu carries au. Each account row then costs one accountName query, and an
// account absent from compte throws CommandError for the whole report.
QList<Balance> balances(db::Connection& connection, const QDate& au)
{
    db::Dataset q(connection, QStringLiteral("QuerySoldes"));
    q.setSql(QStringLiteral("select sum(debit) as debit, sum(credit) as credit, sum(debit-credit) as solde, compte"));
    q.addSql(QStringLiteral("from solde_compte where datele <= :asdatedu"));
    q.addSql(QStringLiteral("group by compte"));
    q.setParam(QStringLiteral("asdatedu"), au);
    q.open();
    q.fetchAll();
    QList<Balance> rows;
    for (q.first(); !q.eof(); q.next()) {
        const QString compte = q.field(acc::COMPTE).asString();
        rows << Balance{compte, accountName(connection, compte), q.field(out::DEBIT).asDouble(),
                        q.field(out::CREDIT).asDouble(), q.field(out::SOLDE).asDouble()};
    }
    q.close();
    return rows;
}

reports::PageModel balancesPages(const QDate& au, const QList<Balance>& list)
{
    const QString mask = QStringLiteral("#,##0.000");
    reports::Report r;
    r.title = QStringLiteral("Soldes des Comptes");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();

    r.pageHeader.height = 20;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Soldes des Comptes")).size(16).bold().center();
    r.pageHeader.text({0, 12, 14, 6}, QStringLiteral("Au : ")).bold();
    r.pageHeader.text({14, 12, 30, 6}, dateText(au));

    const double xCompte = 0, xLib = 26, xDebit = w - 105, xCredit = w - 70, xSolde = w - 35;
    r.columnHeader.height = 8;
    r.columnHeader.text({xCompte, 0, xLib, 8}, QStringLiteral("Compte")).bold().framed();
    r.columnHeader.text({xLib, 0, xDebit - xLib, 8}, QStringLiteral("Libelle")).bold().framed();
    r.columnHeader.text({xDebit, 0, 35, 8}, QStringLiteral("Débit")).bold().framed().right();
    r.columnHeader.text({xCredit, 0, 35, 8}, QStringLiteral("Crédit")).bold().framed().right();
    r.columnHeader.text({xSolde, 0, 35, 8}, QStringLiteral("Solde")).bold().framed().right();

    r.detail.height = 6;
    r.detail.field({xCompte, 0, xLib, 6}, col(acc::COMPTE));
    r.detail.field({xLib, 0, xDebit - xLib, 6}, col(acc::LIBELLE));
    r.detail.number({xDebit, 0, 35, 6}, col(out::DEBIT), mask).right();
    r.detail.number({xCredit, 0, 35, 6}, col(out::CREDIT), mask).right();
    r.detail.number({xSolde, 0, 35, 6}, col(out::SOLDE), mask).right();

    // Each total is registered under a name that the summary reads back through reports::total, so
    // the two spellings must stay equal.
    r.addTotal(QStringLiteral("debit"), col(out::DEBIT));
    r.addTotal(QStringLiteral("credit"), col(out::CREDIT));
    r.addTotal(QStringLiteral("solde"), col(out::SOLDE));
    r.summary.height = 9;
    r.summary.line({0, 1}, {w, 1});
    r.summary.text({xLib, 2, xDebit - xLib, 6}, QStringLiteral("Totaux")).bold().right();
    r.summary.number({xDebit, 2, 35, 6}, reports::total(QStringLiteral("debit")), mask).bold().right();
    r.summary.number({xCredit, 2, 35, 6}, reports::total(QStringLiteral("credit")), mask).bold().right();
    r.summary.number({xSolde, 2, 35, 6}, reports::total(QStringLiteral("solde")), mask).bold().right();
    reports::addRuledPageFooter(r);

    reports::MemorySource rows({acc::COMPTE, acc::LIBELLE, out::DEBIT,
                                out::CREDIT, out::SOLDE});
    for (const Balance& b : list)
        rows.addRow({b.compte, b.libelle, b.debit, b.credit, b.solde});
    return reports::layoutReport(r, rows);
}

// Five captions, one per ChequeReport value in declaration order, so a selector index maps
// straight to the enum.
const QStringList& chequeReportCaptions()
{
    static const QStringList captions = {QStringLiteral("Chèques en Circulation"),
                                         QStringLiteral("Chèques en Circulation Tous les Comptes"),
                                         QStringLiteral("Chèques annulés"),
                                         QStringLiteral("Engagements du Compte (Chèques+Effets)"),
                                         QStringLiteral("Engagements Tous les Comptes (Chèques +Effets)")};
    return captions;
}

namespace {

// Circulation and Cancelled filter one account by state, and CirculationAll has no :compte
// parameter. Every other kind falls to the default, a union of cheques in circulation and supplier
// bills (frsregdetail rows whose nature is Effet) due between du and au. The union takes its
// column names from the first select, so the cheque number arrives as piece, and order by 5 sorts
// on echeance.
QString chequeSql(ChequeReport kind)
{
    switch (kind) {
    case ChequeReport::Circulation:
        return QStringLiteral("select * from cheques where numerocompte = :compte and etat = 'En Circulation' "
                              "order by echeance");
    case ChequeReport::CirculationAll:
        return QStringLiteral("select * from cheques where etat = 'En Circulation' order by echeance");
    case ChequeReport::Cancelled:
        return QStringLiteral("select * from cheques where numerocompte = :compte and etat = 'Annulé' order by echeance");
    default:
        return QStringLiteral(
            "select numerocheque as piece, banque, montant, libelle, echeance, numerocompte as compte from cheques "
            "where numerocompte = :compte and etat = 'En Circulation' and echeance between :du and :au "
            "union all "
            "select numeropiece, cast(null as varchar(40)), montant, piece, echeance, numerocompte from frsregdetail "
            "where nature = 'Effet' and numerocompte = :compte and echeance between :du and :au "
            "order by 5");
    }
}

reports::Report chequeReport(ChequeReport kind, const QString& compte, const QString& banque)
{
    const bool commitments = kind == ChequeReport::Commitments;
    const bool allAccounts = kind == ChequeReport::CirculationAll;
    reports::Report r;
    r.title = commitments ? QStringLiteral("Engagements Compte")
                          : kind == ChequeReport::Cancelled ? QStringLiteral("Chèques annulés")
                                                            : QStringLiteral("Chèques en Circulation");
    r.page = reports::PageSetup::letter();
    r.page.margins = {6.35, 6.35, 6.35, 6.35};
    const double w = r.page.contentWidth();

    // The all-accounts list prints no bank or account line, hence its shorter header.
    r.pageHeader.height = allAccounts ? 20 : 27;
    r.pageHeader.text({0, 0, w, 9}, r.title).size(16).bold().center();
    r.pageHeader.text({0, 12, 14, 6}, QStringLiteral("Date:")).bold();
    r.pageHeader.text({14, 12, 30, 6}, dateText(QDate::currentDate()));
    if (!allAccounts) {
        double x = 0;
        // Without the bank line, the commitments report puts the account at x = 0; otherwise the
        // account starts at x = 95, after the bank name.
        if (!commitments) {
            r.pageHeader.text({0, 19, 18, 6}, QStringLiteral("Banque:")).bold();
            r.pageHeader.text({18, 19, 70, 6}, banque);
            x = 95;
        }
        r.pageHeader.text({x, 19, 18, 6}, QStringLiteral("Compte")).bold();
        r.pageHeader.text({x + 18, 19, 50, 6}, compte);
    }

    // The commitments union delivers its number as piece; the plain cheque queries keep
    // NUMEROCHEQUE.
    const QString piece = commitments ? out::PIECE : ch::NUMEROCHEQUE;
    // The amount column normally ends at the right edge (xMont = w - 35); for all accounts it
    // moves left by 35 to leave room for the account column, e.g. w = 200 puts the amount at 130
    // and the account header at 165.
    const double xNum = 0, xEch = 32, xLib = 58, xMont = allAccounts ? w - 70 : w - 35;
    r.columnHeader.height = 8;
    r.columnHeader.text({xNum, 0, xEch, 8}, commitments ? QStringLiteral("Chèque Pièce") : QStringLiteral("Chèque N°"))
        .bold().framed();
    r.columnHeader.text({xEch, 0, xLib - xEch, 8}, QStringLiteral("Echéance")).bold().framed();
    r.columnHeader.text({xLib, 0, xMont - xLib, 8}, QStringLiteral("Libellé")).bold().framed();
    r.columnHeader.text({xMont, 0, 35, 8}, QStringLiteral("Montant")).bold().framed().right();
    if (allAccounts)
        r.columnHeader.text({xMont + 35, 0, 35, 8}, QStringLiteral("Compte")).bold().framed();

    r.detail.height = 6;
    r.detail.field({xNum, 0, xEch, 6}, col(piece));
    r.detail.field({xEch, 0, xLib - xEch, 6}, dateOf(ch::ECHEANCE));
    r.detail.field({xLib, 0, xMont - xLib, 6}, col(ch::LIBELLE));
    r.detail.number({xMont, 0, 35, 6}, col(ch::MONTANT), money).right();
    if (allAccounts) // apart from the amount, which is flush right
        r.detail.field({xMont + 38, 0, 32, 6}, col(ch::NUMEROCOMPTE));
    reports::addRuledPageFooter(r);
    return r;
}

} // namespace

reports::PageModel chequeReportPages(db::Connection& connection, ChequeReport kind, const QString& compte,
                                     const QDate& du, const QDate& au)
{
    // Binds :compte for every kind but CirculationAll, whose SQL lacks it, and binds :du and :au
    // only for Commitments. The header's bank comes from the first row's BANQUE value and is empty
    // when no row matches. The pages are laid out while the dataset is still open, since
    // DatasetSource is built over it, and the dataset is closed only afterwards.
    db::Dataset rows(connection, QStringLiteral("QueryCheques"));
    rows.setSql(chequeSql(kind));
    if (kind != ChequeReport::CirculationAll)
        rows.setParam(QStringLiteral("compte"), compte);
    if (kind == ChequeReport::Commitments) {
        rows.setParam(QStringLiteral("du"), du);
        rows.setParam(QStringLiteral("au"), au);
    }
    rows.open();
    rows.fetchAll();
    const QString banque = rows.isEmpty() ? QString() : rows.value(0, rows.field(ch::BANQUE).index()).toString();
    const reports::DatasetSource source(rows);
    reports::PageModel pages = reports::layoutReport(chequeReport(kind, compte, banque), source);
    rows.close();
    return pages;
}

void previewStatement(db::Connection& connection, const QString& compte, const QDate& du, const QDate& au,
                      QWidget* parent)
{
    // A CommandError from statement escapes before any preview opens.
    reports::previewReport(statementPages(statement(connection, compte, du, au)), parent);
}

void previewBalances(db::Connection& connection, const QDate& au, QWidget* parent)
{
    reports::previewReport(balancesPages(au, balances(connection, au)), parent);
}

void previewChequeReport(db::Connection& connection, ChequeReport kind, const QString& compte, const QDate& du,
                         const QDate& au, QWidget* parent)
{
    reports::previewReport(chequeReportPages(connection, kind, compte, du, au), parent);
}

// Declares the shared account, from and to options once and registers six commands whose callbacks
// return pages instead of previewing them.
void registerReportCommands()
{
    using reports::OptionKind;
    const reports::CommandOption account{QStringLiteral("account"), OptionKind::Text, true, QStringLiteral("CODE")};
    const reports::CommandOption from{QStringLiteral("from"), OptionKind::Date, true, QStringLiteral("JJ/MM/AAAA")};
    const reports::CommandOption to{QStringLiteral("to"), OptionKind::Date, true, QStringLiteral("JJ/MM/AAAA")};
    reports::registerReportCommand(
        {QStringLiteral("releve-compte"), QStringLiteral("relevé d'un compte sur une période"), {account, from, to},
         [](db::Connection& c, const reports::CommandArgs& a) {
             return statementPages(statement(c, a.text(QStringLiteral("account")), a.date(QStringLiteral("from")),
                                             a.date(QStringLiteral("to"))));
         }});
    reports::registerReportCommand(
        {QStringLiteral("soldes-comptes"), QStringLiteral("soldes de tous les comptes à une date"), {to},
         [](db::Connection& c, const reports::CommandArgs& a) {
             // The balances command takes only the to option, used as the balance date.
             const QDate au = a.date(QStringLiteral("to"));
             return balancesPages(au, balances(c, au));
         }});
    // Builds the callback of each cheque command, capturing the kind by value so the four
    // registrations share one body.
    const auto cheques = [](ChequeReport kind) {
        return [kind](db::Connection& c, const reports::CommandArgs& a) {
            const QString compte = a.text(QStringLiteral("account"));
            if (kind != ChequeReport::CirculationAll)
                accountName(c, compte); // an unknown account is refused, not printed empty
            return chequeReportPages(c, kind, compte, a.date(QStringLiteral("from")), a.date(QStringLiteral("to")));
        };
    };
    reports::registerReportCommand({QStringLiteral("cheques-circulation"),
                                    QStringLiteral("chèques en circulation d'un compte"), {account},
                                    cheques(ChequeReport::Circulation)});
    reports::registerReportCommand({QStringLiteral("cheques-circulation-tous"),
                                    QStringLiteral("chèques en circulation de tous les comptes"), {},
                                    cheques(ChequeReport::CirculationAll)});
    reports::registerReportCommand({QStringLiteral("cheques-annules"), QStringLiteral("chèques annulés d'un compte"),
                                    {account}, cheques(ChequeReport::Cancelled)});
    reports::registerReportCommand({QStringLiteral("engagements-compte"),
                                    QStringLiteral("engagements d'un compte (chèques et effets) entre deux dates"),
                                    {account, from, to}, cheques(ChequeReport::Commitments)});
}

} // namespace bank
