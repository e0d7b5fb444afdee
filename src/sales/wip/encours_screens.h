#pragma once

#include "db/dataset.h"
#include "db/dataset_model.h"
#include "edit_screen.h"
#include "encours_rules.h"

#include <QList>

class ListScreen;
class QLineEdit;
class QTextEdit;

namespace db {
class Dataset;
}

// The columns of the work-in-progress list.
const QList<db::DatasetModel::Column>& encoursListColumns();

// "Travaux Encours": the list over iencours with the designation of the current item below it,
// its search by column title and the two reports of "Imprimer".
ListScreen* createEncoursList(QWidget* parent = nullptr);

// "Encours": the edit screen of the current item of iencours. Leaving the client chooses the client;
// leaving the service code or the file number chooses the service. "Valider" posts and goes on
// editing the same item; F10 posts and closes; "Fermer" cancels.
class TFrmEncoursMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmEncoursMAJ(db::Dataset& items, QWidget* parent = nullptr);

    QLineEdit* clientEdit() const;
    QLineEdit* serviceEdit() const { return service_; }
    QLineEdit* dossierEdit() const { return dossier_; }

    void BtnValiderClick();
    void ChoisirService();

protected:
    void okClicked() override { BtnValiderClick(); } // keeps the screen open on the same item
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* service_;
    QLineEdit* dossier_;
    ServiceChoice serviceChoice_;
    bool choosing_ = false;
    bool remembered_ = false;
};
