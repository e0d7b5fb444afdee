// The services catalogue: managing it, picking from it, searching it.
#include "data_grid.h"
#include "screen_fixture.h"
#include "service_rules.h"
#include "service_screens.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct ServicesTest : ScreenTest {
    db::Dataset* article = nullptr; // the screen's own

    TFrmserviceSelect* open(CallingMode mode)
    {
        // Assigning a new screen destroys any previous one, so article is reset to the new
        // screen's dataset right after.
        screen = std::make_unique<TFrmserviceSelect>(mode);
        // The helpers below read rows through this pointer, so they see whatever the screen's
        // dataset currently holds, including its search filtering.
        article = &screen->dataset();
        return screen.get();
    }
    std::unique_ptr<TFrmserviceSelect> screen;

    // Aims at the centre of the row's first cell; a plain click comes before the double click, as
    // a real mouse sends a press before it.
    static void doubleClick(DataGrid* grid, int row)
    {
        const QPoint cell = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    }
    // Clicks 5 pixels inside the column's header section; the tests use this to change which
    // column the search box filters on, and the search label follows.
    static void clickTitle(DataGrid* grid, int column)
    {
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    // Linear scan of the dataset by the ARTICLE field; returns -1 when the code is not loaded.
    int rowOf(const QString& code)
    {
        for (int r = 0; r < article->rowCount(); ++r)
            if (article->value(r, article->field("ARTICLE").index()).toString() == code)
                return r;
        return -1;
    }
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < article->rowCount(); ++r)
            out << article->value(r, article->field("ARTICLE").index()).toString();
        return out;
    }
};

} // namespace

// The cases show a cut toward zero rather than rounding: 2.9999 gives 2.999, 0.0005 gives 0 and
// -1.2349 gives -1.234; 1.005 and 4.35 have no exact binary form, so they must survive the cut
// unchanged.
TEST(ServicePrice, IsCutToThousandthsNotRounded)
{
    const std::pair<double, double> cases[] = {
        {12.3456, 12.345}, {1.005, 1.005}, {2.9999, 2.999}, {0.0005, 0}, {100, 100}, {0, 0}, {-1.2349, -1.234}, {4.35, 4.35},
    };
    for (auto [price, expected] : cases)
        EXPECT_DOUBLE_EQ(truncateToThousandths(price), expected) << price;
}

TEST_F(ServicesTest, ManagementModeEditsTheChosenRow)
{
    TFrmserviceSelect& screen = *open(CallingMode::Manage);
    // Runs once the catalogue is shown modally by pick(); the nested callback handles the edit
    // screen that the double click opens.
    onNextModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Services à Rendre aux Clients"));
        EXPECT_TRUE(screen.searchBox()->hasFocus());
        const int row = rowOf("BILAN");
        onNextModal([](QWidget* edit) {
            EXPECT_EQ(edit->windowTitle(), "Service");
            EXPECT_EQ(edit->findChild<QLineEdit*>("ARTICLE")->text(), "BILAN");
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "ARTICLE");
            // Return moves focus from the code to the name, End goes past its text and the typed
            // words are appended; the stored name comes out in upper case.
            key(Qt::Key_Return);
            key(Qt::Key_End);
            type(" annuels");
            edit->findChildren<QPushButton*>().first()->click(); // "Valider"
        });
        doubleClick(screen.grid(), row);
        EXPECT_TRUE(w->isVisible()) << "in management mode the catalogue stays open";
        w->findChild<QPushButton*>("Quitter")->click();
    });
    // In management mode, leaving with Quitter yields no picked row.
    EXPECT_FALSE(screen.pick());
    EXPECT_EQ(scalar("select libelle from article where article = 'BILAN'").toString(),
              QStringLiteral("ETABLISSEMENT DES ÉTATS FINANCIERS ANNUELS")) << "the short name is kept in upper case";
}

