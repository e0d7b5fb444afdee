#pragma once

#include "select_screen.h"

#include <QDate>

class QDateEdit;
class QGroupBox;

// "Client": the picker of clients over iclient, filtered by code, name and town. A document
// opens it modally, may preset the code typed so far, and reads the chosen client from iclient.
// Reports that need a client and a period show its "Date" box.
class TFrmClientSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TFrmClientSelect(QWidget* parent = nullptr);

    QLineEdit* codeBox() const { return box(0); }
    QLineEdit* identityBox() const { return box(1); }
    QLineEdit* townBox() const { return box(2); }

    // The code typed in the document; "0" stands for none.
    void setPresetCode(const QString& code);
    void setDatesVisible(bool visible);
    QGroupBox* dateBox() const { return dateBox_; }
    QDateEdit* duEdit() const { return du_; }
    QDateEdit* auEdit() const { return au_; }
    QDate du() const;
    QDate au() const;

    // "Ajouter" of the grid's menu: a new client, then the list shows it, current.
    void BtnAjouterClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* dateBox_;
    QDateEdit* du_;
    QDateEdit* au_;
    bool preset_ = false;
    bool opened_ = false;
};

// A client code typed in a document: the client when the code is known, otherwise the picker
// opened on what was typed. True when iclient is left on the chosen client.
bool resolveClient(const QString& typed, QWidget* parent = nullptr);
