#pragma once

#include "allocation_tabs.h"
#include "edit_screen.h"
#include "instrument_lines.h"

#include <QVariant>

class ListScreen;
class QComboBox;
class QLineEdit;
class QTabWidget;

// "Réglement Client": the list of client payments over iclientreg, its search by column title,
// "Ajouter" and "Modifier" opening the payment modally, and the receipt.
ListScreen* createRegClientList(QWidget* parent = nullptr);

// "Règlement Client": the current payment of iclientreg with its client, its instrument lines over
// iclientregdetail, its totals, the amount to allocate and the four allocation tabs. Leaving the
// client code chooses the client; "Type Affectation" shows the invoice tabs or the work-in-progress
// tabs.
class TFrmRegClientMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmRegClientMAJ(db::Dataset& payments, QWidget* parent = nullptr);

    db::Dataset& lines() const { return lines_; }
    LineGrid* grid() const;
    QLineEdit* clientEdit() const { return client_; }
    QComboBox* typeBox() const { return type_; }
    QTabWidget* tabs() const { return tabs_; }
    payments::AllocationTabs& invoiceTabs() const { return *targets_.front(); }
    payments::AllocationTabs& workTabs() const { return *targets_.back(); }
    payments::InstrumentLines& instruments() { return *instruments_; }

    void ChoisirClient();
    void showTargets(); // by TYPEIMPUTATION
    void Annuler_Imputation();
    void Impression(bool preview);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFrmRegClientMAJ(db::Dataset& payments, payments::InstrumentLines* instruments, QWidget* parent);
    int savedPayment();
    void reread();

    db::Dataset& lines_;
    payments::InstrumentLines* instruments_;
    QLineEdit* client_ = nullptr;
    QComboBox* type_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::vector<payments::AllocationTabs*> targets_;
    QVariant chosenClient_;
    bool choosing_ = false;
};