TEST_F(ServicesTest, PickingModeReturnsTheServiceWithItsPriceCut)
{
    // The price has four decimals so that the picked price shows the cut to 12.345.
    base.exec("insert into article (article, libelle, prix, tva, retenue) values ('AAA-PRECIS', 'PRIX PRECIS', 12.3456, 19, 1.5)");
    TFrmserviceSelect& screen = *open(CallingMode::Pick);
    onNextModal([&](QWidget*) { doubleClick(screen.grid(), rowOf("AAA-PRECIS")); });
    const std::optional<PickedRow> picked = screen.pick();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->code, "AAA-PRECIS");
    const PickedService s = pickedService(screen.dataset());
    EXPECT_EQ(s.article, "AAA-PRECIS");
    EXPECT_EQ(s.designation, "PRIX PRECIS") << "no long designation: the short name";
    EXPECT_DOUBLE_EQ(s.prix, 12.345);
    EXPECT_DOUBLE_EQ(s.tva, 19);
    EXPECT_DOUBLE_EQ(s.retenue, 1.5);

    // A second screen, opened without open(), tests leaving without a choice: from the search box
    // Down enters the grid, and going up past the first row returns to the box.
    TFrmserviceSelect cancelled(CallingMode::Pick);
    onNextModal([&](QWidget*) {
        key(Qt::Key_Down);
        EXPECT_TRUE(cancelled.grid()->hasFocus());
        key(Qt::Key_Down);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        EXPECT_TRUE(cancelled.searchBox()->hasFocus());
        key(Qt::Key_Escape);
    });
    EXPECT_FALSE(cancelled.pick()) << "leaving without a choice returns nothing";
}

TEST_F(ServicesTest, ANewServiceGetsZerosAndAnEmptyCodeIsRefused)
{
    TFrmserviceSelect& screen = *open(CallingMode::Manage);
    onNextModal([&](QWidget* w) {
        onNextModal([](QWidget* edit) {
            // Return leaves the code empty and moves to the name, so the first Valider must be
            // refused and the edit screen must stay open.
            key(Qt::Key_Return);
            type("sans code");
            edit->findChildren<QPushButton*>().first()->click();
            EXPECT_TRUE(edit->isVisible()) << "the code is required";
            auto* code = edit->findChild<QLineEdit*>("ARTICLE");
            code->setFocus();
            type("audit-si");
            edit->findChildren<QPushButton*>().first()->click();
        });
        w->findChild<QPushButton*>("Ajouter")->click();
        w->findChild<QPushButton*>("Quitter")->click();
    });
    screen.exec();
    // Only one message is expected: the refusal of the empty code.
    ASSERT_EQ(errors.messages.size(), 1);
    // Compares against the database's own text for three zero doubles, with spaces removed, so the
    // test does not depend on how zero is formatted.
    EXPECT_EQ(scalar("select prix || '/' || tva || '/' || retenue from article where article = 'AUDIT-SI'").toString().remove(' '),
              scalar("select cast(0 as double precision) || '/' || cast(0 as double precision) || '/' || "
                     "cast(0 as double precision) from rdb$database").toString().remove(' '));
    EXPECT_EQ(scalar("select libelle from article where article = 'AUDIT-SI'").toString(), "SANS CODE");
}

TEST_F(ServicesTest, SearchingByPriceReadsThePriceAsText)
{
    // Three prices whose text starts differently: 12.3456 and 120 start with 12, while 1.2 does
    // not.
    base.exec("insert into article (article, libelle, prix) values ('P1', 'UN', 12.3456)");
    base.exec("insert into article (article, libelle, prix) values ('P2', 'DEUX', 120)");
    base.exec("insert into article (article, libelle, prix) values ('P3', 'TROIS', 1.2)");
    TFrmserviceSelect& screen = *open(CallingMode::Manage);
    showActive(&screen);
    EXPECT_EQ(screen.searchLabel()->text(), "Code Service");
    // With no title clicked yet, the box searches the code column.
    type("P"); // before any title click the code is searched
    EXPECT_TRUE(codes().contains("P1") && codes().contains("P2") && codes().contains("P3"));
    for (const QString& code : codes())
        EXPECT_TRUE(code.startsWith('P')) << code.toStdString();
    clickTitle(screen.grid(), 2);
    EXPECT_EQ(screen.searchLabel()->text(), "Prix Un");
    screen.searchBox()->clear();
    screen.searchBox()->setFocus();
    type("12");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // A text prefix of 12 keeps P2 and P1 and drops P3 (1.2), with no error raised while typing.
    EXPECT_EQ(codes(), QStringList({"P2", "P1"}));

    clickTitle(screen.grid(), 3); // "%TVA": typing has no effect
    const QString sql = article->sql();
    type("5");
    // Typing on this column must leave the dataset's query unchanged.
    EXPECT_EQ(article->sql(), sql);
    screen.reject();
}

