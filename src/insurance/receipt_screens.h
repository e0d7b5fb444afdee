#pragma once

#include "edit_screen.h"

class ListScreen;

// "Quittances": the premium receipts of an insurance agency, over ifacture, with their searches,
// "Ajouter", "Modifier" (a receipt of a closed day is shown locked), "Suprimer" and the clients'
// reports with the receipts report under "Imprimer".
ListScreen* createReceiptList(QWidget* parent = nullptr);

// "Quittance": a receipt of its dataset's current row. The client's code brings its name and
// address; the family brings its risk; leaving the date gives the year and, as leaving the
// effect date, warns of a closed day. Locked, nothing can be typed and "Valider" stores nothing.
class TfrmQUITTANCEMAJ : public EditScreen {
    Q_OBJECT
public:
    TfrmQUITTANCEMAJ(db::Dataset& receipts, bool locked, QWidget* parent = nullptr);

    bool locked() const { return locked_; }

protected:
    void okClicked() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dateLeft(const QString& field);
    void familyChosen(int index);

    bool locked_;
    bool checking_ = false; // a closed-day check is waiting for the focus to settle
};

// Opens the receipt's screen modally on the current row of `receipts`, already in edit: first
// "Journée Clôturée" and the screen locked when the receipt is of a closed day.
int modifyReceipt(db::Dataset& receipts, QWidget* parent);
