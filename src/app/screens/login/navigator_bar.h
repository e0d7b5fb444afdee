#pragma once

#include <QWidget>

class QToolButton;
namespace db {
class Dataset;
}

// The bar of a grid that moves through its dataset, inserts a row and deletes the current one
// after the usual confirmation.
class NavigatorBar : public QWidget {
    Q_OBJECT
public:
    NavigatorBar(db::Dataset& dataset, QWidget* parent = nullptr);

    QToolButton* BtnPremiere;
    QToolButton* BtnPrecedent;
    QToolButton* BtnSuivant;
    QToolButton* BtnDerniere;
    QToolButton* BtnAjouter;
    QToolButton* BtnSupprimer;

signals:
    // Before any action: a grid commits the cell being typed.
    void aboutToAct();

private:
    void removeCurrent();

    db::Dataset& dataset_;
};
