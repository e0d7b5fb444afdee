// The three invoice layouts over the demonstration invoices, written as files and read back by
// independent readers: what each prints, the totals of the database to the millime, the words in
// the invoice's own currency, and the show/hide rules of the totals block.
#include "db/statement.h"
#include "invoice_print.h"
#include "format/mask.h"
#include "money/millimes.h"
#include "outputs.h"
#include "readers.h"
#include "test_database.h"

#include <QBuffer>
#include <QList>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using sales::InvoiceLayout;

// Each test gets its own demonstration database and temporary directory; the helpers read
// invoices, build their page models, write PDFs and read stored values back through SQL.
struct InvoiceLayoutTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    QTemporaryDir dir;

    // A missing invoice records a failure and returns an empty InvoiceData, so the calling test
    // carries on instead of stopping.
    sales::InvoiceData invoice(int number)
    {
        const auto data = sales::readInvoice(base.connection(), number);
        EXPECT_TRUE(data.has_value()) << number;
        return data.value_or(sales::InvoiceData{});
    }
    reports::PageModel pages(int number, InvoiceLayout layout, bool ungrouped = false)
    {
        // The options pass the layout and whether the lines are printed without service groups.
        return sales::invoicePages(base.connection(), invoice(number), {layout, ungrouped});
    }
    QString pdf(int number, InvoiceLayout layout, bool ungrouped = false)
    {
        // The name holds only the invoice number, so printing one invoice in several layouts
        // rewrites the same file each time.
        const QString path = dir.filePath(QStringLiteral("facture%1.pdf").arg(number));
        QString why;
        EXPECT_TRUE(reports::writePdf(pages(number, layout, ungrouped), path, &why)) << why.toStdString();
        return path;
    }
    double stored(const QString& sql)
    {
        // Returns the first column of the first row as a number; a query that gives no row records
        // a failure naming its SQL.
        db::Statement st(base.connection(), sql);
        st.open();
        EXPECT_TRUE(st.next()) << sql.toStdString();
        return st.value(0).toDouble();
    }
    QString storedText(const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        EXPECT_TRUE(st.next()) << sql.toStdString();
        // Same as stored, but the first column is returned as text.
        return st.value(0).toString();
    }
};

// In reading order, each block of text whole, blanks run together: the words of a wrapped
// block read as one text. The fonts' ligatures read as their letters.
QString readingText(const QString& pdf)
{
    // Without -layout pdftotext gives text in reading order, and simplified turns every run of
    // blanks and line breaks into one space.
    return runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
        .replace(QChar(0xFB00), QLatin1String("ff"))
        .replace(QChar(0xFB01), QLatin1String("fi"))
        .replace(QChar(0xFB02), QLatin1String("fl"))
        .simplified();
}

// As the readers show it: the non-breaking space between thousands reads as a space.
QString totalText(double amount, const QString& mask = QStringLiteral("#,##0.000"))
{
    // Worked through: 1234.5 with the default mask reads as 1 234.500 once the thousands separator
    // becomes a plain space.
    return format::formatMask(amount, mask).replace(format::thousands, u' ');
}

// "CAPTION   1 234.500" on one line of the laid-out text; the gross total has a mask of its own.
bool printsBeside(const QString& layoutText, const QString& caption, double amount)
{
    // Both TOTAL BRUT and TOTAL BRUT HT take the mask written with a space; every other caption
    // takes the comma mask.
    const QString mask = caption.startsWith("TOTAL BRUT") ? QStringLiteral("# ##0.000") : QStringLiteral("#,##0.000");
    // Caption, one or more spaces, then exactly the amount followed by a blank or the end, so
    // 12.500 does not match the start of 12.5000.
    const QRegularExpression line(QRegularExpression::escape(caption) + QStringLiteral(" +")
                                  + QRegularExpression::escape(totalText(amount, mask)) + QStringLiteral("(\\s|$)"));
    return line.match(layoutText).hasMatch();
}

