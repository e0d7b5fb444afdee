#pragma once

#include "document_form.h"
#include "select_screen.h"

// "Chauffeurs": the picker of drivers over its own copy of IPERSON. Typing in "Filtre" lists the
// names that start with the text; a code preset by the caller lists the drivers whose code or
// name starts with it (a code typed in a document is seldom the start of a name).
class TfrmchauffeurSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TfrmchauffeurSelect(QWidget* parent = nullptr, CallingMode mode = CallingMode::Pick);

    QLineEdit* filterBox() const { return box(0); }
    void setPresetCode(const QString& code);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void filterOnCodeOrName();
    bool preset_ = false;
    bool opened_ = false;
};

// A driver code typed in a screen (transport note, daily report, inspection visit, truck): the
// employee whose MATRICULE it is, case ignored, else the picker opened on what was typed.
// Nothing when the picker was cancelled.
std::optional<PickedRow> resolveDriver(const QString& typed, QWidget* parent = nullptr);

// The driver field of a screen's header: the chosen employee's MATRICULE into `codeField` and
// NOMPRENOM into `nameField`, with further PERSONNEL columns in `more` (picked column, header column).
DocPick driverPick(const QString& codeField, const QString& nameField,
                   const QList<std::pair<QString, QString>>& more = {});
// The same in a column of a lines grid.
LinePick driverLinePick(const QString& codeField, const QString& nameField,
                        const QList<std::pair<QString, QString>>& more = {});
