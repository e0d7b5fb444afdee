#pragma once

#include "dataservice.h"
#include "error_report.h"
#include "test_database.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

class QAction;
class QLineEdit;
class QPushButton;

// Errors shown to the user, captured instead of shown.
struct CapturedErrors {
    QStringList messages;
    ErrorSink previous = setErrorSink([this](const QString& m) { messages << m; });
    ~CapturedErrors() { setErrorSink(previous); }
};

// A fresh demonstration database with its data module.
struct ScreenTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    CapturedErrors errors;
    TDataservice module{base.path(), nullptr};

    db::Dataset& ds(const char* name) { return module.dataset(QString::fromLatin1(name)); }
    QVariant scalar(const QString& sql);
};

// Runs `act` on the next modal window that opens (a dialog exec'd by the code under test).
// The window is handed over once it is shown and active; `act` usually ends by closing it.
void onNextModal(std::function<void(QWidget*)> act);

// Runs `act` on a modal window. A failed assertion returns from `act`, not from the exec() that
// shows the window: after a failure, or an exception, the window is closed so that the test ends
// at once instead of at its time limit.
void runOnModal(QWidget* modal, const std::function<void(QWidget*)>& act);

// Shows a window and waits until it is active, so that keys go where the focus is.
void showActive(QWidget* window);

// Sends a key to the widget that has the focus.
void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void type(const QString& text);

// Gives a field the focus as a click would, then types over its text; an empty text clears it.
void typeInto(QLineEdit* field, const QString& text);

// What a screen shows in the line edit of a field (the edit is named after its field).
QString shown(QWidget* screen, const char* field);

// The push button of a screen that bears the caption; a failure when there is none.
QPushButton* button(QWidget* screen, const char* caption);

// The texts of a menu's entries, separators left out.
QStringList texts(const QList<QAction*>& actions);

// Answers the login dialog that the main window shows first: ADMIN, ADMIN, "Valider".
void logInAsAdministratorWhenAsked();

// Answers the next question box with the button whose text is given ("&Yes", "&No" ...).
void answerNextQuestion(bool yes);
