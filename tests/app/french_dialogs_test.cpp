// Qt's own dialogs and buttons speak French, whatever the workstation's language.
#include "application.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(FrenchDialogs, TheTranslatorTheApplicationInstallsMakesStandardButtonsFrench)
{
    // A null translator fails the test at once, reported as Qt's French translations not being
    // installed.
    QTranslator* translator = installQtFrenchTranslations();
    ASSERT_NE(translator, nullptr) << "Qt's French translations are not installed";
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().contains(translator));

    QMessageBox question(QMessageBox::Question, "Confirmation", "Voulez-vous supprimer la ligne en cours ?",
                         QMessageBox::Yes | QMessageBox::No);
    // Mnemonic ampersands are removed so the check holds whether or not the translation marks an
    // accelerator.
    EXPECT_EQ(question.button(QMessageBox::Yes)->text().remove('&'), "Oui");
    EXPECT_EQ(question.button(QMessageBox::No)->text().remove('&'), "Non");
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), "Annuler");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().remove('&'), "Enregistrer");

    // The translator is removed and deleted so that later tests in the same process run without
    // it.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
