#pragma once

#include "mark_select.h"
#include "search_sql.h"

#include <QVariant>

class QLineEdit;

// "Encours Client": the client's work-in-progress items not yet invoiced, newest first, filtered
// by file number. A double-click ticks or unticks an item ("O"/"N", saved at once); "Valider"
// closes with OK. Escape in the filter closes without; Down or Left goes to the grid.
class TfrmencoursSelect : public MarkSelect {
    Q_OBJECT
public:
    explicit TfrmencoursSelect(const QVariant& client, QWidget* parent = nullptr);

    QLineEdit* filterBox() const { return filter_; }

    void FiltrerAffichage();

private:
    QVariant client_;
    QLineEdit* filter_;
};

// The select of the screen for a file-number prefix (none: every item of the client).
SearchStatement encoursSelectSql(const QString& dossierPrefix);
