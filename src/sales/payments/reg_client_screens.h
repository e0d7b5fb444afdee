#pragma once

#include "allocation_tabs.h"
#include "payment_screen.h"

class ListScreen;
class QComboBox;
class QTabWidget;

// "Réglement Client": the list of client payments over iclientreg, its search by column title,
// "Ajouter" and "Modifier" opening the payment modally, and the receipt.
ListScreen* createRegClientList(QWidget* parent = nullptr);

// "Règlement Client": the current payment of iclientreg with its client, its instrument lines over
// iclientregdetail, its totals, the amount to allocate and the four allocation tabs. Leaving the
// client code chooses the client; "Type Affectation" shows the invoice tabs or the work-in-progress
// tabs.
class TFrmRegClientMAJ : public payments::PaymentScreen {
    Q_OBJECT
public:
    explicit TFrmRegClientMAJ(db::Dataset& payments, QWidget* parent = nullptr);

    QLineEdit* clientEdit() const { return partyEdit(); }
    QComboBox* typeBox() const { return type_; }
    QTabWidget* tabs() const { return tabs_; }
    payments::AllocationTabs& invoiceTabs() const { return *targets_.front(); }
    payments::AllocationTabs& workTabs() const { return *targets_.back(); }

    void showTargets(); // by TYPEIMPUTATION
    void Impression(bool preview);

protected:
    void afterReset(int payment) override;
    void partyChosen(const QVariant& client) override;
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* type_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::vector<payments::AllocationTabs*> targets_;
};
