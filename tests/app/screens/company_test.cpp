// Company settings with the letterhead pictures, and the currencies.
#include "company_screen.h"
#include "currency_screens.h"
#include "data_grid.h"
#include "field_binder.h"
#include "list_screen.h"
#include "metafile_samples.h"
#include "picture_box.h"
#include "picture_loader.h"
#include "screen_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Fixture over ScreenTest: openCompany makes a parentless company screen of 1000 by 700 and shows
// it active; click presses the first push button whose text is exactly the caption, and records a
// test failure when none matches.
struct CompanyTest : ScreenTest {
    Tfrmsociete* openCompany()
    {
        auto* screen = new Tfrmsociete;
        screen->resize(1000, 700);
        showActive(screen);
        return screen;
    }
    static void click(QWidget* screen, const QString& caption)
    {
        for (auto* b : screen->findChildren<QPushButton*>())
            if (b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
};

} // namespace

TEST_F(CompanyTest, AnEmptyTableGivesAFreshRowThatOkCreates)
{
    // The row is deleted in the database and the shared Isociete dataset reopened, so the screen
    // opens on an empty table and must start a fresh row.
    base.exec("delete from societe");
    ds("Isociete").reopen();
    QPointer<Tfrmsociete> screen = openCompany();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Paramètre de la société"));
    // Focus starts on SIGLE; Return moves forward to SOCIETE and Up goes back again.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "SIGLE");
    type("ma societe");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "SOCIETE");
    type("ma societe sarl");
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "SIGLE");
    // F10 validates; qWait(0) lets the deferred deletion of the screen run before the QPointer is
    // checked.
    key(Qt::Key_F10);
    QTest::qWait(0);
    EXPECT_TRUE(screen.isNull()) << "validated, the screen is freed";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from societe").toInt(), 1);
    // Both values come back upper-cased from what was typed.
    EXPECT_EQ(scalar("select societe from societe").toString(), "MA SOCIETE SARL");
    EXPECT_EQ(ds("Isociete").field("SIGLE").asString(), "MA SOCIETE") << "the other screens see it at once";
}

TEST_F(CompanyTest, FlatRateFlagIsWrittenOnlyByATick)
{
    // With the flag null in the table, opening and pressing OK must not write a value.
    base.exec("update societe set forfaitaireouinon = null");
    Tfrmsociete* screen = openCompany();
    EXPECT_FALSE(screen->findChild<QCheckBox*>("FORFAITAIREOUINON")->isChecked());
    click(screen, "OK");
    EXPECT_TRUE(scalar("select forfaitaireouinon from societe").isNull()) << "never ticked: stays empty";

    screen = openCompany();
    auto* box = screen->findChild<QCheckBox*>("FORFAITAIREOUINON");
    // Clicked twice at x 4, where the check indicator lies: ticked then unticked, which writes "0"
    // rather than leaving the field null.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    click(screen, "OK");
    EXPECT_EQ(scalar("select forfaitaireouinon from societe").toString(), "0");
}

TEST_F(CompanyTest, ARefusedRowStaysInEditAndClosingWithoutOkDiscards)
{
    QPointer<Tfrmsociete> screen = openCompany();
    auto* sigle = screen->findChild<QLineEdit*>("SIGLE");
    // Emptying SIGLE makes the post refuse with one French message; the screen stays up and the
    // dataset stays in Edit.
    sigle->selectAll();
    key(Qt::Key_Delete);
    key(Qt::Key_F10);
    EXPECT_EQ(errors.messages, QStringList{"Le champ « Sigle » doit être renseigné."});
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(ds("Isociete").state(), db::Dataset::State::Edit);

    // Closing without OK cancels the edit: the stored sigle is still the fixture's and the dataset
    // returns to Browse.
    screen->close(); // the close box
    QTest::qWait(0);
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(scalar("select sigle from societe").toString(), "NOUR CONSEIL");
    EXPECT_EQ(ds("Isociete").state(), db::Dataset::State::Browse);
}

