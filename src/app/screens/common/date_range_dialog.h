#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Selection Période": the two dates of a period report, both today's date at first; the caller
// shows "Nombre de Km" and "Solde Nul" when its report uses them.
class TFrmSelDateDuAu : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelDateDuAu(QWidget* parent = nullptr);

    void setKmVisible(bool visible);
    void setSoldeNulVisible(bool visible);
    // Reports at one date show only the first one.
    void setSecondDateVisible(bool visible);

    QDate du() const;
    QDate au() const;
    QString duText() const; // as the date fields show them
    QString auText() const;
    int km() const;
    bool soldeNul() const;

    QDateEdit* duEdit() const { return du_; }
    QDateEdit* auEdit() const { return au_; }
    QLineEdit* kmEdit() const { return km_; }
    QCheckBox* soldeNulBox() const { return soldeNul_; }

    // A period that starts after it ends is refused with a message; the dialog stays open.
    void accept() override;

private:
    QDateEdit* du_;
    QDateEdit* au_;
    QLabel* auLabel_;
    QLabel* kmLabel_;
    QLineEdit* km_;
    QCheckBox* soldeNul_;
};
