#pragma once

// The pieces the three invoice layouts share: page header, lines, totals block, page footer.

#include "invoice_print.h"

#include <vector>

namespace sales::invoice {

inline const QString lineMoney = QStringLiteral("# ##0.000");
inline const QString totalMoney = QStringLiteral("#,##0.000");
inline const QString rate = QStringLiteral("#0.00");

// Band heights, in millimetres.
inline constexpr double pictureHeight = 28;
inline constexpr double headerHeight = 82;
inline constexpr double footerHeight = 30;
inline constexpr double lineHeight = 6;

// The header's top part, common to the layouts: the company's picture (its name, address and
// "M.F." as text when it has no picture), "FACTURE N° :", "Date :",
// "Code Client :", the client's name and "M.F:" (not on a VAT-exempt invoice). Returns the
// height used; the layout places its address and business below it, on the right.
// A credit note or a quote names its number with its own caption.
double addHeaderTop(reports::Report& r, const InvoiceData& invoice,
                    const QString& numberCaption = QStringLiteral("FACTURE N° :"));
// Where the layouts' address block starts, on the right of the page.
inline constexpr double clientX = 100;

// One line of the totals block: hidden lines are left out, so the others close up.
struct TotalLine {
    QString caption;
    double amount = 0;
    QString mask = totalMoney;
};
// The gross total, HTAXE + REMISE, with its own mask.
TotalLine grossTotal(const InvoiceData& invoice, const QString& caption);

// The block of the standard and service layouts, with the exemption, discount and withholding
// rules applied.
std::vector<TotalLine> vatTotals(const InvoiceData& invoice);

// "Base T.V.A.", "Taux", "Mt T.V.A.": one line for each rate of the document.
void addBreakdown(reports::Band& band, double y, const std::vector<VatRate>& rates);

// After the last line, once: the VAT breakdown, the totals, the words of wordsAmount after
// "Arrêtée la Présente Facture à la somme de:" and "Cachet & Signature". On every page's foot:
// the company's footer picture (or its name and tax number when its letterhead is a picture)
// and the page number.
void addClosing(reports::Report& r, const InvoiceData& invoice, const std::vector<TotalLine>& totals,
                double wordsAmount,
                const QString& wordsCaption = QStringLiteral("Arrêtée la Présente Facture à la somme de:"));

// The columns of a line: "Désignation", "Qté", "P.U.HT", "TVA", "Total HT".
void addLineCaptions(reports::Band& band, double y, double width);
// DESIGNATION (rich text), QUANTITE, PRIX, TVA, HTAXE; a line of text alone (no service code, no
// amount) prints its designation only.
void addLineFields(reports::Band& band, double width);
// "TOTAL" with the named sum of the lines' HTAXE, under the amount column.
void addGroupTotal(reports::Band& band, const QString& total, double width);

// The page as every invoice uses it, and the title.
reports::Report blankInvoice(const QString& title);

// A text that may be rich text (the edit screens keep both), as HTML.
QVariant html(const QString& text);

// The three layouts.
reports::Report standardReport(const InvoiceData& invoice);               // TFrmfactureclientetat
reports::Report serviceReport(const InvoiceData& invoice, bool ungrouped); // TFrmfactureclientservice
reports::Report flatReport(const InvoiceData& invoice);                   // TFRMFactureFORFAIT
// The carrier's layouts: detailed, grouped by service, by loading place.
reports::Report transportReport(const InvoiceData& invoice, InvoiceLayout layout);
// The grouped layout's lines: one row per service, designation and rate of the invoice's own
// lines, with their summed quantity and amount before discount.
QString groupedTransportLinesSql();

} // namespace sales::invoice
