// A new company's database: its one administrator logs in, holds every right and is asked, by
// keys, to choose another password than the one given when the database was made.
#include "create_database.h"
#include "db/statement.h"
#include "frm_main.h"
#include "frm_mot_passe_user.h"
#include "frm_nouveau_mot_passe.h"
#include "handover.h"
#include "rights.h"
#include "screen_driver.h"
#include "user_rules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// One database made as "talvo-admin create" makes it without the demonstration, for all the
// tests of this file; each test works on a copy.
QString newCompanyTemplate()
{
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        file = dir.filePath(QStringLiteral("nouvelle.fdb"));
        CreateOptions options;
        options.schemaDir = defaultSchemaDir();
        options.forcedWrites = false;
        FirstAdministrator admin;
        admin.rights = authorisationMenu();
        options.administrator = admin;
        createDatabase(file, options);
    }
    return file;
}

struct FirstLoginTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("talvoservice.GDB"));
    CapturedErrors errors;
    std::unique_ptr<TDataservice> module;
    std::unique_ptr<TFRMMAIN> window;

    void SetUp() override
    {
        registerStandIns();
        ASSERT_TRUE(QFile::copy(newCompanyTemplate(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        module = std::make_unique<TDataservice>(path, nullptr);
    }
    void TearDown() override
    {
        cancelPendingModals();
        window.reset();
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    }

    // Logs in with the keys of a user; `asked` then answers the new-password dialog, which must come.
    void logIn(const QString& name, const QString& password, std::function<void(TFrmNouveauMotPasse*)> asked)
    {
        auto seen = std::make_shared<bool>(false);
        onModal<TFrmMotPasseUser>([=](TFrmMotPasseUser* login) {
            QTest::keyClicks(login->cbUtilisateur, name);
            QTest::keyClick(login->cbUtilisateur, Qt::Key_Return);
            QTest::keyClicks(login->edMotPasse, password);
            onModal<TFrmNouveauMotPasse>([=](TFrmNouveauMotPasse* change) {
                *seen = true;
                asked(change);
            });
            // Enter in the password logs in.
            QTest::keyClick(login->edMotPasse, Qt::Key_Return);
        });
        window = std::make_unique<TFRMMAIN>();
        window->resize(1200, 800);
        window->show();
        EXPECT_TRUE(*seen) << "no request to change the password";
    }

    QVariant scalar(const QString& sql)
    {
        db::Statement st(module->connection(), sql);
        st.open();
        const QVariant v = st.next() ? st.value(0) : QVariant();
        st.closeCursor();
        return v;
    }
};

} // namespace

TEST_F(FirstLoginTest, TheAdministratorLogsInWithEveryRightAndChoosesANewPassword)
{
    QStringList refusals;
    logIn("admin", "admin", [&](TFrmNouveauMotPasse* change) {
        // The dialog opens on the first box (a busy machine may take a moment to activate it).
        EXPECT_TRUE(QTest::qWaitFor([&] { return change->edNouveau->hasFocus(); }, 5000));
        // Typed twice differently, then the same as before: refused each time with a French reason.
        const struct {
            const char* first;
            const char* again;
        } tries[] = {{"SECRET1", "SECRET2"}, {"Admin", "Admin"}, {"SECRET1", "SECRET1"}};
        bool first = true;
        for (const auto& t : tries) {
            change->edNouveau->clear();
            change->edConfirmation->clear();
            QTest::keyClicks(change->edNouveau, t.first);
            QTest::keyClick(change->edNouveau, Qt::Key_Return);
            if (first) { // the window is active only until the first refusal's message
                EXPECT_TRUE(QTest::qWaitFor([&] { return change->edConfirmation->hasFocus(); }, 2000));
            }
            first = false;
            QTest::keyClicks(change->edConfirmation, t.again);
            if (QString::fromLatin1(t.first) != "SECRET1" || QString::fromLatin1(t.again) != "SECRET1") {
                QString message;
                answerNextMessage(&message);
                QTest::keyClick(change->edConfirmation, Qt::Key_Return);
                refusals << message;
                EXPECT_TRUE(change->isVisible());
            } else {
                QTest::keyClick(change->edConfirmation, Qt::Key_Return);
            }
        }
    });
    EXPECT_EQ(refusals, (QStringList{"Les deux mots de passe tapés ne sont pas les mêmes.",
                                     "Le nouveau mot de passe doit être différent de l'actuel."}));
    ASSERT_TRUE(handOver().loginAccepted);
    EXPECT_EQ(handOver().currentUser, "AD");
    EXPECT_EQ(scalar("select motpasse from utilisateur where matricule = 'AD'").toString(), "SECRET1");
    EXPECT_TRUE(scalar("select motpasseachanger from utilisateur where matricule = 'AD'").isNull());

    // Every right, so every entry that a right governs is open.
    QStringList all;
    for (const RightScope& scope : rightScopes()) {
        all << QString::fromUtf8(scope.right);
        for (const char* entry : scope.entries)
            EXPECT_TRUE(window->button(QString::fromUtf8(entry))->isEnabled()) << entry;
    }
    QStringList held = window->heldRights();
    held.sort();
    all.sort();
    EXPECT_EQ(held, all);
}

TEST_F(FirstLoginTest, PlusTardKeepsThePasswordAndAsksAgainAtTheNextLogin)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        logIn("ADMIN", "ADMIN", [](TFrmNouveauMotPasse* change) {
            QTest::keyClicks(change->edNouveau, "AUTRE");
            QTest::mouseClick(change->BtnPlusTard, Qt::LeftButton);
        });
        EXPECT_TRUE(handOver().loginAccepted);
        EXPECT_EQ(scalar("select motpasse from utilisateur where matricule = 'AD'").toString(), "ADMIN");
        window.reset();
        handOver().loginAccepted = false;
    }
}
