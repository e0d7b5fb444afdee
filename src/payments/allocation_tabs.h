#pragma once

#include "allocation_rules.h"

#include <QObject>
#include <functional>
#include <memory>

class DataGrid;
class QPushButton;
class QTabWidget;
class QWidget;

namespace payments {

// The two tabs of one allocation target on a payment's edit screen: the payment's allocations with
// "Annuler la Dernière Affectation", and the party's unpaid documents, where a double-click marks or
// unmarks a document and "Affecter les reglements" allocates the payment to the marked ones.
// Showing the unpaid tab reads the list again; the marks this screen left are cleared whenever
// the list is read again and when the screen goes.
class AllocationTabs : public QObject {
    Q_OBJECT
public:
    struct Payment {
        std::function<int()> save;    // saves the header if needed and returns its number; 0: none
        std::function<void()> reread; // after the database changed the header
    };

    AllocationTabs(const PaymentDecl& decl, const AllocationTarget& target, db::Connection& connection,
                   QTabWidget* tabs, Payment payment, QObject* parent = nullptr);
    ~AllocationTabs() override;

    const AllocationTarget& target() const { return target_; }
    db::Dataset& allocations() const { return *allocations_; }
    db::Dataset& unpaid() const { return *unpaid_; }
    DataGrid* allocationsGrid() const { return allocationsGrid_; }
    DataGrid* unpaidGrid() const { return unpaidGrid_; }
    QPushButton* allocateButton() const { return allocate_; }
    QPushButton* cancelLastButton() const { return cancelLast_; }
    QPushButton* withholdingButton() const { return withholding_; }
    QWidget* allocationsPage() const { return allocationsPage_; }
    QWidget* unpaidPage() const { return unpaidPage_; }
    MarkSet& marks() { return marks_; }

    void setVisible(bool visible); // both tabs
    void openUnpaid(const QVariant& party); // clears this screen's marks first
    void openAllocations(int payment);

    void toggleCurrent();             // double-click on the unpaid list
    void BtnAffecterClick();          // "Affecter les reglements"
    void BtnAnnulerDerniereClick();   // "Annuler la Dernière Affectation"
    void addWithholding();            // "Retenue à la source", client invoices only

private:
    void reopenUnpaidAt(const QVariant& number);

    const PaymentDecl& decl_;
    const AllocationTarget& target_;
    db::Connection& connection_;
    QTabWidget* tabs_;
    Payment payment_;
    MarkSet marks_;
    std::unique_ptr<db::Dataset> allocations_;
    std::unique_ptr<db::Dataset> unpaid_;
    QWidget* allocationsPage_;
    QWidget* unpaidPage_;
    DataGrid* allocationsGrid_;
    DataGrid* unpaidGrid_;
    QPushButton* allocate_;
    QPushButton* cancelLast_;
    QPushButton* withholding_ = nullptr;
    QVariant party_;
};

} // namespace payments