// The first row (from 1) of each picture of the sheet, from the anchors of its drawing.
QList<int> xlsxPictureRows(const QString& path)
{
    // Drawing anchors count rows from 0, hence the added 1 to line up with cell references such as
    // A1.
    const char* script = R"py(
import sys, zipfile, re
z = zipfile.ZipFile(sys.argv[1])
for name in sorted(n for n in z.namelist() if n.startswith('xl/drawings/drawing')):
    for row in re.findall(r'<xdr:from>.*?<xdr:row>(\d+)</xdr:row>', z.read(name).decode(), re.S):
        print(int(row) + 1)
)py";
    QList<int> rows;
    for (const QString& line : runTool(python(), {"-c", script, path}).split(u'\n', Qt::SkipEmptyParts))
        rows << line.toInt();
    // Sorted, so first() is the topmost picture and last() the lowest.
    std::sort(rows.begin(), rows.end());
    return rows;
}

const char* layoutName(InvoiceLayout layout)
{
    // Every layout other than Standard and Flat is named service, TransportDetail included.
    return layout == InvoiceLayout::Standard ? "standard" : layout == InvoiceLayout::Flat ? "flat" : "service";
}

} // namespace

TEST(InvoiceLayoutChoice, ActivityTypeFirstThenTheFlatRateFlag)
{
    const struct {
        const char* activity;
        const char* flatRate;
        InvoiceLayout layout;
    } cases[] = {
        {"Avocat", "1", InvoiceLayout::Service},
        {"Expert Comptable", "0", InvoiceLayout::Service},
        {"", "1", InvoiceLayout::Flat},
        {"Transport", "", InvoiceLayout::TransportDetail}, // a carrier, flat-rate or not
        {"Transport", "0", InvoiceLayout::TransportDetail},
        {"", "0", InvoiceLayout::Standard},
        {"avocat", "0", InvoiceLayout::Standard},
    };
    // The activity decides first and must match with its exact letter case: Avocat gives Service
    // whatever the flag, avocat falls through to the flag, and Transport gives TransportDetail
    // even with an empty flag.
    for (const auto& c : cases)
        EXPECT_EQ(sales::layoutForCompany(QString::fromUtf8(c.activity), QString::fromLatin1(c.flatRate)), c.layout)
            << c.activity << "/" << c.flatRate;
}

