// The printing buttons of the invoice screens over the demonstration database: the real preview
// from the ribbon's list, and what each button prints, caught before the printer.
#include "active_modal.h"
#include "facture_screens.h"
#include "frm_main.h"
#include "handover.h"
#include "invoice_printing.h"
#include "list_screen.h"
#include "preview_dialog.h"
#include "sales_module.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

using sales::InvoiceOutput;

// Every text of the pages, one per line.
QString modelText(const reports::PageModel& model)
{
    // Walks pages, then bands, then items, in order, so the joined text follows the page order. A
    // model with no pages gives an empty string.
    QStringList texts;
    for (const reports::Page& page : model.pages)
        for (const reports::PageBand& band : page.bands)
            for (const reports::PageItem& item : band.items)
                texts << model.text(item);
    return texts.join('\n');
}

// Stops at the first GroupHeader band on any page. A model with no pages counts as ungrouped.
bool grouped(const reports::PageModel& model)
{
    for (const reports::Page& page : model.pages)
        for (const reports::PageBand& band : page.bands)
            if (band.kind == reports::BandKind::GroupHeader)
                return true;
    return false;
}

// One record per call of the invoice sink. The order of `printed` is the order in which the
// buttons reached the sink.
struct Printed {
    QString title;
    InvoiceOutput output;
    bool grouped;
    QString text;
};

struct InvoicePrintScreenTest : ScreenTest {
    // The screens print whichever invoice is current in this dataset, so each test calls `locate`
    // before clicking.
    db::Dataset& invoices = ds("ifacture");
    std::vector<Printed> printed;

    void SetUp() override
    {
        // Replaces the printer with a capture. Each page model the screens hand over is reduced to
        // its title, output, grouping and text, then appended.
        sales::setInvoiceSink([this](const reports::PageModel& pages, InvoiceOutput output) {
            printed.push_back({pages.title, output, grouped(pages), modelText(pages)});
        });
    }
    // Removes the sink, whose lambda holds `this`, before the fixture is destroyed.
    void TearDown() override { sales::setInvoiceSink({}); }

    static void click(QWidget* screen, const char* caption)
    {
        // `findChild` with a name matches `objectName`, so each button's object name must equal
        // its caption. A failed ASSERT here only leaves `click`, not the calling test.
        auto* button = screen->findChild<QPushButton*>(QString::fromUtf8(caption));
        ASSERT_NE(button, nullptr) << caption;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A button of the edit screen opened with "Modifier" on the invoice.
    void clickInEditScreen(ListScreen* list, int invoice, const char* button)
    {
        // `Modifier` opens the current record, so the invoice is located first.
        ASSERT_TRUE(invoices.locate("NFACTURE", invoice));
        // Registered before the click because the edit screen runs modally and would block
        // `BtnModifierClick`. The callback presses the button, then rejects the dialog so control
        // returns here.
        onNextActiveModal([&](QWidget* edit) {
            click(edit, button);
            qobject_cast<QDialog*>(edit)->reject();
        });
        list->BtnModifierClick();
    }
};

} // namespace

TEST_F(InvoicePrintScreenTest, VisualiserFromTheRibbonsListShowsThePreviewOfTheCurrentInvoice)
{
    // With no sink, printing goes to the real preview dialog instead of being captured.
    sales::setInvoiceSink({});
    registerInvoiceScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    auto* list = main.openScreen<ListScreen>(" Factures Clients");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(invoices.locate("NFACTURE", 3));
    bool shown = false;
    onNextActiveModal([&](QWidget* w) {
        auto* preview = qobject_cast<reports::PreviewDialog*>(w);
        ASSERT_NE(preview, nullptr);
        shown = true;
        EXPECT_GE(preview->width(), 640) << "large enough to read a page";
        EXPECT_EQ(preview->model().title, "Facture Etat");
        EXPECT_TRUE(modelText(preview->model()).contains("CLINIQUE LES OLIVIERS"));
        // Closing the modal preview lets the `Visualiser` click return.
        preview->reject();
    });
    click(list, "Visualiser");
    EXPECT_TRUE(shown);
    main.frames().first()->close();
    // Processes pending events so the frame's close has taken effect before the list of frames is
    // checked.
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
}

