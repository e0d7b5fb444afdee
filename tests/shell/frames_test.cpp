// Every screen that opens in the main window's frame takes its frame away when it closes, however
// it is closed: no empty frame stays behind for the next/previous buttons to cycle through.
#include "areas.h"
#include "main_window_session.h"
#include "frm_main.h"
#include "frm_mot_passe_user.h"
#include "handover.h"
#include "ribbon.h"
#include "screen_driver.h"
#include "screen_registry.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct FramesTest : MainWindowSession {
    // The areas are registered before logging in, so the ribbon can open their screens.
    void SetUp() override
    {
        registerAreas();
        logIn();
    }

    static QPushButton* buttonOf(QWidget* screen, const QString& text)
    {
        // Only visible buttons count, and the first one with exactly this text wins. nullptr when
        // there is none.
        for (QPushButton* b : screen->findChildren<QPushButton*>())
            if (b->text() == text && b->isVisible())
                return b;
        return nullptr;
    }
};

} // namespace

TEST_F(FramesTest, EveryRegisteredScreenOfTheRibbonLeavesNoFrameWhenClosed)
{
    int opened = 0;
    for (const RibbonEntry& entry : ribbonEntries()) {
        const QString caption = QString::fromUtf8(entry.caption);
        const QString screen = screenFor(entry, QString());
        // Only one-of-a-kind entries with a registered screen and a shown button are opened.
        if (entry.opening != Opening::OneOfAKind || !isScreenRegistered(screen) || window->button(caption)->isHidden())
            continue;
        QWidget* w = open(caption);
        ASSERT_NE(w, nullptr) << caption.toStdString();
        // Exactly one frame, since the previous screen's frame was taken away.
        ASSERT_EQ(frames().size(), 1) << caption.toStdString();
        QPushButton* close = nullptr;
        // Tried in order; the first button found wins. This caption shadows the entry's caption.
        for (const char* caption : {"Fermer", "fermer", "Quitter"}) // "Quitter" on the bills list
            if (!close)
                close = buttonOf(w, QString::fromLatin1(caption));
        ASSERT_NE(close, nullptr) << caption.toStdString();
        QTest::mouseClick(close, Qt::LeftButton);
        // frames() handles deferred deletions before listing, so a closed frame no longer counts.
        EXPECT_TRUE(frames().isEmpty()) << caption.toStdString();
        ++opened;
    }
    EXPECT_GE(opened, 4); // clients, company settings, currencies, users at least
}

TEST_F(FramesTest, EachWayOfClosingTakesTheFrameAway)
{
    struct Case {
        const char* entry;
        const char* how;
        std::function<void(QWidget*)> close;
    };
    const std::vector<Case> cases = {
        {"Paramètres Société", "OK", [](QWidget* w) { QTest::mouseClick(buttonOf(w, "OK"), Qt::LeftButton); }},
        {"Paramètres Société", "Annuler", [](QWidget* w) { QTest::mouseClick(buttonOf(w, "Annuler"), Qt::LeftButton); }},
        {"Paramètres Société", "F10",
         [](QWidget* w) { QTest::keyClick(w->findChildren<QLineEdit*>().first(), Qt::Key_F10); }},
        {"Devises", "Fermer", [](QWidget* w) { QTest::mouseClick(buttonOf(w, "Fermer"), Qt::LeftButton); }},
        {"Clients", "menu Fermer",
         [](QWidget* w) {
             for (QAction* a : w->actions())
                 if (a->text() == "Fermer")
                     a->trigger();
         }},
        {"Clients", "the frame's close box", [](QWidget* w) { w->parentWidget()->close(); }},
    };
    for (const Case& c : cases) {
        QWidget* w = open(QString::fromUtf8(c.entry));
        ASSERT_NE(w, nullptr) << c.entry;
        // Each case opens its screen again, since the case before it closed it.
        c.close(w);
        EXPECT_TRUE(frames().isEmpty()) << c.entry << " closed by " << c.how;
    }
}

TEST_F(FramesTest, MinimisedScreensKeepTheirFramesAndTheButtonsCycleThroughOpenScreensOnly)
{
    open("Clients");
    QWidget* devises = open("Devises");
    open("Paramètres Société");
    // The last screen opened, the company settings, is minimised.
    window->mdiArea()->activeSubWindow()->showMinimized();
    ASSERT_EQ(frames().size(), 3) << "minimising is not closing";

    QTest::mouseClick(buttonOf(devises, "Fermer"), Qt::LeftButton);
    ASSERT_EQ(frames().size(), 2);
    QStringList seen;
    // Four presses cycle twice through the two open frames. The closed currencies screen never
    // comes up.
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(window->BtnSuivant, Qt::LeftButton);
        seen << window->mdiArea()->activeSubWindow()->widget()->objectName();
    }
    EXPECT_EQ(seen.count("TFrmMonnaie"), 0);
    EXPECT_EQ(seen.count("TFrmClient"), 2);
    EXPECT_EQ(seen.count("Tfrmsociete"), 2);
}
