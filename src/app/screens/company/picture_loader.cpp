/*
 * A file picker dialog that reads a picture file and stores its raw bytes in one field of a
 * company dataset. A folder tree drives a file list that is filtered by the chosen type. Clicking
 * a file, or typing its name, goes through chooseFile, which decodes the file, previews it and
 * records it as the choice. OK writes the choice into the dataset only if setTarget was called
 * first, and leaves posting or cancelling to the caller. The last folder shown is kept in user
 * preferences.
 */
#include "picture_loader.h"

#include "db/dataset.h"
#include "error_report.h"
#include "guarded.h"
#include "picture.h"
#include "user_preferences.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>

namespace {

// One entry of the type box: the text shown and the name masks given to the file model.
struct FileType {
    const char* text;
    QStringList masks;
};

// The four kinds of the letterhead, plus PNG and JPEG which the printed documents read as well.
const QList<FileType>& fileTypes()
{
    // Built once on first use. The order here is the order of the type box, so index 0 (all
    // picture kinds) is the filter applied at start.
    static const QList<FileType> list = {
        {"Image Files (*.bmp, *.ico, *.wmf, *.emf, *.png, *.jpg, *.jpeg)", {"*.bmp", "*.ico", "*.wmf", "*.emf", "*.png", "*.jpg", "*.jpeg"}},
        {"Bitmap Files (*.bmp)", {"*.bmp"}},
        {"Icons (*.ico)", {"*.ico"}},
        {"Metafiles (*.wmf, *.emf)", {"*.wmf", "*.emf"}},
        {"PNG / JPEG (*.png, *.jpg, *.jpeg)", {"*.png", "*.jpg", "*.jpeg"}},
        {"All files (*.*)", {"*"}},
    };
    return list;
}

// Upper-case suffixes with their dot, compared against the file's upper-cased suffix, so
// "logo.Png" matches ".PNG".
const QStringList pictureExtensions = {QStringLiteral(".BMP"), QStringLiteral(".ICO"), QStringLiteral(".PNG"),
                                       QStringLiteral(".JPG"), QStringLiteral(".JPEG"), QStringLiteral(".WMF"),
                                       QStringLiteral(".EMF")};
const QString lastFolderKey = QStringLiteral("Images/DernierDossier");

} // namespace

TFrmimportimage::TFrmimportimage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmimportimage"));
    setWindowTitle(QStringLiteral("Image"));

    drives_ = new QComboBox;
    for (const QFileInfo& drive : QDir::drives())
        drives_->addItem(drive.absoluteFilePath());
    folders_ = new QFileSystemModel(this);
    // The folder model lists directories and drives only; files come from the second model.
    folders_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    folderView_ = new QTreeView;
    folderView_->setModel(folders_);
    for (int c = 1; c < folders_->columnCount(); ++c)
        folderView_->hideColumn(c);
    folderView_->setHeaderHidden(true);

    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files);
    // Files that fail the name masks are hidden rather than shown greyed out.
    files_->setNameFilterDisables(false);
    fileView_ = new QListView;
    fileView_->setModel(files_);

    types_ = new QComboBox;
    for (const FileType& t : fileTypes())
        types_->addItem(QString::fromLatin1(t.text));
    fileName_ = new QLineEdit;
    preview_ = new QLabel;
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(220, 160);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("Annuler"));
    // Enter belongs to the name box (a folder opens, a file is chosen), not to a default button.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TFrmimportimage::BtnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // Escape too, as a dialog does

    auto* layout = new QGridLayout(this);
    layout->addWidget(fileName_, 0, 0);
    layout->addWidget(fileView_, 1, 0, 3, 1);
    layout->addWidget(types_, 4, 0);
    layout->addWidget(folderView_, 0, 1, 4, 1);
    layout->addWidget(drives_, 4, 1);
    layout->addWidget(preview_, 0, 2, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 2);

    connect(types_, &QComboBox::currentIndexChanged, this, &TFrmimportimage::applyType);
    connect(drives_, &QComboBox::textActivated, this, &TFrmimportimage::setFolder);
    connect(folderView_, &QTreeView::clicked, this, [this](const QModelIndex& i) { setFolder(folders_->filePath(i)); });
    connect(fileView_, &QListView::clicked, this, [this](const QModelIndex& i) { chooseFile(files_->filePath(i)); });
    connect(fileName_, &QLineEdit::returnPressed, this, &TFrmimportimage::openTyped);
    // The first type is applied before any folder is shown, so the file list starts filtered.
    applyType(0);
    const QString last = userPreference(lastFolderKey).toString();
    // Opens in the remembered folder if it is still a directory, otherwise in the home folder;
    // either way setFolder writes the result back as the remembered folder.
    setFolder(!last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath());
    resize(760, 420);
}

