/*
 * Prints one bill (effet) on its preprinted form. readBill() loads the row by number, and
 * billPages() turns it into a single row of display text: formatted amount, dates, protest mark,
 * the ConvTTCLettre text and HTML for bank and drawee. billReport() places each value at a fixed
 * spot on a 175 by 115 page. registerBillCommand() exposes all this as the bill document command,
 * which takes the number and ignores its other arguments.
 */
#include "bill_print.h"

#include "money/amount_words.h"
#include "columns.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "document_commands.h"
#include "format/mask.h"
#include "layout.h"
#include "report_commands.h"
#include "row_source.h"

namespace bills {

namespace e = col::effets;
using reports::col;

namespace {

const QString amountMask = QStringLiteral("###,##0.000");
// Width of the detail band, which fits within the 165 left by the 5-unit side margins.
constexpr double bandWidth = 164.8;
constexpr double bandHeight = 94.2;
constexpr double labelHeight = 4.5;

// The form's own fields, beside the bill's columns.
constexpr QLatin1String PROTEST{"PROTEST"}, LETTRES{"LETTRES"};

QString dateOrEmpty(const QDate& date)
{
    return date.isValid() ? reports::dateText(date) : QString();
}

} // namespace

Bill readBill(db::Connection& connection, int numero)
{
    db::Dataset q(connection, QStringLiteral("imouvement"));
    q.setSql(QStringLiteral("select * from effets where numero = :numero"));
    q.setParam(QStringLiteral("numero"), numero);
    q.open();
    // An unknown number stops the command with an error naming it instead of printing a blank
    // form.
    if (q.isEmpty())
        throw reports::CommandError(QStringLiteral("effet inconnu : %1").arg(numero));
    Bill b;
    b.numero = numero;
    b.numeroEffet = q.value(e::NUMEROEFFET).toString();
    b.montant = q.value(e::MONTANT).toDouble();
    b.lieu = q.value(e::LIEU).toString();
    b.creation = q.value(e::DATECREATION).toDate();
    b.echeance = q.value(e::ECHEANCE).toDate();
    b.alordre = q.value(e::ALORDREDE).toString();
    b.cedant = q.value(e::NOMCEDANT).toString();
    b.codeReserve = q.value(e::CODERESERVE).toString();
    b.protestable = q.value(e::PROTESTABLE);
    b.rib = q.value(e::RIB).toString();
    b.tire = q.value(e::NOMADRESSETIRE).toString();
    b.banque = q.value(e::BANQUE).toString();
    q.close();
    return b;
}

// A trimmed "O" puts the X at the right end of the text and "N" at the left. Null, empty or any
// other flag gives nothing.
QString protestMark(const QVariant& protestable)
{
    const QString flag = protestable.isNull() ? QString() : protestable.toString().trimmed();
    if (flag == QLatin1String("O"))
        return QStringLiteral("       X");
    if (flag == QLatin1String("N"))
        return QStringLiteral("X       ");
    return {};
}

QString billAmountText(double amount)
{
    return format::formatMask(amount, amountMask);
}

QString billWords(double amount)
{
    return words::ConvTTCLettre(amount);
}

reports::Report billReport()
{
    reports::Report r;
    r.title = QStringLiteral("Effet");
    r.page = reports::PageSetup::custom(175, 115);
    r.page.margins = QMarginsF(5, 10, 5, 10);
    // No page is produced when there is no row.
    r.printWhenEmpty = false;
    r.detail.height = bandHeight;

    // Each label runs to the right edge unless the form gives it a width.
    const auto label = [&r](double left, double top, QLatin1String column, double width = 0,
                            double height = labelHeight) -> reports::Element& {
        // Example: LIEU at 86.3 with no width runs 164.8 − 86.3 = 78.5 wide.
        auto& el = r.detail.field({left, top, width > 0 ? width : bandWidth - left, height},
                                  col(column));
        el.family(QStringLiteral("Arial")).size(10);
        el.align = Qt::AlignLeft | Qt::AlignTop;
        return el;
    };
    label(86.3, 2.4, e::LIEU);
    label(50.5, 8.7, e::ECHEANCE, 35);
    label(86.3, 9.0, e::DATECREATION);
    // The amount, place, dates and RIB each appear in two spots on the form, read from the same
    // column.
    label(133.6, 16.9, e::MONTANT, 29.6).bold().right();
    label(42.9, 18.0, e::RIB, 88);
    label(84.7, 28.8, PROTEST, 30);
    label(132.8, 31.8, e::MONTANT, 30.4).bold().right();
    label(50.3, 33.3, e::ALORDREDE, 80);
    label(2.6, 41.5, LETTRES, 0, 5);
    label(5.8, 50.5, e::LIEU, 24.5);
    label(30.7, 50.5, e::DATECREATION, 26.5);
    label(57.4, 50.5, e::ECHEANCE, 24);
    label(81.5, 50.5, e::NOMCEDANT, 51);
    label(132.8, 50.5, e::CODERESERVE, 32.3);
    label(0.8, 61.1, e::RIB, 70);
    // Bank and drawee are rich text, fed with the storedTextHtml() values built in billPages().
    auto rich = [&r](double left, double top, double width, double height, QLatin1String column) {
        auto& el = r.detail.richText({left, top, width, height}, col(column));
        el.family(QStringLiteral("Arial")).size(10);
    };
    rich(112.7, 60.3, 47.6, 14.3, e::BANQUE);
    rich(71.2, 65.6, 38.4, 22.5, e::NOMADRESSETIRE);
    return r;
}

reports::PageModel billPages(const Bill& bill)
{
    // Every label is text as the caller fills it: the amount already formatted, dates as shown.
    reports::MemorySource row({e::LIEU, e::ECHEANCE, e::DATECREATION, e::MONTANT, e::RIB, PROTEST, e::ALORDREDE,
                               LETTRES, e::NOMCEDANT, e::CODERESERVE, e::BANQUE, e::NOMADRESSETIRE});
    // Invalid dates print as empty text. The value order must follow the column list above.
    row.addRow({bill.lieu, dateOrEmpty(bill.echeance), dateOrEmpty(bill.creation), billAmountText(bill.montant),
                bill.rib, protestMark(bill.protestable), bill.alordre, billWords(bill.montant), bill.cedant,
                bill.codeReserve, reports::storedTextHtml(bill.banque), reports::storedTextHtml(bill.tire)});
    return reports::layoutReport(billReport(), row);
}

reports::PageModel billPages(db::Connection& connection, int numero)
{
    return billPages(readBill(connection, numero));
}

void registerBillCommand()
{
    reports::registerDocumentCommand({QStringLiteral("bill"), QStringLiteral("un effet, sur son formulaire pré-imprimé"), {},
                                      [](db::Connection& connection, int number, const reports::CommandArgs&) {
                                          return billPages(connection, number);
                                      }});
}

} // namespace bills
