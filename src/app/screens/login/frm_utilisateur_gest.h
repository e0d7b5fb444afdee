#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// The profile dialog: the rights of the current row of iutilisateur as 21 check boxes.
// "Valider" replaces the user's rights by the checked ones; any other close changes nothing.
class TFrmUtilisateurGest : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUtilisateurGest(QWidget* parent = nullptr);

    void done(int result) override;

    QLineEdit* edMatricule;
    QLineEdit* edIdentite;
    QLineEdit* edMotPasse;
    QListWidget* ListeAttributions;
    QPushButton* BtnSelectTout;
    QPushButton* BtnAucun;
    QPushButton* BtnValider;
    QPushButton* BtnFermer;

private:
    void FormCreate();
    void checkAll(bool checked);

    QString matricule_;
};