TEST_F(ServicesTest, SearchingIgnoresCaseAndStillStartsWith)
{
    TFrmserviceSelect& screen = *open(CallingMode::Manage);
    showActive(&screen);
    clickTitle(screen.grid(), 1);
    ASSERT_EQ(screen.searchLabel()->text(), QStringLiteral("Désignation Service"));
    screen.searchBox()->setFocus();
    type("ma");
    // The box turns typed letters into capitals, yet the match still ignores the case of the
    // stored name.
    EXPECT_EQ(screen.searchBox()->text(), "MA") << "the box still types in capitals";
    EXPECT_EQ(codes(), QStringList{"MAINT-INFO"}) << "found whatever the case of the stored text";
    type("i");
    EXPECT_EQ(codes(), QStringList{"MAINT-INFO"});
    screen.searchBox()->clear();
    // The search matches only from the start of the name, so a word from its middle finds nothing.
    type("informatique"); // inside the name, not at its start
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    screen.reject();
}

// A code the catalogue already holds, or one of blanks only, is refused in French; while the
// message shows, the catalogue lists its stored rows alone, and the edit screen stays open.
TEST_F(ServicesTest, ADuplicateOrBlankCodeIsRefusedInFrenchAndTheCatalogueKeepsItsRows)
{
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"audit-int", "Ce code existe déjà."},
        {"   ", "Le champ « Code Service » doit être renseigné."},
    };
    TFrmserviceSelect& screen = *open(CallingMode::Manage);
    // Counts the grid rows that are not hidden, either all of them (null code) or only those whose
    // first column equals the code.
    const auto shownRows = [&](const QString& code) {
        int n = 0;
        for (int r = 0; r < screen.grid()->model()->rowCount(); ++r)
            if (!screen.grid()->isRowHidden(r)
                && (code.isNull() || screen.grid()->model()->index(r, 0).data().toString() == code))
                ++n;
        return n;
    };
    for (const auto& c : cases) {
        QStringList messages;
        // The initial values differ from any real count, so a sink that is never called fails the
        // checks below.
        int duplicatesShown = -1, rowsShown = -1, rowsBefore = -2;
        // The sink records each message and counts the rows shown at the very moment the message
        // appears; the previous sink is put back after each case.
        const ErrorSink before = setErrorSink([&](const QString& m) {
            messages << m;
            duplicatesShown = shownRows(QStringLiteral("AUDIT-INT"));
            rowsShown = shownRows(QString());
        });
        bool stayedOpen = false;
        onNextModal([&](QWidget* w) {
            rowsBefore = shownRows(QString());
            onNextModal([&](QWidget* edit) {
                type(QString::fromUtf8(c.code));
                // F10 submits the edit screen, which must raise the French refusal and leave the
                // screen open with focus back on the code field.
                key(Qt::Key_F10);
                stayedOpen = edit->isVisible();
                EXPECT_EQ(QApplication::focusWidget(), edit->findChild<QLineEdit*>("ARTICLE")) << c.code;
                key(Qt::Key_Escape);
            });
            w->findChild<QPushButton*>("Ajouter")->click();
            // After the edit screen closes, the grid must show as many rows as before Ajouter, so
            // the refused row is gone.
            EXPECT_EQ(shownRows(QString()), rowsBefore) << c.code << ": the refused row is gone";
            w->findChild<QPushButton*>("Quitter")->click();
        });
        screen.exec();
        setErrorSink(before);
        EXPECT_TRUE(stayedOpen) << c.code;
        ASSERT_EQ(messages.size(), 1) << c.code;
        EXPECT_EQ(messages[0], QString::fromUtf8(c.message));
        EXPECT_EQ(duplicatesShown, 1) << c.code << ": the stored code alone while the message shows";
        EXPECT_EQ(rowsShown, rowsBefore) << c.code;
    }
    // Only the catalogue's existing AUDIT-INT row matches, so neither refused code was stored.
    EXPECT_EQ(scalar("select count(*) from article where trim(article) = '' or upper(article) = 'AUDIT-INT'").toInt(), 1);
}
