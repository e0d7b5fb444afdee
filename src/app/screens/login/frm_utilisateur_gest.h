#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The profile dialog: the rights of the current row of iutilisateur as 21 check boxes.
// "Valider" replaces the user's rights by the checked ones; any other close changes nothing.
// In OwnPassword mode it shows the logged-in user instead, whose password alone can be changed:
// the way to it for a user who may not open the users screen. The password shows masked until
// "Afficher" reveals it.
class TFrmUtilisateurGest : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Manage, OwnPassword };
    explicit TFrmUtilisateurGest(QWidget* parent = nullptr, Mode mode = Mode::Manage);

    void done(int result) override;

    QLineEdit* edMatricule;
    QLineEdit* edIdentite;
    QLineEdit* edMotPasse;
    QToolButton* BtnAfficherMotPasse;
    QListWidget* ListeAttributions;
    QPushButton* BtnSelectTout;
    QPushButton* BtnAucun;
    QPushButton* BtnValider;
    QPushButton* BtnFermer;

private:
    void FormCreate();
    void showOwnProfile();
    void checkAll(bool checked);
    void revealPassword(bool shown);

    QString matricule_;
    Mode mode_;
};
