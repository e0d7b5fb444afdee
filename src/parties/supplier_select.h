#pragma once

#include "period_box.h"
#include "select_screen.h"

// "Fournisseur": the picker of suppliers, filtered by code and name, over its own copy of ifournis.
// Documents open it modally and take the chosen supplier from pick(); reports that need a period
// show its "Date" box.
class TFrmFrsSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TFrmFrsSelect(QWidget* parent = nullptr);

    QLineEdit* codeBox() const { return box(0); }
    QLineEdit* identityBox() const { return box(1); }

    // The code typed in the document; "0" stands for none.
    void setPresetCode(const QString& code);
    void setDatesVisible(bool visible);
    PeriodBox* dateBox() const { return dateBox_; }
    QDateEdit* duEdit() const { return dateBox_->duEdit(); }
    QDateEdit* auEdit() const { return dateBox_->auEdit(); }
    QDate du() const;
    QDate au() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PeriodBox* dateBox_;
    bool opened_ = false;
};

// A supplier code typed in a document: the supplier when the code is known, otherwise the picker
// opened on what was typed. Nothing when the picker was cancelled.
std::optional<PickedRow> resolveSupplier(const QString& typed, QWidget* parent = nullptr);