TEST_F(CompanyTest, PictureLoaderTakesPicturesOnlyAndTheCompanyScreenSavesThem)
{
    // Three files: a 40 by 20 bitmap, a text file and a metafile cut to its first 64 bytes; the
    // bitmap's bytes are kept to compare with what is stored.
    QTemporaryDir dir;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString bmp = dir.filePath("entete.bmp");
    ASSERT_TRUE(image.save(bmp));
    const QString txt = dir.filePath("notes.txt");
    QFile text(txt);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("pas une image");
    text.close();
    const QString plan = dir.filePath("plan.wmf");
    QFile broken(plan);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(sampleWmf().left(64));
    broken.close();
    QFile picture(bmp);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray bytes = picture.readAll();

    Tfrmsociete* screen = openCompany();
    // The loader is modal, so its handler is registered before the click that opens it; the click
    // returns once OK closes it.
    onNextModal([&](QWidget* w) {
        auto* loader = qobject_cast<TFrmimportimage*>(w);
        ASSERT_NE(loader, nullptr);
        loader->setFolder(dir.path());
        const QString caption = loader->windowTitle();
        // A text file is refused silently, the caption left as it was; the cut metafile is refused
        // with one message; the bitmap is accepted and captioned with its size.
        EXPECT_FALSE(loader->chooseFile(txt));
        EXPECT_EQ(loader->windowTitle(), caption) << "another kind of file is ignored";
        EXPECT_FALSE(loader->chooseFile(plan));
        ASSERT_EQ(errors.messages.size(), 1) << "a broken metafile is explained";
        EXPECT_EQ(errors.messages.last(), "Le fichier plan.wmf n'est pas un métafichier WMF ou EMF valide.");
        EXPECT_TRUE(loader->chooseFile(bmp));
        EXPECT_EQ(loader->windowTitle(), "entete.bmp (40 x 20)");
        click(loader, "OK");
    });
    QTest::mouseClick(screen->entete(), Qt::LeftButton);
    EXPECT_TRUE(screen->entete()->hasPicture());
    click(screen, "OK");
    EXPECT_EQ(scalar("select entete from societe").toByteArray(), bytes) << "the file's bytes as they are";

    // The footer as stored before, to show that Annuler leaves it unchanged.
    const QByteArray storedFoot = scalar("select pieds from societe").toByteArray();
    screen = openCompany();
    // First opening: the text file is refused and OK closes the loader; the second opening loads
    // the bitmap into the footer.
    onNextModal([&](QWidget* w) {
        auto* loader = static_cast<TFrmimportimage*>(w);
        EXPECT_FALSE(loader->chooseFile(txt));
        click(loader, "OK");
    });
    QTest::mouseClick(screen->pieds(), Qt::LeftButton);
    onNextModal([&](QWidget* w) {
        auto* loader = static_cast<TFrmimportimage*>(w);
        EXPECT_TRUE(loader->chooseFile(bmp));
        click(loader, "OK");
    });
    QTest::mouseClick(screen->pieds(), Qt::LeftButton);
    EXPECT_TRUE(screen->pieds()->hasPicture());
    click(screen, "Annuler");
    EXPECT_EQ(scalar("select pieds from societe").toByteArray(), storedFoot) << "Annuler discards the new picture";
}

TEST_F(CompanyTest, MetafilesAreLoadedAndStoredAsTheyAre)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"entete.emf", sampleEmf()}, {"pieds.wmf", sampleWmf()}};
    // Each QFile is closed by its destructor at the end of the iteration, so the files are
    // complete before the loader reads them.
    for (const auto& f : files) {
        QFile file(dir.filePath(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
    }
    Tfrmsociete* screen = openCompany();
    for (PictureBox* box : {screen->entete(), screen->pieds()}) {
        // Metafiles are captioned with the name alone, with no pixel size, and still get a
        // preview.
        const QString name = box == screen->entete() ? "entete.emf" : "pieds.wmf";
        onNextModal([&](QWidget* w) {
            auto* loader = static_cast<TFrmimportimage*>(w);
            EXPECT_TRUE(loader->chooseFile(dir.filePath(name)));
            EXPECT_EQ(loader->windowTitle(), name);
            EXPECT_FALSE(loader->preview()->pixmap().isNull()) << "the metafile is previewed";
            click(loader, "OK");
        });
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->hasPicture()) << name.toStdString();
    }
    EXPECT_TRUE(errors.messages.isEmpty());
    click(screen, "OK");
    EXPECT_EQ(scalar("select entete from societe").toByteArray(), sampleEmf());
    EXPECT_EQ(scalar("select pieds from societe").toByteArray(), sampleWmf());
}

