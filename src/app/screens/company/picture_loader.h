#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QTreeView;

namespace db {
class Dataset;
}

// The picture loader of the company letterhead: folders, files of the chosen type, a preview.
// "OK" puts the company row in edit state and stores the chosen file, byte for byte, in the
// picture field it serves; the company screen saves it or discards it.
class TFrmimportimage : public QDialog {
    Q_OBJECT
public:
    explicit TFrmimportimage(QWidget* parent = nullptr);

    void setTarget(db::Dataset& societe, const QString& field); // ENTETE or PIEDS
    // The folder shown; it is where the loader opens next time, in this session or the next.
    void setFolder(const QString& path);
    QString folder() const;
    QLineEdit* nameBox() const { return fileName_; }

    // What clicking a file does: a picture is previewed and becomes the choice; any other file
    // is ignored. True when the file became the choice.
    bool chooseFile(const QString& path);
    const QString& chosenFile() const { return chosen_; }
    QLabel* preview() const { return preview_; }

    void BtnOkClick();

private:
    void applyType(int index);
    void openTyped();

    db::Dataset* societe_ = nullptr;
    QString field_;
    QString chosen_;
    QComboBox* drives_;
    QComboBox* types_;
    QFileSystemModel* folders_;
    QFileSystemModel* files_;
    QTreeView* folderView_;
    QListView* fileView_;
    QLineEdit* fileName_;
    QLabel* preview_;
};