// Invoice 7: discount and withholding, in dinars. Invoice 2: VAT-exempt, in euros, with a discount
// and withholding. Invoice 4: neither discount nor withholding.
TEST_F(InvoiceLayoutTest, EachLayoutPrintsTheInvoiceWithTheDatabaseTotalsWordsAndRules)
{
    // Nine combinations, three layouts by three invoices, and each must fit on one page.
    for (const InvoiceLayout layout : {InvoiceLayout::Standard, InvoiceLayout::Flat, InvoiceLayout::Service}) {
        for (const int number : {7, 2, 4}) {
            SCOPED_TRACE(std::string(layoutName(layout)) + " " + std::to_string(number));
            const QString where = QStringLiteral(" from clifacture where nfacture = %1").arg(number);
            const auto amount = [&](const char* column) { return stored(QStringLiteral("select %1").arg(column) + where); };
            const QString file = pdf(number, layout);
            const QStringList pages = pdfPages(file);
            ASSERT_EQ(pages.size(), 1);
            // text keeps pdftotext's laid-out lines for the caption-beside-amount checks; reading
            // is the flowed text, for words that may wrap.
            const QString text = pages.first();
            const QString reading = readingText(file);

            EXPECT_TRUE(reading.contains(QStringLiteral("FACTURE N° : %1").arg(number)));
            EXPECT_TRUE(text.contains(storedText("select identite" + where)));
            // The date is stored as ISO text and must be printed as day/month/year.
            EXPECT_TRUE(text.contains(QDate::fromString(storedText("select datele" + where), Qt::ISODate)
                                          .toString("dd/MM/yyyy")));
            const QString designation = storedText(
                QStringLiteral("select first 1 designation from clifacturedetail where nfacture = %1 order by lg").arg(number));
            // Only the first 30 characters of the first line's designation are looked for.
            EXPECT_TRUE(reading.contains(designation.left(30))) << designation.toStdString();

            const bool exempt = amount("exonore") == 1;
            const QString mfiscal = storedText("select mfiscal" + where);
            // exonore = 1 marks an exempt invoice, and its fiscal number must not appear.
            EXPECT_EQ(text.contains(mfiscal), !exempt) << "the fiscal number of an exempt invoice is not printed";
            EXPECT_TRUE(printsBeside(text, "Timbre Fiscal", amount("timbre")));
            // net is the total less the withholding amount, computed by the database query.
            const double total = amount("total"), net = amount("total - mtretenue");
            const QString devise = storedText("select devise" + where);
            // The words for the spelled-out amount come from the invoice's own devise.
            const frame::UnitWords unit = frame::unitWordsOf(base.connection(), devise);
            if (layout == InvoiceLayout::Flat) {
                // In the flat layout the gross total is htaxe + remise, the amount before the
                // discount.
                EXPECT_TRUE(printsBeside(text, "TOTAL BRUT", amount("htaxe + remise")));
                EXPECT_TRUE(printsBeside(text, "TOTAL Remise", amount("remise")));
                EXPECT_TRUE(printsBeside(text, "TOTAL A PAYER", total));
                // A VAT line whenever the invoice carries VAT: what is printed adds up to what is asked.
                const double vat = amount("tva");
                EXPECT_EQ(text.contains("TOTAL TVA"), vat != 0);
                if (vat != 0) {
                    EXPECT_TRUE(printsBeside(text, "TOTAL TVA", vat));
                }
                const auto m = [](double v) { return money::Millimes::fromAmount(v); };
                // Gross less discount plus VAT plus stamp must equal the total; each amount
                // becomes money::Millimes before the sum, so the check does not rest on adding
                // doubles.
                EXPECT_EQ(m(amount("htaxe + remise")) - m(amount("remise")) + m(vat) + m(amount("timbre")), m(total));
                // The words state the amount beside "TOTAL A PAYER", withholding or not.
                EXPECT_TRUE(reading.contains(frame::amountInWords(total, unit).simplified()));
                if (net != total) {
                    // When withholding makes net differ from total, the words for net must be
                    // absent, proving the flat layout spells out the total.
                    EXPECT_FALSE(reading.contains(frame::amountInWords(net, unit).simplified()));
                }
                // The flat layout's checks end here; what follows applies to the standard and
                // service layouts.
                continue;
            }
            EXPECT_TRUE(printsBeside(text, "TOTAL BRUT HT", amount("htaxe + remise")));
            EXPECT_TRUE(printsBeside(text, "TOTAL TTC", total));
            // Unlike the flat layout, these spell out the net amount to pay.
            EXPECT_TRUE(reading.contains(frame::amountInWords(net, unit).simplified()));
            EXPECT_TRUE(reading.contains("Arrêtée la Présente Facture à la somme de:"));
            EXPECT_TRUE(reading.contains("Cachet & Signature"));
            // An exempt invoice shows its suspended VAT, taken from tvareel, instead of a TOTAL
            // TVA line.
            if (exempt) {
                EXPECT_TRUE(printsBeside(text, "TVA en Suspension", amount("tvareel")));
                EXPECT_FALSE(text.contains("TOTAL TVA"));
            } else {
                EXPECT_TRUE(printsBeside(text, "TOTAL TVA", amount("tva")));
                EXPECT_FALSE(text.contains("TVA en Suspension"));
            }
            // The discount line appears only when remise is non-zero.
            if (amount("remise") == 0)
                EXPECT_FALSE(text.contains("TOTAL Remise"));
            else
                EXPECT_TRUE(printsBeside(text, "TOTAL Remise", amount("remise")));
            // A zero withholding base hides the whole withholding block, TOTAL A PAYER included;
            // otherwise TOTAL A PAYER shows the net.
            if (amount("baseretenue") == 0) {
                for (const char* hidden : {"Base Retenue", "Montant Retenue", "TOTAL A PAYER"})
                    EXPECT_FALSE(text.contains(hidden)) << hidden;
            } else {
                EXPECT_TRUE(printsBeside(text, "Base Retenue", amount("baseretenue")));
                EXPECT_TRUE(printsBeside(text, "Montant Retenue", amount("mtretenue")));
                EXPECT_TRUE(printsBeside(text, "TOTAL A PAYER", net));
            }
        }
    }
}

