#pragma once

#include "edit_screen.h"
#include "select_screen.h"

class QDateEdit;
class QLineEdit;
class TDataservice;

// "Type Agenda": the agenda types, as a picker of the task screen or managed from it.
SelectScreenDecl agendaTypeDecl();
// What "Type Agenda" resolves to: the text as typed when it names a known type (case ignored),
// else the type picked in the list filtered by it; the typed text when the list is cancelled.
QString resolveAgendaType(const QString& typed, QWidget* parent);

// "Mise à Jour Agenda": the modal edit screen of a task. Valider refuses an hour that is not HH:MM
// and, when the task has just been postponed, a missing "Date Report"; the task and its postponed
// copy are stored together.
class TFrmagendamaj : public EditScreen {
    Q_OBJECT
public:
    TFrmagendamaj(db::Dataset& tasks, TDataservice& module, QWidget* parent = nullptr);

    QLineEdit* hourEdit() const { return hour_; }
    QDateEdit* reportDateEdit() const { return reportDate_; }
    int copyNumber() const { return copyNumber_; } // the postponed copy made, 0 when none

    void done(int result) override;

private:
    void showReportDate(const QString& state);
    bool postWithCopy(); // false: refused, the screen stays open

    TDataservice& module_;
    QLineEdit* hour_ = nullptr;
    QDateEdit* reportDate_ = nullptr;
    QString stateBefore_; // SATISFAIT when the screen opened
    int copyNumber_ = 0;
};
