#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

// "Initialisation": wipes the movements or everything entered, for a user with the "Paramètres"
// right who types the password, after offering to make a backup first.
class TFrminitialisation : public QDialog {
    Q_OBJECT
public:
    explicit TFrminitialisation(QWidget* parent = nullptr);

    QLineEdit* passwordEdit() const { return password_; }
    QRadioButton* movementsChoice() const { return movements_; }
    QRadioButton* allChoice() const { return all_; }

    void accept() override;

private:
    QLineEdit* password_;
    QRadioButton* movements_;
    QRadioButton* all_;
};