// The words of the demonstration invoices, as the client reads them.
TEST_F(InvoiceLayoutTest, TheWordsAreThoseOfTheInvoiceCurrencyInEitherOrder)
{
    const QString tnd = QStringLiteral("Mille Huit Cent Quatre Vingt Sept DINARS 856 MILLIMES");
    const QString eur = QStringLiteral("Trois Mille Cinquante Six EUROS 50 CENTIMES");
    // Euros, dinars, euros again: each print chooses its own words.
    for (const auto& [number, words, other] : {std::tuple{2, eur, QStringLiteral("DINAR")}, std::tuple{7, tnd, QStringLiteral("EURO")},
                                               std::tuple{2, eur, QStringLiteral("DINAR")}}) {
        const QString reading = readingText(pdf(number, InvoiceLayout::Standard));
        EXPECT_TRUE(reading.contains(words)) << number << ": " << reading.toStdString();
        // Case-insensitive, so Dinar(s) or any other spelling of the other currency also fails.
        EXPECT_FALSE(reading.contains(other, Qt::CaseInsensitive)) << number;
    }
}

TEST_F(InvoiceLayoutTest, AMissingEmptyOrUnknownCurrencyGivesTheDinarWords)
{
    // A leading blank in the code is ignored; an empty or unknown code compares equal to a
    // default-constructed UnitWords.
    const struct {
        const char* devise;
        frame::UnitWords words;
    } cases[] = {
        {"TND", {"DINARS", "MILLIMES", 3}},
        {"EUR", {"EUROS", "CENTIMES", 2}},
        {" EUR", {"EUROS", "CENTIMES", 2}},
        {"", {}},
        {"XYZ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame::unitWordsOf(base.connection(), QString::fromLatin1(c.devise)), c.words) << c.devise;
    // With a null devise the print falls back to Dinar(s).
    base.exec("update clifacture set devise = null where nfacture = 4");
    EXPECT_TRUE(readingText(pdf(4, InvoiceLayout::Service)).contains("Dinar(s)"));
}

// Invoice 7 has two services: the standard layout's group total runs on, the service layout's
// starts again for each service, and ungrouped it has no group totals at all.
TEST_F(InvoiceLayoutTest, GroupSumsRunOnInTheStandardLayoutAndRestartInTheServiceLayout)
{
    const auto groupTotals = [](const QString& text) {
        QStringList sums;
        // A whole line of leading spaces, TOTAL, more spaces, then a three-decimal amount whose
        // thousands are split by a space.
        const QRegularExpression line(QStringLiteral("^ +TOTAL +([0-9 ]+\\.[0-9]{3})$"), QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(text); it.hasNext();)
            sums << it.next().captured(1);
        return sums;
    };
    const QString standard = pdfPages(pdf(7, InvoiceLayout::Standard)).join('\n');
    // Running sum: the second group total, 1 705.000, is 855.000 plus the second service's
    // 850.000.
    EXPECT_EQ(groupTotals(standard), (QStringList{"855.000", "1 705.000"}));
    EXPECT_TRUE(standard.contains("Type des Services:FORMATION"));
    // One Désignation heading is printed per service group.
    EXPECT_EQ(standard.count("Désignation"), 2);

    const QString grouped = pdfPages(pdf(7, InvoiceLayout::Service)).join('\n');
    // Restarting for each service gives each group only its own sum.
    EXPECT_EQ(groupTotals(grouped), (QStringList{"855.000", "850.000"}));
    EXPECT_EQ(grouped.count("Désignation"), 2);

    const QString ungrouped = pdfPages(pdf(7, InvoiceLayout::Service, true)).join('\n');
    EXPECT_TRUE(groupTotals(ungrouped).isEmpty());
    // Without groups the heading is printed once and no group total appears.
    EXPECT_EQ(ungrouped.count("Désignation"), 1);
}

// A line without a service code prints its designation and amounts; an invoice without lines
// still prints.
TEST_F(InvoiceLayoutTest, ALineWithoutServiceAndAnInvoiceWithoutLines)
{
    // Quantity 3 at a price of 11.5 gives the 34.500 that the pattern expects after the price.
    base.exec("insert into clifacturedetail (nfacture, lg, article, designation, quantite, prix, tva) "
              "values (4, 2, '', 'Ligne sans code', 3, 11.5, 19)");
    for (const InvoiceLayout layout : {InvoiceLayout::Standard, InvoiceLayout::Flat, InvoiceLayout::Service}) {
        const QString text = pdfPages(pdf(4, layout)).join('\n');
        EXPECT_TRUE(text.contains(QRegularExpression("Ligne sans code.*11.500.*34.500"))) << layoutName(layout) << text.toStdString();
        // The invoice's existing line must still print beside the added one.
        EXPECT_TRUE(text.contains("Formation du personnel")) << layoutName(layout);
    }

    // Invoice 60 has no lines at all, yet it must print one page whose stamp of 1 appears as
    // 1.000.
    base.exec("insert into clifacture (nfacture, client, identite, datele, timbre, devise) "
              "values (60, 5, 'GARAGE BEN SALAH', '2026-12-10', 1, 'TND')");
    for (const InvoiceLayout layout : {InvoiceLayout::Standard, InvoiceLayout::Flat, InvoiceLayout::Service}) {
        const QStringList pages = pdfPages(pdf(60, layout));
        ASSERT_EQ(pages.size(), 1) << layoutName(layout);
        EXPECT_TRUE(pages.first().contains("GARAGE BEN SALAH"));
        EXPECT_TRUE(printsBeside(pages.first(), "Timbre Fiscal", 1)) << layoutName(layout);
    }
}

namespace {

QByteArray png(const QString& text, const QColor& colour)
{
    // A solid 760 by 112 picture with the text centred, encoded as PNG bytes for the company's
    // letterhead and footer columns.
    QImage image(760, 112, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// 120 lines over several pages: the company's pictures, its name and tax number and the page
// number on every page, the totals block on the last one only.
TEST_F(InvoiceLayoutTest, ALongInvoiceShowsItsTotalsOnItsLastPageOnly)
{
    // Stores the two pictures in the company row, so that every page of invoice 61 should carry a
    // header picture and a footer picture.
    db::Statement pictures(base.connection(), "update societe set entete = :entete, pieds = :pieds");
    pictures.setParam("entete", png("EN-TETE", Qt::yellow));
    pictures.setParam("pieds", png("PIED DE PAGE", Qt::cyan));
    pictures.execute();
    base.connection().commit();
    base.exec("insert into clifacture (nfacture, client, identite, datele, timbre, devise) "
              "values (61, 1, 'LABORATOIRES YASMINE', '2026-12-11', 1, 'TND')");
    // Stored last line first: the invoice still prints in line order.
    for (int lg = 120; lg >= 1; --lg)
        base.exec(QStringLiteral("insert into clifacturedetail (nfacture, lg, article, designation, quantite, prix, tva, "
                                 "retenue) values (61, %1, 'SERVICE-%2', 'Ligne numéro %1', 1, %1, 19, 1)")
                      .arg(lg)
                      .arg(lg / 40));
    // The invoice total is read back from the database after the lines are in, not computed here.
    const double total = stored("select total from clifacture where nfacture = 61");
    ASSERT_GT(total, 0);

    for (const InvoiceLayout layout : {InvoiceLayout::Standard, InvoiceLayout::Flat, InvoiceLayout::Service}) {
        SCOPED_TRACE(layoutName(layout));
        const reports::PageModel model = pages(61, layout);
        ASSERT_GT(model.pageCount(), 3);
        for (const reports::Page& page : model.pages) {
            int pictureCount = 0;
            // An item whose picture index is 0 or more counts as a picture.
            for (const reports::PageBand& band : page.bands)
                for (const reports::PageItem& item : band.items)
                    pictureCount += item.picture >= 0;
            EXPECT_EQ(pictureCount, 2) << "header and footer pictures on every page";
        }
        const QString file = dir.filePath("longue.pdf");
        ASSERT_TRUE(reports::writePdf(model, file));
        const QStringList texts = pdfPages(file);
        ASSERT_EQ(texts.size(), model.pageCount());
        // The heading, page number, seller and invoice number must appear on every page; the
        // closing words, the stamp and the total only on the last.
        for (int p = 0; p < texts.size(); ++p) {
            const bool last = p == texts.size() - 1;
            EXPECT_TRUE(texts[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
            EXPECT_TRUE(texts[p].contains("NOUR CONSEIL & SERVICES - M.F. : 1523846KAM000")) << p;
            EXPECT_EQ(texts[p].contains("FACTURE N° : 61"), true) << p;
            EXPECT_EQ(texts[p].contains("Arrêtée la Présente Facture"), last) << p;
            EXPECT_EQ(texts[p].contains("Cachet & Signature"), last) << p;
            EXPECT_EQ(texts[p].contains("Timbre Fiscal"), last) << p;
            EXPECT_EQ(texts[p].contains(totalText(total)), last) << p;
        }
        EXPECT_TRUE(texts.join('\f').contains("Ligne numéro 120"));
        EXPECT_TRUE(texts.first().contains(QRegularExpression("Ligne numéro 1\\s")));
        EXPECT_FALSE(texts.first().contains("Ligne numéro 120"));
    }
}

TEST_F(InvoiceLayoutTest, TheSpreadsheetKeepsAmountsAsNumbersAndTheRichTextFileReadsBack)
{
    // A designation too long for any column: it wraps in its cell, whole.
    const QString longDesignation = QStringLiteral("Maintenance préventive du réseau informatique du siège social et "
                                                   "des deux agences de Sousse, avec remplacement des onduleurs et "
                                                   "mise à jour des postes");
    // Replaces the designation of invoice 7's lowest-numbered line with the long text.
    base.exec(QStringLiteral("update clifacturedetail set designation = '%1' where nfacture = 7 and lg = "
                             "(select min(lg) from clifacturedetail where nfacture = 7)").arg(longDesignation));
    const sales::InvoiceData data = invoice(7);
    const reports::PageModel model = pages(7, InvoiceLayout::Standard);
    const QString xlsx = dir.filePath("facture7.xlsx");
    const QString rtf = dir.filePath("facture7.rtf");
    QString why;
    ASSERT_TRUE(reports::writeXlsx(model, xlsx, &why)) << why.toStdString();
    ASSERT_TRUE(reports::writeRtf(model, rtf, &why)) << why.toStdString();

    const QStringList cells = xlsxCells(xlsx);
    const auto numberCell = [&](double value) {
        for (const QString& cell : cells) {
            const QStringList parts = cell.split('\t');
            // Kind n marks a number, and a value within 0.0005 counts as equal.
            if (parts.size() >= 3 && parts[1] == "n" && qAbs(parts[2].toDouble() - value) < 0.0005)
                return true;
        }
        return false;
    };
    for (const char* column : {"TOTAL", "TVA", "MTRETENUE", "BASERETENUE", "REMISE"})
        EXPECT_TRUE(numberCell(data.amount(QString::fromLatin1(column)))) << column << "\n" << cells.join('\n').toStdString();
    EXPECT_TRUE(numberCell(data.netToPay()));
    // 855.000 is invoice 7's first group total.
    EXPECT_TRUE(numberCell(855));
    EXPECT_TRUE(cells.join('\n').contains("TOTAL TTC"));
    // Dates are dates; amounts of the lines and of the totals share one column.
    const QRegularExpression dateText(QStringLiteral("^[A-Z]+\\d+\\ts\\t\\d\\d/\\d\\d/\\d{4}\\t"));
    EXPECT_TRUE(cells.filter(dateText).isEmpty()) << cells.filter(dateText).join('\n').toStdString();
    // At least one cell must be of kind d, with dd/mm/yyyy in its last field.
    EXPECT_FALSE(cells.filter(QRegularExpression("\\td\\t.*\\tdd/mm/yyyy$")).isEmpty()) << "the invoice's date";
    // The column is the reference up to its first digit, so F23 gives F.
    const auto columnOf = [&](double value) {
        for (const QString& cell : cells) {
            const QStringList parts = cell.split('\t');
            if (parts.size() >= 3 && parts[1] == "n" && qAbs(parts[2].toDouble() - value) < 0.0005)
                return parts[0].section(QRegularExpression("\\d"), 0, 0);
        }
        return QString();
    };
    // The invoice total and a group total must share one column.
    EXPECT_EQ(columnOf(data.amount("TOTAL")), columnOf(855));
    if (!officeProgram().isEmpty()) {
        // As a spreadsheet program shows it: no number too wide for its column.
        const QString shown = officeConvert(xlsx, "pdf", dir.path());
        ASSERT_FALSE(shown.isEmpty());
        const QString text = pdfPages(shown).join('\n');
        // A spreadsheet shows ### for a number too wide for its column.
        EXPECT_FALSE(text.contains("###")) << text.toStdString();
        EXPECT_TRUE(text.contains("HOTEL DAR EL BAHR")) << text.toStdString();
        // simplified joins the wrapped lines, so the long designation must read whole.
        EXPECT_TRUE(text.simplified().contains(longDesignation)) << text.toStdString();
    }
    // The footer picture starts below the invoice's last cell, its signature box.
    const auto rowOf = [](const QString& cell) { return cell.section('\t', 0, 0).remove(QRegularExpression("^[A-Z]+")).toInt(); };
    const QStringList signature = cells.filter("\tCachet & Signature\t");
    ASSERT_EQ(signature.size(), 1);
    const QList<int> pictures = xlsxPictureRows(xlsx);
    ASSERT_EQ(pictures.size(), 2) << "letterhead and footer";
    // The lower picture starts below the signature row and the upper one above the FACTURE N° :
    // cell; if that cell is missing, value(0) is empty, its row reads 0 and the check fails.
    EXPECT_GT(pictures.last(), rowOf(signature.first()));
    EXPECT_LT(pictures.first(), rowOf(cells.filter("\tFACTURE N° :\t").value(0)));

    const QString body = rtfText(rtf);
    EXPECT_TRUE(body.contains("HOTEL DAR EL BAHR"));
    // The totals follow the last line in the text, once; the page footer holds none of them.
    EXPECT_EQ(body.count("TOTAL TTC"), 1) << body.toStdString();
    EXPECT_TRUE(body.contains(totalText(data.amount("TOTAL"))));
    EXPECT_FALSE(rtfFooters(rtf).contains("TOTAL TTC"));
}

// The seller in the text of every invoice: drawn from its letterhead picture, it is printed as
// text when there is none, and its tax number is in the text either way.
TEST_F(InvoiceLayoutTest, TheSellerAndItsTaxNumberAreInTheTextWithOrWithoutALetterhead)
{
    const QString seller = QStringLiteral("NOUR CONSEIL & SERVICES"), taxNumber = QStringLiteral("1523846KAM000");
    for (const bool letterhead : {true, false}) {
        // The pictures stay removed for the rest of the test, the final address check included.
        if (!letterhead)
            base.exec("update societe set entete = null, pieds = null");
        for (const InvoiceLayout layout : {InvoiceLayout::Standard, InvoiceLayout::Flat, InvoiceLayout::Service}) {
            const QString text = readingText(pdf(7, layout));
            EXPECT_TRUE(text.contains(seller)) << letterhead << layoutName(layout) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("M.F. : ") + taxNumber)) << letterhead << layoutName(layout);
        }
    }
    // Checked after the pictures were removed, so the address must be printed as text.
    EXPECT_TRUE(readingText(pdf(7, InvoiceLayout::Standard)).contains("14 RUE DU LAC TANGANYIKA"));
}

// A flat-rate company charges no VAT: a line typed at 19 % is stored at 0, and its invoice prints
// no VAT; another company's line keeps its rate.
TEST_F(InvoiceLayoutTest, AFlatRateCompanysInvoiceLinesCarryNoVat)
{
    // Each added line is typed at 19 % in both tva and tvareel, and the stored tva is returned.
    const auto addLine = [&](int lg) {
        base.exec(QStringLiteral("insert into clifacturedetail (nfacture, lg, article, designation, quantite, prix, tva, "
                                 "tvareel) values (4, %1, 'FORMATION', 'Atelier', 1, 100, 19, 19)").arg(lg));
        return stored(QStringLiteral("select tva from clifacturedetail where nfacture = 4 and lg = %1").arg(lg));
    };
    EXPECT_EQ(addLine(2), 19);
    // The earlier line is removed before the company becomes flat-rate.
    base.exec("delete from clifacturedetail where nfacture = 4");
    base.exec("update societe set forfaitaireouinon = '1'");
    EXPECT_EQ(addLine(3), 0);
    // Even an update to 7 % must leave both rates at 0 for a flat-rate company.
    base.exec("update clifacturedetail set tva = 7 where nfacture = 4");
    EXPECT_EQ(stored("select max(tva) + max(tvareel) from clifacturedetail where nfacture = 4"), 0);
    EXPECT_EQ(stored("select tva from clifacture where nfacture = 4"), 0);
    const QString text = pdfPages(pdf(4, InvoiceLayout::Flat)).join('\n');
    // No TVA text may appear at all, not even a zero TOTAL TVA line.
    EXPECT_FALSE(text.contains("TVA")) << text.toStdString();
    EXPECT_TRUE(printsBeside(text, "TOTAL A PAYER", stored("select total from clifacture where nfacture = 4")));
}

// Invoice 4 with a line at 19 % beside its 7 %: each rate's base and VAT, in every layout that
// charges VAT.
TEST_F(InvoiceLayoutTest, AnInvoiceOfTwoRatesPrintsTheVatOfEachRate)
{
    base.exec("insert into clifacturedetail (nfacture, lg, article, designation, quantite, prix, tva) "
              "values (4, 2, 'FORMATION', 'Atelier', 2, 100, 19)");
    // Builds the expected row: base, rate through the #0.00 mask and VAT, joined by single spaces
    // to match the simplified text.
    const auto rateLine = [&](double rate) {
        const QString where = QStringLiteral(" from clifacturedetail where nfacture = 4 and tva = %1").arg(rate);
        return QStringLiteral("%1 %2 %3").arg(totalText(stored("select sum(htaxe)" + where)),
                                              totalText(rate, QStringLiteral("#0.00")),
                                              totalText(stored("select sum(mtva)" + where)));
    };
    // Only the standard and service layouts are checked for the table of rates.
    for (const InvoiceLayout layout : {InvoiceLayout::Standard, InvoiceLayout::Service}) {
        const QString text = pdfPages(pdf(4, layout)).join('\n').simplified();
        EXPECT_TRUE(text.contains("Base T.V.A. Taux Mt T.V.A.")) << text.toStdString();
        for (const double rate : {7.0, 19.0})
            EXPECT_TRUE(text.contains(rateLine(rate))) << layoutName(layout) << " " << rateLine(rate).toStdString() << "\n"
                                                       << text.toStdString();
    }
}

// 61 lines over several pages: every designation printed, the totals once, after the last line,
// in the PDF and in the rich text as the word processor lays it out.
TEST_F(InvoiceLayoutTest, ALongInvoicePrintsEveryLineThenItsTotalsOnceInPdfAndRichText)
{
    base.exec("insert into clifacture (nfacture, client, identite, datele, timbre, devise) "
              "values (62, 1, 'LABORATOIRES YASMINE', '2026-12-11', 1, 'TND')");
    for (int lg = 1; lg <= 61; ++lg)
        base.exec(QStringLiteral("insert into clifacturedetail (nfacture, lg, article, designation, quantite, prix, tva) "
                                 "values (62, %1, %2, 'Ligne numéro %1', 1, %1, 19)")
                      .arg(lg)
                      .arg(lg % 5 == 0 ? QStringLiteral("null") : QStringLiteral("'SERVICE-%1'").arg(lg / 20)));
    const QString total = totalText(stored("select total from clifacture where nfacture = 62"));
    const QString file = dir.filePath("longue.pdf"), rtf = dir.filePath("longue.rtf");
    const reports::PageModel model = pages(62, InvoiceLayout::Standard);
    ASSERT_TRUE(reports::writePdf(model, file));
    ASSERT_TRUE(reports::writeRtf(model, rtf));
    // The PDF text is always checked; the RTF is checked too, as an office program lays it out,
    // when officeProgram() names one.
    QStringList texts{pdfPages(file).join('\n')};
    if (!officeProgram().isEmpty()) {
        const QString converted = officeConvert(rtf, "pdf", dir.path());
        ASSERT_FALSE(converted.isEmpty());
        texts << pdfPages(converted).join('\n');
    }
    for (const QString& text : texts) {
        // The trailing blank stops Ligne numéro 1 from matching inside Ligne numéro 10.
        for (int lg = 1; lg <= 61; ++lg)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Ligne numéro %1\\s").arg(lg)))) << lg;
        EXPECT_EQ(text.count("TOTAL TTC"), 1) << text.toStdString();
        // The totals must come after the last line.
        EXPECT_GT(text.indexOf("TOTAL TTC"), text.indexOf("Ligne numéro 61"));
        // Exactly one TOTAL TTC may be followed by the invoice total.
        EXPECT_EQ(text.count(QRegularExpression("TOTAL TTC\\s+" + QRegularExpression::escape(total))), 1);
    }
}
