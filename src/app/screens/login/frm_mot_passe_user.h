#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The login dialog. Closing it sets the login-accepted flag and the current user's matricule in
// the hand-over values; with "Valider" the name and password are checked, trimmed and case ignored.
// A user whose password is still the one given when the database was made is asked for another.
class TFrmMotPasseUser : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMotPasseUser(QWidget* parent = nullptr);

    void done(int result) override;

    QComboBox* cbUtilisateur;
    QLineEdit* edMotPasse;
    QPushButton* BtnValider;
    QPushButton* BtnFermer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void askNewPassword(const QString& matricule);
};
