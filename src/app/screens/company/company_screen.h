#pragma once

#include <QWidget>

class DocumentForm;
class FieldBinder;
class PictureBox;
struct DocumentDecl;

namespace db {
class Dataset;
}

// "Paramètre de la société": the single company row, declared as a document screen without lines.
// It opens on the first row (a new one when the table is empty) in edit state; closing posts it
// when "OK" or F10 closed the screen and cancels it otherwise (close box included). A post the
// database refuses keeps it open.
class Tfrmsociete : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmsociete(QWidget* parent = nullptr);

    FieldBinder& binder() const;
    DocumentForm* form() const { return form_; }
    PictureBox* entete() const { return entete_; }
    PictureBox* pieds() const { return pieds_; }

    void BtnOkClick();
    void BtnAnnulerClick();
    void ImageEnteteClick();
    void ImagePiedsClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadPicture(const QString& field);

    db::Dataset& societe_;
    DocumentForm* form_;
    PictureBox* entete_;
    PictureBox* pieds_;
    bool accepted_ = false;
};

DocumentDecl companyDecl();
