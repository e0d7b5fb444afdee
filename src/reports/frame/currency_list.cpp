/*
 * Prints the currency list as a banded report: a page header with title and date, a framed header
 * and detail row per column, a count in the summary and a page-numbered footer. currencyListReport
 * only declares the bands. currencyListPages lays them out over a dataset the caller has opened.
 * previewCurrencyList opens its own dataset on DEVISE, previews it, then closes it.
 */
#include "currency_list.h"

#include "dataset_source.h"
#include "layout.h"
#include "db/dataset.h"
#include "preview_dialog.h"

#include <QDate>

namespace frame {

using reports::col;

reports::Report currencyListReport()
{
    reports::Report r;
    r.title = QStringLiteral("Liste Devises");
    r.page = reports::PageSetup::a4();
    // Every band places its items against w, the A4 content width. The right-aligned date, the
    // last column and the page number therefore follow the page.
    const double w = r.page.contentWidth();

    r.pageHeader.height = 22;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Liste Devises")).size(16).bold().center();
    // The date is read when the field is evaluated, not when the report is declared.
    r.pageHeader.field({w - 60, 12, 60, 6}, [](const reports::Context&) {
        return QVariant(QStringLiteral("Le : ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }).right().noSheet();

    // Each column gives its x and width once, so caption and value stay aligned. Symbole takes the
    // rest of the width, w - 150.
    const struct {
        double x, width;
        const char* caption;
        const char* column;
    } columns[] = {
        {0, 50, "Nom de la Monnaie", "DEVISE"},
        {50, 50, "Unité principale", "PRINCIPAL"},
        {100, 50, "Unité sécondaire", "SECONDAIRE"},
        {150, w - 150, "Symbole", "SYMBOLE"},
    };
    r.columnHeader.height = 8;
    r.detail.height = 6;
    for (const auto& c : columns) {
        // Captions are decoded as UTF-8 because they carry accents; column names are decoded as
        // Latin-1.
        r.columnHeader.text({c.x, 0, c.width, 8}, QString::fromUtf8(c.caption)).bold().framed();
        r.detail.field({c.x, 0, c.width, 6}, col(QString::fromLatin1(c.column))).framed();
    }

    r.summary.height = 10;
    r.summary.field({0, 3, w, 6}, [](const reports::Context& c) {
        return QVariant(QStringLiteral("Nombre de devises : %1").arg(c.rowCount()));
    });

    r.pageFooter.height = 8;
    r.pageFooter.line({0, 1}, {w, 1});
    r.pageFooter.pageNumber({w - 40, 2, 40, 6}).right();
    return r;
}

reports::PageModel currencyListPages(db::Dataset& devise)
{
    const reports::DatasetSource rows(devise);
    return reports::layoutReport(currencyListReport(), rows);
}

void previewCurrencyList(db::Connection& connection, QWidget* parent)
{
    // The dataset must stay open while previewReport reads it, and it is closed only once that
    // call returns.
    db::Dataset devise(connection, QStringLiteral("iDEVISEEtat"));
    devise.setSql(QStringLiteral("select * from DEVISE order by DEVISE"));
    devise.open();
    const reports::DatasetSource rows(devise);
    reports::previewReport(currencyListReport(), rows, parent);
    devise.close();
}

} // namespace frame
