#pragma once

#include "mark_select.h"

#include <QVariant>

class QLineEdit;

// "Bons de Transport": the client's transport notes not yet invoiced. A double-click ticks or
// unticks a note ("O"/"N", saved at once); "Valider" closes with OK. The filter lists the notes
// whose number starts with the typed text; Escape in it closes without, Down or Left goes to the
// grid. "Total" is what the note's line will bill before VAT (its discount taken off).
class TfrmBONTRANSPORTSelect : public MarkSelect {
    Q_OBJECT
public:
    explicit TfrmBONTRANSPORTSelect(const QVariant& client, QWidget* parent = nullptr);

    QLineEdit* filterBox() const { return filter_; }

    void FiltrerAffichage();

private:
    QVariant client_;
    QLineEdit* filter_;
    bool typed_ = false;
};
