#pragma once

#include <QWidget>

class NavigatorBar;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
class DatasetModel;
}

// The users screen: an editable grid over iutilisateur. Leaving a row posts it; closing posts the
// row being edited when "Valider" was the last button pressed, and cancels it otherwise.
class TFrmUtilisateur : public QWidget {
    Q_OBJECT
public:
    explicit TFrmUtilisateur(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {600, 400}; }

    QTableView* GridUtilisateur;
    NavigatorBar* Navigateur;
    QPushButton* BtnGestionProfil;
    QPushButton* BtnValider;
    QPushButton* BtnFermer;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BtnGestionProfilClick();
    void BtnValiderClick();
    void BtnFermerClick();
    void showDatasetRow(int row);
    void finishCellEdit();
    bool postPending();

    db::Dataset* users_ = nullptr;
    db::DatasetModel* model_ = nullptr;
    bool validated_ = false; // the last button pressed was "Valider"
    bool reshaping_ = false; // the dataset is adding or dropping a row
};
