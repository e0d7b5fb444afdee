// A workstation whose settings name no database: every failure is told, nothing crashes, nothing
// opens, and the window stays usable so that the user can quit and correct the settings.
#include "frm_main.h"
#include "frm_mot_passe_user.h"
#include "handover.h"
#include "screen_driver.h"

#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(NoDatabase, TheWindowOpensReportsTheErrorsAndOpensNothing)
{
    registerStandIns();
    QTemporaryDir dir;
    CapturedErrors errors;
    TDataservice module(dir.filePath("absent/talvoservice.GDB"), nullptr);
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages[0].contains("absent/talvoservice.GDB")) << errors.messages[0].toStdString();

    QString refusal;
    onModal<TFrmMotPasseUser>([&refusal](TFrmMotPasseUser* dialog) {
        QTest::keyClicks(dialog->cbUtilisateur, "ADMIN");
        answerNextMessage(&refusal);
        QTest::mouseClick(dialog->BtnValider, Qt::LeftButton);
    });
    TFRMMAIN window;
    window.resize(1000, 700);
    window.show();
    QTest::qWait(50);
    cancelPendingModals();

    EXPECT_EQ(refusal, "Mot de Passe Invalide");
    EXPECT_FALSE(handOver().loginAccepted);
    EXPECT_EQ(window.windowTitle(), "Facturation & Suivi Clients");
    EXPECT_GE(errors.messages.size(), 2);
    for (const QString& m : errors.messages.mid(1))
        EXPECT_TRUE(m.contains("n'est pas ouverte") || m.contains("est fermé")) << m.toStdString();
    QTest::mouseClick(window.button("Clients"), Qt::LeftButton);
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
}