// A lawyer's firm: "Imprimer" and "Imp Facture" print ungrouped, "Visualiser" grouped, and the
// edit screen's preview follows what the list last did.
TEST_F(InvoicePrintScreenTest, TheListsButtonsSetTheGroupingThatTheEditScreenFollows)
{
    // With this activity, every print below uses the "Facture Service" layout.
    base.exec("update societe set typeactivite = 'Avocat'");
    std::unique_ptr<ListScreen> list(createFactureList());
    showActive(list.get());
    ASSERT_TRUE(invoices.locate("NFACTURE", 7));

    // Each click or edit-screen press below makes exactly one sink call. Row i of `expected`
    // describes call i.
    click(list.get(), "Imprimer");
    clickInEditScreen(list.get(), 7, "Apperçu");
    click(list.get(), "Visualiser");
    clickInEditScreen(list.get(), 7, "Apperçu");
    clickInEditScreen(list.get(), 7, "Imprimer");
    click(list.get(), "Imp Facture");

    const struct {
        InvoiceOutput output;
        bool grouped;
    } expected[] = {{InvoiceOutput::Print, false},
                    {InvoiceOutput::Preview, false},
                    {InvoiceOutput::Preview, true},
                    {InvoiceOutput::Preview, true},
                    {InvoiceOutput::Print, true},
                    {InvoiceOutput::Preview, false}};
    // Guards the indexing below against a missing or extra print.
    ASSERT_EQ(printed.size(), std::size(expected));
    for (size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].title, "Facture Service") << i;
        EXPECT_EQ(printed[i].output, expected[i].output) << i;
        EXPECT_EQ(printed[i].grouped, expected[i].grouped) << i;
        EXPECT_TRUE(printed[i].text.contains("HOTEL DAR EL BAHR")) << i;
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// Each invoice prints the words of its own currency, whatever was printed before, "Imp Facture"
// included.
TEST_F(InvoicePrintScreenTest, EachPrintUsesItsOwnCurrencyWords)
{
    // Without the lawyer setting, "Imp Facture" uses "Facture Service" and the other buttons use
    // "Facture Etat".
    std::unique_ptr<ListScreen> list(createFactureList());
    showActive(list.get());
    const struct {
        int invoice;
        const char* button;
        const char* words;
        const char* layout;
    } cases[] = {
        {7, "Imp Facture", "DINARS", "Facture Service"},
        {2, "Visualiser", "EUROS", "Facture Etat"},
        {7, "Imprimer", "DINARS", "Facture Etat"},
        {2, "Imp Facture", "EUROS", "Facture Service"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(invoices.locate("NFACTURE", c.invoice));
        // Clearing keeps only this click's print, which the size check then requires to be single.
        printed.clear();
        click(list.get(), c.button);
        ASSERT_EQ(printed.size(), 1u) << c.button;
        EXPECT_EQ(printed[0].title, c.layout);
        EXPECT_TRUE(printed[0].text.contains(c.words)) << c.invoice;
    }
}

TEST_F(InvoicePrintScreenTest, AnInvoiceNotStoredYetIsRefusedWithAMessage)
{
    std::unique_ptr<ListScreen> list(createFactureList());
    showActive(list.get());
    QString said;
    // Catches the refusal box, keeps its label text and accepts it, so `printInvoice` can return.
    onNextModal([&](QWidget* box) {
        said = box->findChild<QLabel*>("qt_msgbox_label") ? box->findChild<QLabel*>("qt_msgbox_label")->text() : QString();
        qobject_cast<QDialog*>(box)->accept();
    });
    // Number 404 is not in the demonstration data. The call must refuse before anything reaches
    // the sink.
    EXPECT_FALSE(sales::printInvoice(404, InvoiceOutput::Preview, list.get()));
    EXPECT_TRUE(said.contains("La facture n° 404 n'est pas enregistrée")) << said.toStdString();
    EXPECT_TRUE(printed.empty());
}
