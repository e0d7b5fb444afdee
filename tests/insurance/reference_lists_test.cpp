// The four code lists of the insurance agency, opened from the ribbon, filtered as typed, and a
// row added through each edit screen by keys.
#include "active_modal.h"
#include "data_grid.h"
#include "insurance_module.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "select_screen.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

struct ReferenceListsTest : ScreenTest {
    static QStringList keys(const db::Dataset& rows, const char* field)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, rows.field(field).index()).toString();
        return out;
    }
    // A screen that did not close when it should fails the test instead of waiting for ever.
    void closeIfStillOpen(QWidget* w)
    {
        if (!w->isVisible())
            return;
        ADD_FAILURE() << "still open: " << errors.messages.join('\n').toStdString();
        static_cast<QDialog*>(w)->reject();
    }
    static void trigger(SelectScreen* list, const char* entry)
    {
        for (QAction* a : list->grid()->actions())
            if (a->text() == QString::fromUtf8(entry))
                return a->trigger();
        ADD_FAILURE() << "no entry " << entry;
    }
};

} // namespace

TEST_F(ReferenceListsTest, EachListFiltersByItsKeyAndItsEditScreenAddsARowInCapitals)
{
    struct Case {
        const char* entry;
        const char* className;
        const char* caption;
        const char* table;
        const char* key;
        const char* editCaption;
        QStringList typed;  // into the edit screen's fields, Enter after each
        const char* stored; // the new row as the database keeps it
    };
    const Case cases[] = {
        {"Familles Polices d'Assurance", "TfrmfamillecontratSelect", "Familles des Contrats", "famillecontrat", "CODE",
         "Famille de Contrat", {"sante", "maladie et soins"}, "SANTE|MALADIE ET SOINS"},
        {"Types des Contrats d'Assurance", "TfrmtypecontratSelect", "Types de Contrats", "typecontrat", "TYPECONTRAT",
         "Type de Contrat", {"temporaire"}, "TEMPORAIRE"},
        {"Branches", "TfrmbrancheSelect", "Branches", "branche", "BRANCHE", "Branche", {"transport"}, "TRANSPORT"},
        {"Risques", "TfrmrisqueSelect", "Risques", "risque", "RISQUE", "Risque", {"vol", "auto"}, "VOL|AUTO"},
    };
    for (const Case& c : cases)
        for (const char* key : {"AUTO", "AUTRES", "VIE"})
            base.exec(QStringLiteral("insert into %1 (%2) values ('%3')").arg(c.table, c.key, key));
    registerInsuranceScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        showActive(&main.window()); // as the window system gives it back after the previous list
        auto* list = main.openScreen<SelectScreen>(c.entry);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->objectName(), c.className);
        EXPECT_EQ(list->windowTitle(), c.caption);
        db::Dataset& rows = list->dataset();
        EXPECT_EQ(keys(rows, c.key), QStringList({"AUTO", "AUTRES", "VIE"}));

        ASSERT_TRUE(QTest::qWaitFor([&] { return list->searchBox()->hasFocus(); }, 1000));
        type("au");
        EXPECT_EQ(list->searchBox()->text(), "AU");
        EXPECT_EQ(keys(rows, c.key), QStringList({"AUTO", "AUTRES"}));
        type("x'");
        EXPECT_TRUE(rows.isEmpty());
        EXPECT_TRUE(list->searchBox()->hasFocus()) << "nothing found: the cursor stays in the filter";
        typeInto(list->searchBox(), "");

        onNextActiveModal([&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), c.editCaption);
            for (const QString& text : c.typed) {
                if (text != c.typed.first())
                    key(Qt::Key_Return);
                type(text);
            }
            key(Qt::Key_F10);
            closeIfStillOpen(w);
        });
        trigger(list, "Ajouter");
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
        const QString where = QStringLiteral(" from %1 where %2 = '%3'").arg(c.table, c.key, c.typed.first().toUpper());
        const QString stored = c.typed.size() == 1 ? scalar("select " + QString::fromLatin1(c.key) + where).toString()
                                                   : scalar("select " + QString::fromLatin1(c.key) + " || '|' || "
                                                            + (QString::fromLatin1(c.table) == "risque" ? "famille" : "libelle")
                                                            + where)
                                                         .toString();
        EXPECT_EQ(stored, c.stored);
        QTest::mouseClick(list->findChild<QPushButton*>("Quitter"), Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(main.frames().isEmpty());
    }
}

// A risk's family is offered from the families' codes, and a code not (yet) among them is kept
// as typed.
TEST_F(ReferenceListsTest, ARisksFamilyOffersTheFamilyCodesAndAcceptsAnotherText)
{
    base.exec("insert into famillecontrat (code, libelle) values ('IARD', 'INCENDIE ET RISQUES DIVERS')");
    base.exec("insert into famillecontrat (code, libelle) values ('AUTO', 'AUTOMOBILE')");
    base.exec("insert into risque (risque, famille) values ('INCENDIE', 'IARD')");
    registerInsuranceScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<SelectScreen>("Risques");
    ASSERT_NE(list, nullptr);
    onNextActiveModal([&](QWidget* w) {
        auto* family = w->findChild<QComboBox*>("FAMILLE");
        ASSERT_NE(family, nullptr);
        QStringList offered;
        for (int i = 0; i < family->count(); ++i)
            offered << family->itemText(i);
        EXPECT_EQ(offered, QStringList({"AUTO", "IARD"}));
        EXPECT_EQ(family->currentText(), "IARD");
        family->setFocus(Qt::MouseFocusReason);
        family->lineEdit()->selectAll();
        type("nouv-fam-longue");
        EXPECT_EQ(family->currentText(), "NOUV-FAM-L") << "capitals, within the column";
        key(Qt::Key_F10);
        closeIfStillOpen(w);
    });
    list->grid()->setFocus();
    key(Qt::Key_Return); // a list of the main window: choosing a row edits it
    EXPECT_EQ(scalar("select famille from risque where risque = 'INCENDIE'").toString(), "NOUV-FAM-L");
}