TEST_F(CompanyTest, CurrenciesAreAddedModalAndARefusedOneIsNotKept)
{
    // The list starts with three stored currencies.
    ListScreen* list = createCurrencyList();
    showActive(list);
    EXPECT_EQ(list->windowTitle(), "Monnaie");
    EXPECT_EQ(list->dataset().rowCount(), 3);

    onNextModal([](QWidget* edit) {
        EXPECT_TRUE(edit->isModal());
        EXPECT_EQ(edit->windowTitle(), "Monnaie");
        // Fields are filled in order with Return between them: code, main unit, sub-unit,
        // decimals, symbol, then rate; F10 posts. Lower case is stored upper case, and the rate
        // "4,125", with a decimal comma, is stored as 4.125.
        type("gbp");
        key(Qt::Key_Return);
        type("livres");
        key(Qt::Key_Return);
        type("pence");
        key(Qt::Key_Return);
        type("2");
        key(Qt::Key_Return);
        type("GBP");
        key(Qt::Key_Return);
        type("4,125");
        key(Qt::Key_F10);
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Ajouter"), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select principal || '/' || secondaire || '/' || nbdecimal from devise where devise = 'GBP'").toString(),
              "LIVRES/PENCE/2");
    EXPECT_DOUBLE_EQ(scalar("select cours from devise where devise = 'GBP'").toDouble(), 4.125);

    // Refused: no symbol, a symbol of blanks, a code already there; each told in French, the row
    // kept on screen until Escape.
    const struct {
        const char* code;
        const char* symbol;
        const char* message;
    } refusals[] = {
        {"chf", nullptr, "Le champ « Symbole » doit être renseigné."},
        {"chf", "   ", "Le champ « Symbole » doit être renseigné."},
        {"gbp", "£", "Ce code existe déjà."},
    };
    // The rows the list behind the message shows: the stored currencies alone.
    const auto shownRows = [&] {
        // Counts only the grid rows that are not hidden.
        int n = 0;
        for (int row = 0; row < list->grid()->model()->rowCount(); ++row)
            n += list->grid()->isRowHidden(row) ? 0 : 1;
        return n;
    };
    // The error sink is replaced for the loop so that each message also records how many rows the
    // list shows at that moment; the old sink is restored afterwards.
    int shownWithTheMessage = -1;
    const ErrorSink before = setErrorSink([&](const QString& m) {
        errors.messages << m;
        shownWithTheMessage = shownRows();
    });
    for (const auto& r : refusals) {
        errors.messages.clear();
        shownWithTheMessage = -1;
        onNextModal([&](QWidget* edit) {
            type(r.code);
            if (r.symbol) {
                // Four Returns move from the code past the main unit, sub-unit and decimals to the
                // symbol; without a symbol, F10 comes right after the code.
                for (int i = 0; i < 4; ++i)
                    key(Qt::Key_Return);
                type(QString::fromUtf8(r.symbol));
            }
            key(Qt::Key_F10);
            EXPECT_TRUE(edit->isVisible());
            // The refused row is still in the dialog after F10; Escape abandons it.
            key(Qt::Key_Escape);
        });
        QTest::mouseClick(list->findChild<QPushButton*>("Ajouter"), Qt::LeftButton);
        ASSERT_EQ(errors.messages.size(), 1) << r.code;
        EXPECT_EQ(errors.messages[0], QString::fromUtf8(r.message));
        // Four rows with each message: the three first currencies and GBP, not the refused one.
        EXPECT_EQ(shownWithTheMessage, 4) << r.code;
    }
    setErrorSink(before);
    EXPECT_EQ(scalar("select count(*) from devise").toInt(), 4);
    EXPECT_EQ(list->dataset().rowCount(), 4);

    // GBP is made current, the delete question is answered yes, and Supprimer removes it from the
    // table.
    ASSERT_TRUE(list->dataset().locate("DEVISE", "GBP"));
    answerNextQuestion(true);
    QTest::mouseClick(list->findChild<QPushButton*>("Supprimer"), Qt::LeftButton);
    EXPECT_EQ(scalar("select count(*) from devise where devise = 'GBP'").toInt(), 0);
    list->close();
    // Closing the list closes its iDEVISE dataset.
    EXPECT_FALSE(ds("iDEVISE").isOpen());
}

// The currency headings were cut ("om de la Monna"): every title and value shows whole.
TEST_F(CompanyTest, TheCurrencyListShowsItsHeadingsAndValuesWhole)
{
    ListScreen* list = createCurrencyList();
    // Taken out of any maximized or minimized state so that the 900 by 500 size applies.
    list->setWindowState(Qt::WindowNoState);
    list->resize(900, 500);
    showActive(list);
    DataGrid* grid = list->grid();
    QHeaderView* header = grid->horizontalHeader();
    ASSERT_GT(grid->model()->rowCount(), 0);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        // Each heading must fit its section width in the header's font.
        EXPECT_LE(header->fontMetrics().horizontalAdvance(title), header->sectionSize(c)) << title.toStdString();
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QString text = grid->model()->index(r, c).data().toString();
            // Each value must fit within its section with 4 pixels to spare.
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(text), header->sectionSize(c) - 4) << text.toStdString();
        }
    }
    list->close();
}

