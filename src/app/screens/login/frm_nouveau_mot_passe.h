#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asked at login while the user's password is the one given when the database was made: the new
// one typed twice, stored with "Valider"; "Plus tard" keeps the old one and goes on.
class TFrmNouveauMotPasse : public QDialog {
    Q_OBJECT
public:
    TFrmNouveauMotPasse(const QString& matricule, const QString& current, QWidget* parent = nullptr);

    void accept() override;

    QLineEdit* edNouveau;
    QLineEdit* edConfirmation;
    QPushButton* BtnValider;
    QPushButton* BtnPlusTard;

private:
    QString matricule_;
    QString current_;
};
