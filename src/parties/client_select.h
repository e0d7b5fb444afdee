#pragma once

#include "period_box.h"
#include "select_screen.h"

// "Client": the picker of clients, filtered by code, name and town, over its own copy of iclient.
// A document opens it modally, may preset the code typed so far, and takes the chosen client from
// pick(). Reports that need a client and a period show its "Date" box.
class TFrmClientSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TFrmClientSelect(QWidget* parent = nullptr, CallingMode mode = CallingMode::Pick);

    QLineEdit* codeBox() const { return box(0); }
    QLineEdit* identityBox() const { return box(1); }
    QLineEdit* townBox() const { return box(2); }

    // The code typed in the document; "0" stands for none.
    void setPresetCode(const QString& code);
    QDateEdit* duEdit() const { return dateBox()->duEdit(); }
    QDateEdit* auEdit() const { return dateBox()->auEdit(); }

    // "Ajouter" of the grid's menu: a new client, then the list shows it, current.
    void BtnAjouterClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool preset_ = false;
    bool opened_ = false;
};

// A client code typed in a document: the client when the code is known, otherwise the picker
// opened on what was typed. Nothing when the picker was cancelled; iclient is left as it was.
std::optional<PickedRow> resolveClient(const QString& typed, QWidget* parent = nullptr);
