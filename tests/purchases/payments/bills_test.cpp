// The bills register driven by keys and clicks over the demonstration database, and the bill
// printed on its form, read back from the page model and from the PDF.
#include "active_modal.h"
#include "bill_print.h"
#include "bill_screens.h"
#include "command_run.h"
#include "data_grid.h"
#include "document_commands.h"
#include "frm_main.h"
#include "handover.h"
#include "list_screen.h"
#include "outputs.h"
#include "readers.h"
#include "purchases_module.h"
#include "report_commands.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "title_search.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Every text the form prints, in band order.
QStringList printedTexts(const reports::PageModel& model)
{
    // Walks pages, then bands, then items, and keeps repeats, so a text printed twice can be
    // counted, as the amount boxes are below.
    QStringList texts;
    for (const reports::Page& page : model.pages)
        for (const reports::PageBand& band : page.bands)
            for (const reports::PageItem& item : band.items)
                texts << model.text(item);
    return texts;
}

using BillTest = ScreenTest;

} // namespace

TEST_F(BillTest, TheRibbonOpensTheRegisterOnItsLastBillAndClosesIt)
{
    // Registers the bill screens so the ribbon's "Imprimer Effet" entry can open the register.
    registerBillScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());

    // Another screen's search left in the shared dataset is not what the register opens on.
    ds("ieffets").setSql("select * from effets where numero = 2");
    auto* list = main.openScreen<ListScreen>("Imprimer Effet");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Effets");
    // The register does not keep the preset SQL: both demonstration bills are listed, and the
    // current row is the second one, index 1, the last bill.
    EXPECT_EQ(ds("ieffets").rowCount(), 2);
    EXPECT_EQ(ds("ieffets").currentRow(), 1);
    EXPECT_EQ(ds("ieffets").value("BANQUETEXTE").toString(), "BANQUE DU SUD AGENCE SOUSSE");
    // Captions are compared exactly as the screen shows them.
    QStringList buttons;
    for (auto* b : list->findChildren<QPushButton*>())
        buttons << b->text();
    for (const char* caption : {"Ajouter", "Modifier", "Suprimer", "Imprimer", "Quitter", "Dupliquer"})
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(caption))) << caption;
    button(list, "Quitter")->click();
    // Gives the event loop time to carry out the close before the frames and the dataset are
    // checked.
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
    EXPECT_FALSE(ds("ieffets").isOpen());
    EXPECT_EQ(ds("ieffets").sql(), "select * from effets where numero = 2") << "the register gives back what it found";
}

