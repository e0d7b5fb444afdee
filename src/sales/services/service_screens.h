#pragma once

#include <QDialog>

class DataGrid;
class EditScreen;
class QLabel;
class QLineEdit;
class TitleSearch;

namespace db {
class Dataset;
}

// "Services à Rendre aux Clients", modal. With calling mode 5 it manages the catalogue (choosing a
// row edits it); with any other mode it is a picker (choosing a row closes it with OK, iarticle
// left on the chosen service and its code in the picked code).
class TFrmserviceSelect : public QDialog {
    Q_OBJECT
public:
    explicit TFrmserviceSelect(QWidget* parent = nullptr);

    db::Dataset& dataset() const { return article_; }
    DataGrid* grid() const { return grid_; }
    QLineEdit* searchBox() const { return searchBox_; }
    QLabel* searchLabel() const { return searchLabel_; }

    void BtnAjouterClick();
    void BtnModifierClick();
    void BtnSupprimerClick();
    void choose();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Dataset& article_;
    DataGrid* grid_;
    QLabel* searchLabel_;
    QLineEdit* searchBox_;
    TitleSearch* search_;
    bool opened_ = false;
};

// "Service": the edit screen of the current row of iarticle.
EditScreen* createServiceEdit(db::Dataset& article, QWidget* parent = nullptr);
