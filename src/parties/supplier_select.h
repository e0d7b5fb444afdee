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
    QDateEdit* duEdit() const { return dateBox()->duEdit(); }
    QDateEdit* auEdit() const { return dateBox()->auEdit(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool opened_ = false;
};

// A supplier code typed in a document: the supplier when the code is known, otherwise the picker
// opened on what was typed. Nothing when the picker was cancelled.
std::optional<PickedRow> resolveSupplier(const QString& typed, QWidget* parent = nullptr);