TEST_F(BillTest, TheFirstBillOfAnEmptyRegisterIsNumberedOneAndTheNextTwo)
{
    // Empties the table so that numbering has no previous bill to follow.
    base.exec("delete from effets");
    std::unique_ptr<ListScreen> list(createBillList());
    showActive(list.get());
    for (const char* payee : {"SOTUVER", "ALPHA"}) {
        // The handler is set before the click because Ajouter's form runs modally and blocks until
        // it is closed; a new handler is set on each pass.
        onNextActiveModal([payee](QWidget* edit) {
            edit->findChild<QLineEdit*>("LIEU")->setFocus();
            // Text is typed in lower case, and the stored values come out in upper case: TUNIS,
            // LC-1 and SOTUVER.
            type("tunis");
            key(Qt::Key_Return); // to the creation date
            key(Qt::Key_Return); // to the bill number
            type("lc-1");
            key(Qt::Key_Return);
            // After the Return on the number, the focus is on the amount, which is stored as
            // 1234.5.
            type("1234.5");
            edit->findChild<QLineEdit*>("ALORDREDE")->setFocus();
            type(QString::fromLatin1(payee).toLower());
            // F10 ends the form with the bill stored, as the queries below show.
            key(Qt::Key_F10);
        });
        button(list.get(), "Ajouter")->click();
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select alordrede from effets where numero = 1").toString(), "SOTUVER");
    EXPECT_EQ(scalar("select alordrede from effets where numero = 2").toString(), "ALPHA");
    EXPECT_EQ(scalar("select lieu || '/' || numeroeffet from effets where numero = 1").toString(), "TUNIS/LC-1");
    EXPECT_EQ(scalar("select montant from effets where numero = 1").toDouble(), 1234.5);

    // Sorting and searching: the number descending, the payee by its beginning, payees descending.
    list->search()->titleClick(0);
    EXPECT_EQ(ds("ieffets").value(0, 0).toInt(), 2);
    // Payees sort ascending, so ALPHA comes before SOTUVER and becomes current.
    list->search()->titleClick(3); // "à l'Ordre de"
    EXPECT_EQ(list->searchLabel()->text(), "à l'Ordre de");
    EXPECT_EQ(ds("ieffets").value("ALORDREDE").toString(), "ALPHA") << "other titles sort ascending";
    showActive(list.get());
    list->searchBox()->setFocus();
    // The typed "so" filters payees on their beginning, case aside, and leaves SOTUVER alone.
    type("so");
    EXPECT_EQ(ds("ieffets").rowCount(), 1);
    EXPECT_EQ(ds("ieffets").value("ALORDREDE").toString(), "SOTUVER");
    // After the search on the bank title, only the absence of error messages is checked.
    list->search()->titleClick(4); // "Banque", a text the database sorts on its beginning
    list->searchBox()->setText("");
    type("B");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(BillTest, DuplicatingThenClosingWithFermerKeepsTheCopyAsItWasMade)
{
    std::unique_ptr<ListScreen> list(createBillList());
    showActive(list.get());
    ASSERT_TRUE(ds("ieffets").locate("NUMERO", 1));
    int shown = 0;
    onNextActiveModal([&](QWidget* edit) {
        // Reads the number the form shows for the copy: 3, after the demonstration bills 1 and 2.
        shown = edit->findChild<QLineEdit*>("NUMERO")->text().toInt();
        EXPECT_FALSE(ds("ieffets").isEditing()) << "the copy is already saved";
        edit->findChild<QLineEdit*>("LIEU")->setFocus();
        // Typing puts the dataset into edit; Fermer must then drop that change and not save it.
        type("X");
        EXPECT_TRUE(ds("ieffets").isEditing());
        button(edit, "Fermer")->click();
    });
    button(list.get(), "Dupliquer")->click();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(scalar("select count(*) from effets").toInt(), 3);
    // The self-join yields one row only if every listed column of bill 3 equals bill 1's, the
    // place included, so the typed X was not kept.
    const char* same = "select count(*) from effets a join effets b on b.numero = 3 where a.numero = 1 "
                       "and a.numeroeffet = b.numeroeffet and a.montant = b.montant and a.lieu = b.lieu "
                       "and a.datecreation = b.datecreation and a.echeance = b.echeance and a.alordrede = b.alordrede "
                       "and a.nomcedant = b.nomcedant and a.protestable = b.protestable and a.rib = b.rib "
                       "and a.banque = b.banque and a.nomadressetire = b.nomadressetire";
    EXPECT_EQ(scalar(same).toInt(), 1) << "the typed change was cancelled, the copy kept";
}

TEST_F(BillTest, TheFormPrintsTheProtestMarkAsMarkedTheAmountWithItsSeparatorsAndDinarWords)
{
    const struct {
        const char* protestable;
        const char* mark;
    } cases[] = {{"'O'", "       X"}, {"'N'", "X       "}, {"null", ""}};
    for (const auto& c : cases) {
        base.exec(QStringLiteral("update effets set protestable = %1, montant = 1234.5 where numero = 1").arg(c.protestable));
        const QStringList texts = printedTexts(bills::billPages(module.connection(), 1));
        // Detects either cross, for the case where neither may appear.
        const bool marked = texts.contains("       X") || texts.contains("X       ");
        if (*c.mark)
            EXPECT_TRUE(texts.contains(QString::fromLatin1(c.mark))) << c.protestable;
        else
            EXPECT_FALSE(marked) << "never marked: no cross";
        // 1234.5 prints in two boxes, with a non-breaking space between the thousands and three
        // decimals; the words give 1234 dinars and 0.5 dinar as 500 millimes.
        EXPECT_EQ(texts.count("1\u00a0234.500"), 2) << "both amount boxes";
        EXPECT_TRUE(texts.contains("  Mille Deux Cent Trente Quatre  Dinar(s) 500  Millime(s)"))
            << texts.join('|').toStdString();
    }
    // Each group of three digits is separated by U+00A0, so 1234567.891 gives 1 234 567.891.
    EXPECT_EQ(bills::billAmountText(1234567.891), "1\u00a0234\u00a0567.891");

    QTemporaryDir dir;
    const QString path = dir.filePath("effet.pdf");
    QString why;
    // Bill 2 must fit on one PDF page; its 3500 appears as 3 500.000 in the extracted text.
    ASSERT_TRUE(reports::writePdf(bills::billPages(module.connection(), 2), path, &why)) << why.toStdString();
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    for (const char* expected : {"3 500.000", "10/12/2026", "10/03/2027", "NOUR CONSEIL & SERVICES", "SOCIETE DU SAHEL",
                                 "4000 SOUSSE", "BANQUE DU SUD", "10 201 0123456789012 34", "Trois Mille Cinq Cent"})
        EXPECT_TRUE(pages.first().contains(QString::fromUtf8(expected))) << expected << "\n" << pages.first().toStdString();

    // Bill number 99 is not in the table, so billPages throws CommandError.
    EXPECT_THROW(bills::billPages(module.connection(), 99), reports::CommandError);
}

TEST_F(BillTest, ImprimerPreviewsTheCurrentBill)
{
    std::unique_ptr<ListScreen> list(createBillList());
    showActive(list.get());
    bool previewed = false;
    // The preview is caught with onNextModal, not onNextActiveModal; rejecting it lets the click
    // return.
    onNextModal([&](QWidget* w) {
        previewed = true;
        static_cast<QDialog*>(w)->reject();
    });
    button(list.get(), "Imprimer")->click();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// talvo-admin bill: the bill on its form as a PDF, and an unknown number refused in French.
TEST_F(BillTest, TheBillCommandWritesTheFormAndRefusesAnUnknownBill)
{
    // The command must be registered before runDocument can find bill.
    bills::registerBillCommand();
    QTemporaryDir dir;
    auto run = [&](const QStringList& args, QString* err) {
        // Runs the bill document command with the given arguments, keeps standard error and
        // returns the exit status.
        const ProgramRun r = runDocument(QStringLiteral("bill"), args);
        *err = r.err;
        return r.status;
    };
    const QString path = dir.filePath("effet1.pdf");
    QString err;
    // The arguments are the database path, the bill number, and --out with the PDF path.
    ASSERT_EQ(run({base.path(), "1", "--out", path}, &err), 0) << err.toStdString();
    const QString text = pdfPages(path).join(' ');
    for (const char* expected : {"1 234.500", "31/01/2027", "SOCIETE EL AMEN", "Mille Deux Cent Trente Quatre"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    err.clear();
    const QString none = dir.filePath("effet99.pdf");
    EXPECT_EQ(run({base.path(), "99", "--out", none}, &err), 1);
    EXPECT_TRUE(err.contains("effet inconnu : 99")) << err.toStdString();
    // The missing file shows that the refusal comes before anything is written.
    EXPECT_FALSE(QFile::exists(none));
}
