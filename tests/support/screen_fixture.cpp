/*
 * Drives the application's screens from tests by sending keys to the focused widget and by finding
 * line edits and buttons by object name or caption. Modal dialogs need more care, because the code
 * under test blocks in their exec(). onNextModal records the modal widget already up, then polls
 * every 10 ms until a different visible modal window is active. It then hands that window to
 * runOnModal. runOnModal turns exceptions into test failures and closes the window after a
 * failure, so that the blocked exec() returns.
 */
#include "screen_fixture.h"

#include "frm_mot_passe_user.h"

#include "db/statement.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Reads the first column of the first row from the test database, or a null QVariant when the
// query yields no row; the cursor is closed before returning.
QVariant ScreenTest::scalar(const QString& sql)
{
    db::Statement st(base.connection(), sql);
    st.open();
    const QVariant v = st.next() ? st.value(0) : QVariant();
    st.closeCursor();
    return v;
}

void runOnModal(QWidget* modal, const std::function<void(QWidget*)>& act)
{
    // Closes the window when the test has failed, whatever way `act` ended, so that the exec()
    // under it returns.
    struct CloseAfterFailure {
        QPointer<QWidget> window;
        ~CloseAfterFailure()
        {
            // The QPointer is null if the window was deleted; a window already hidden, or a test
            // still without failure, is left alone because `act` has dealt with it.
            if (!window || !window->isVisible() || !::testing::Test::HasFailure())
                return;
            // A dialog is rejected so that its exec() returns; any other modal window is closed.
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
            else
                window->close();
        }
    } guard{modal};
    // Qt's event loop cannot carry an exception back to the test.
    try {
        act(modal);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exception in a modal window: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "unknown exception in a modal window";
    }
}

namespace {

// Each try hands over a new modal window once it is active, or on the last try even if it is not;
// otherwise it asks for activation and schedules the next try 10 ms later.
void poll(QWidget* before, std::function<void(QWidget*)> act, int triesLeft)
{
    QWidget* modal = QApplication::activeModalWidget();
    // Comparing with `before` keeps a modal window that was already open when onNextModal was
    // called from being taken for the new one.
    if (modal && modal != before && modal->isVisible()) {
        // Keys go where the focus is, which needs the window active.
        if (modal->isActiveWindow() || triesLeft == 0) {
            runOnModal(modal, act);
            return;
        }
        modal->activateWindow();
    }
    // Starting at 300, this makes 301 looks about 10 ms apart, roughly three seconds, before the
    // test is failed.
    if (triesLeft > 0)
        QTimer::singleShot(10, [=] { poll(before, act, triesLeft - 1); });
    else
        ADD_FAILURE() << "no modal window opened";
}

} // namespace

void onNextModal(std::function<void(QWidget*)> act)
{
    QWidget* before = QApplication::activeModalWidget();
    // A zero timer runs only once the event loop turns, that is after the caller has gone on into
    // the exec() that opens the window.
    QTimer::singleShot(0, [=] { poll(before, act, 300); });
}

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void key(int k, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    // A failed ASSERT here returns only from this function; the test goes on with its next step.
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, Qt::Key(k), modifiers);
}

// One key at a time to whatever has the focus then: the first key may open a cell editor.
void type(const QString& text)
{
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the focus";
        // A character with no Latin-1 form has toLatin1() equal to 0 and is sent as 'x'.
        QTest::keyClick(target, c.toLatin1() ? c.toLatin1() : 'x');
    }
}

void answerNextQuestion(bool yes)
{
    onNextModal([yes](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirmation"));
        EXPECT_EQ(box->text(), QStringLiteral("Voulez-vous supprimer la ligne en cours ?"));
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
}

void logInAsAdministratorWhenAsked()
{
    onNextModal([](QWidget* w) {
        auto* login = qobject_cast<TFrmMotPasseUser*>(w);
        ASSERT_NE(login, nullptr);
        QTest::keyClicks(login->cbUtilisateur, "ADMIN");
        QTest::keyClicks(login->edMotPasse, "ADMIN");
        QTest::mouseClick(login->BtnValider, Qt::LeftButton);
    });
}

void typeInto(QLineEdit* field, const QString& text)
{
    // Selecting all first makes the typed text replace the old one, and makes Delete clear it when
    // the text is empty.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    if (text.isEmpty())
        key(Qt::Key_Delete);
    else
        type(text);
}

QString shown(QWidget* screen, const char* field)
{
    // The line edit is found by its object name, which must equal the field name given.
    return screen->findChild<QLineEdit*>(QString::fromLatin1(field))->text();
}

QPushButton* button(QWidget* screen, const char* caption)
{
    // The first button whose text equals the caption exactly is returned, an '&' mnemonic
    // included.
    for (auto* b : screen->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(caption))
            return b;
    ADD_FAILURE() << "no button " << caption;
    return nullptr;
}

QStringList texts(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        if (!a->isSeparator())
            out << a->text();
    return out;
}