TEST_F(CompanyTest, ImprimerPreviewsTheListOfCurrencies)
{
    ListScreen* list = createCurrencyList();
    showActive(list);
    auto* print = list->findChild<QPushButton*>("Imprimer");
    ASSERT_NE(print, nullptr);
    QString shownTitle;
    // Queued before the click, this runs inside the preview's modal loop: it reads the title of
    // the active modal widget and closes it, which lets the click return.
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        shownTitle = preview->windowTitle();
        preview->close();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(shownTitle.contains("Liste Devises")) << shownTitle.toStdString();
    list->close();
}

TEST_F(CompanyTest, AfterARefusedPostTheFocusIsBackOnTheFieldAtFault)
{
    ListScreen* list = createCurrencyList();
    showActive(list);
    QString focusAfter;
    onNextModal([&](QWidget* edit) {
        // Code and name typed, then F10 with the symbol left empty: the post is refused and focus
        // goes to SYMBOLE, where the typed F lands and the second F10 saves.
        type("chf");
        key(Qt::Key_Return);
        type("francs");
        key(Qt::Key_F10); // no symbol
        focusAfter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        ASSERT_TRUE(edit->isVisible());
        type("F");
        key(Qt::Key_F10);
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Ajouter"), Qt::LeftButton);
    EXPECT_EQ(focusAfter, "SYMBOLE");
    EXPECT_EQ(errors.messages, QStringList{"Le champ « Symbole » doit être renseigné."});
    EXPECT_EQ(scalar("select symbole from devise where devise = 'CHF'").toString(), "F") << "typed where the focus went";
    list->close();
    errors.messages.clear();

    QPointer<Tfrmsociete> screen = openCompany();
    screen->findChild<QLineEdit*>("SIGLE")->selectAll();
    key(Qt::Key_Delete);
    // Two Returns carry the focus off SIGLE, so the check shows F10 bringing it back there.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget()->objectName(), "SIGLE");
    key(Qt::Key_F10);
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(errors.messages, QStringList{"Le champ « Sigle » doit être renseigné."});
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "SIGLE");
    type("NC");
    key(Qt::Key_F10);
    // Wait for the freed screen's deferred deletion.
    QTest::qWait(0);
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(scalar("select sigle from societe").toString(), "NC");
    errors.messages.clear();
}

TEST_F(CompanyTest, PictureLoaderOpensFromItsCaptionATypedFolderAndTheLastFolderUsed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("images"));
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    ASSERT_TRUE(image.save(dir.filePath("images/pied.png")));

    Tfrmsociete* screen = openCompany();
    onNextModal([&](QWidget* w) {
        auto* loader = qobject_cast<TFrmimportimage*>(w);
        ASSERT_NE(loader, nullptr);
        // The name box takes a folder path: Return opens it and the loader stays; a relative name
        // opens a subfolder, and a file name chooses that file without closing the loader.
        loader->nameBox()->setFocus();
        type(dir.path());
        key(Qt::Key_Return);
        EXPECT_TRUE(loader->isVisible()) << "Enter on a folder opens it, the loader stays";
        EXPECT_EQ(loader->folder(), dir.path());
        type("images");
        key(Qt::Key_Return);
        EXPECT_EQ(loader->folder(), dir.filePath("images"));
        type("pied.png");
        key(Qt::Key_Return);
        EXPECT_TRUE(loader->isVisible());
        EXPECT_EQ(loader->chosenFile(), dir.filePath("images/pied.png"));
        click(loader, "OK");
    });
    // The LblPieds caption opens the loader just as clicking the footer picture does.
    QTest::mouseClick(screen->findChild<QLabel*>("LblPieds"), Qt::LeftButton);
    EXPECT_TRUE(screen->pieds()->hasPicture()) << "the caption loads the picture as the picture does";

    QString reopened;
    // Reopened from the header caption, the loader reports its starting folder, and Escape closes
    // it without choosing.
    onNextModal([&](QWidget* w) {
        reopened = static_cast<TFrmimportimage*>(w)->folder();
        key(Qt::Key_Escape);
    });
    QTest::mouseClick(screen->findChild<QLabel*>("LblEntete"), Qt::LeftButton);
    EXPECT_EQ(reopened, dir.filePath("images")) << "the loader starts where the last picture came from";
    // Annuler discards the footer picture loaded above.
    click(screen, "Annuler");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