void TFrmimportimage::setTarget(db::Dataset& societe, const QString& field)
{
    societe_ = &societe;
    field_ = field;
}

void TFrmimportimage::setFolder(const QString& path)
{
    // Made absolute and cleaned so that both models and the stored preference get the same form;
    // "/home/a/img/../logo" becomes "/home/a/logo".
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    files_->setRootPath(folder);
    fileView_->setRootIndex(files_->index(folder));
    const QModelIndex inTree = folders_->index(folder);
    folderView_->setCurrentIndex(inTree);
    folderView_->scrollTo(inTree);
    setUserPreference(lastFolderKey, folder);
}

QString TFrmimportimage::folder() const
{
    return files_->rootPath();
}

// A typed folder (absolute, or inside the one shown) opens; a typed file is chosen.
void TFrmimportimage::openTyped()
{
    const QString typed = fileName_->text().trimmed();
    if (typed.isEmpty())
        return;
    // A relative entry is resolved against the folder shown and may use either separator:
    // "logos\old" under "/home/a/img" gives "/home/a/img/logos/old". An absolute entry stays as
    // typed.
    const QString path = QDir(files_->rootPath()).absoluteFilePath(QDir::fromNativeSeparators(typed));
    if (QFileInfo(path).isDir()) {
        setFolder(path);
        fileName_->clear();
        return;
    }
    chooseFile(path);
}

void TFrmimportimage::applyType(int index)
{
    // value() returns an empty entry for an index outside the list, such as -1.
    files_->setNameFilters(fileTypes().value(index).masks);
}

bool TFrmimportimage::chooseFile(const QString& path)
{
    const QFileInfo info(path);
    // Built as a dot plus the upper-cased last suffix: "photo.jpeg" gives ".JPEG". A file without
    // a suffix gives "." and is rejected without a message.
    const QString extension = u'.' + info.suffix().toUpper();
    if (!pictureExtensions.contains(extension))
        return false;
    QFile file(path);
    const pictures::Picture picture =
        file.open(QIODevice::ReadOnly) ? pictures::Picture::fromBytes(file.readAll()) : pictures::Picture();
    if (picture.isNull()) {
        const bool metafile = extension == QStringLiteral(".WMF") || extension == QStringLiteral(".EMF");
        reportError((metafile ? QStringLiteral("Le fichier %1 n'est pas un métafichier WMF ou EMF valide.")
                              : QStringLiteral("Le fichier %1 n'est pas une image lisible."))
                        .arg(info.fileName()));
        return false;
    }
    // The choice is stored only after a successful decode, so a rejected file leaves the previous
    // choice in place.
    chosen_ = info.absoluteFilePath();
    fileName_->setText(info.fileName());
    const QPixmap pixmap = QPixmap::fromImage(picture.toImage(preview_->size()));
    preview_->setPixmap(pixmap);
    QString caption = info.fileName();
    // Only bitmaps show their pixel size in the title, for example "logo.bmp (640 x 120)".
    if (extension == QStringLiteral(".BMP")) {
        const QSize pixels = picture.pixelSize();
        caption += QString::asprintf(" (%d x %d)", pixels.width(), pixels.height());
    }
    if (extension == QStringLiteral(".ICO"))
        setWindowIcon(QIcon(pixmap));
    setWindowTitle(caption);
    return true;
}

void TFrmimportimage::BtnOkClick()
{
    // With no choice or no target, OK just closes and the dataset is untouched.
    if (chosen_.isEmpty() || !societe_) {
        accept();
        return;
    }
    // The file is read again here, so the stored bytes are the ones on disk when OK is pressed,
    // not when the preview was made. A read failure keeps the dialog open.
    QFile file(chosen_);
    if (!file.open(QIODevice::ReadOnly)) {
        reportError(QStringLiteral("Le fichier %1 ne peut pas être lu.").arg(chosen_));
        return;
    }
    const QByteArray bytes = file.readAll();
    // The row is put in edit state before the field is set. When guarded reports a failure, the
    // dialog stays open.
    if (guarded([&] {
            societe_->edit();
            societe_->setValue(field_, bytes);
        }))
        accept();
}
