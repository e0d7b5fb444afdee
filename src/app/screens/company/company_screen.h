#pragma once

#include <QWidget>

class FieldBinder;
class FieldKeys;
class PictureBox;

namespace db {
class Dataset;
}

// "Paramètre de la société": the single company row. It opens on the first row (a new one when
// the table is empty) in edit state; closing posts it when "OK" or F10 closed the screen and
// cancels it otherwise (close box included). A post the database refuses keeps it open.
class Tfrmsociete : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmsociete(QWidget* parent = nullptr);

    FieldBinder& binder() const { return *binder_; }
    PictureBox* entete() const { return entete_; }
    PictureBox* pieds() const { return pieds_; }

    void BtnOkClick();
    void BtnAnnulerClick();
    void ImageEnteteClick();
    void ImagePiedsClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadPicture(const QString& field);

    db::Dataset& societe_;
    FieldBinder* binder_;
    FieldKeys* keys_;
    PictureBox* entete_;
    PictureBox* pieds_;
    bool accepted_ = false;
    bool focused_ = false;
};
