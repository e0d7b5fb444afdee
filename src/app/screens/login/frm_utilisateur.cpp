/*
 * A screen that edits the user table in a grid bound to the iutilisateur dataset, with a navigator
 * bar, a row count and buttons for profiles, validation and closing. The grid and the dataset
 * follow each other's current row. A cell being typed is committed before the navigator, "Valider"
 * or a validated close acts on the row. Closing posts pending changes only when "Valider" was the
 * last button pressed, and cancels them otherwise. A refused post keeps the screen open.
 */
#include "frm_utilisateur.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"
#include "db/dataset_model.h"
#include "db/error.h"
#include "error_report.h"
#include "frm_utilisateur_gest.h"
#include "navigator_bar.h"
#include "row_count_label.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace u = col::utilisateur;

// Position of "Adm" in the column list given to the model below; the two must change together.
constexpr int admColumn = 2;

// "Adm" is drawn as a check box holding "1" or "0".
class UsersModel : public db::DatasetModel {
public:
    using db::DatasetModel::DatasetModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() != admColumn)
            return db::DatasetModel::data(index, role);
        // "1" shows as checked, and "0" or any other value shows as unchecked. The cell returns no
        // text, so only the box is drawn.
        if (role == Qt::CheckStateRole)
            return db::DatasetModel::data(index, Qt::EditRole).toString() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return {};
        return db::DatasetModel::data(index, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (index.column() != admColumn)
            return db::DatasetModel::setData(index, value, role);
        // Only a toggle of the box is accepted; a checked box stores "1" and an unchecked one "0".
        if (role != Qt::CheckStateRole)
            return false;
        const bool checked = value.toInt() == Qt::Checked;
        return db::DatasetModel::setData(index, checked ? QStringLiteral("1") : QStringLiteral("0"), Qt::EditRole);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = db::DatasetModel::flags(index);
        if (index.column() == admColumn)
            f = (f & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
        return f;
    }
};

} // namespace

TFrmUtilisateur::TFrmUtilisateur(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFrmUtilisateur"));
    setWindowTitle(QStringLiteral("Utilisateur"));
    TDataservice* module = TDataservice::instance();
    users_ = &module->dataset(ds::iutilisateur);

    auto* group = new QGroupBox(QStringLiteral(" Utilisateur "), this);
    GridUtilisateur = new QTableView(group);
    GridUtilisateur->setObjectName(QStringLiteral("GridUtilisateur"));
    model_ = new UsersModel(*users_,
                            {{u::MATRICULE, QStringLiteral("Matricule")},
                             {u::IDENTITE, QStringLiteral("Identite")},
                             {u::ADMINISTRATEUR, QStringLiteral("Adm")},
                             {u::MOTPASSE, QStringLiteral("Mot de passe")}},
                            this);
    model_->setEditable(true);
    GridUtilisateur->setModel(model_);
    GridUtilisateur->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridUtilisateur->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit directly on the current cell.
    GridUtilisateur->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    GridUtilisateur->horizontalHeader()->setStretchLastSection(true);
    GridUtilisateur->setColumnWidth(0, 80);
    GridUtilisateur->setColumnWidth(1, 260);
    GridUtilisateur->setColumnWidth(2, 50);
    Navigateur = new NavigatorBar(*users_, group);
    connect(Navigateur, &NavigatorBar::aboutToAct, this, &TFrmUtilisateur::finishCellEdit);
    // The new row's matricule is what the user types next.
    connect(Navigateur->BtnAjouter, &QToolButton::clicked, this, [this] {
        // Does nothing when the dataset is closed or has no current row; otherwise focus goes to
        // column 0, the matricule.
        if (!users_->isOpen() || users_->currentRow() < 0)
            return;
        GridUtilisateur->setFocus(Qt::OtherFocusReason);
        GridUtilisateur->setCurrentIndex(model_->index(users_->currentRow(), 0));
    });
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(Navigateur);
    groupLayout->addWidget(GridUtilisateur);
    groupLayout->addWidget(new RowCountLabel(*users_, QStringLiteral("utilisateur"), group));

    BtnGestionProfil = new QPushButton(QStringLiteral("Gestion Profil"), this);
    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    connect(BtnGestionProfil, &QPushButton::clicked, this, &TFrmUtilisateur::BtnGestionProfilClick);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmUtilisateur::BtnValiderClick);
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmUtilisateur::BtnFermerClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnGestionProfil);
    buttons->addStretch();
    buttons->addWidget(BtnValider);
    buttons->addWidget(BtnFermer);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // Moving in the grid moves the dataset, which posts the row that was edited. Rows that the
    // dataset adds or drops shift the grid's current row: that is no move of the user's.
    connect(users_, &db::Dataset::rowsAboutToBeInserted, this, [this] { reshaping_ = true; });
    connect(users_, &db::Dataset::rowsInserted, this, [this] { reshaping_ = false; });
    connect(users_, &db::Dataset::rowsAboutToBeRemoved, this, [this] { reshaping_ = true; });
    connect(users_, &db::Dataset::rowsRemoved, this, [this] { reshaping_ = false; });
    connect(GridUtilisateur->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A change caused by the dataset itself, or one that already matches the dataset's
                // row, is not passed back.
                if (reshaping_ || !current.isValid() || current.row() == users_->currentRow())
                    return;
                // If the dataset refuses the move, for instance because the edited row fails to
                // post, the next line puts the grid back on the dataset's row.
                guarded([&] { users_->setCurrentRow(current.row()); });
                showDatasetRow(users_->currentRow());
            });
    // Moves started by the dataset, such as from the navigator, move the grid too.
    connect(users_, &db::Dataset::currentRowChanged, this, &TFrmUtilisateur::showDatasetRow);

    guarded([this] {
        // Closed and reopened so that the grid shows the table as it is now.
        users_->close();
        users_->open();
    });
    showDatasetRow(users_->currentRow());
}

void TFrmUtilisateur::showDatasetRow(int row)
{
    // Rows outside the model are ignored, such as -1 on an empty dataset.
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex current = GridUtilisateur->currentIndex();
    if (current.row() != row)
        GridUtilisateur->setCurrentIndex(model_->index(row, current.isValid() ? current.column() : 0));
}

// The cell being typed goes into the row before anything acts on the row.
void TFrmUtilisateur::finishCellEdit()
{
    QWidget* editor = QApplication::focusWidget();
    // Acts only when focus is in an editor inside the grid, not on the grid itself or outside it.
    if (!editor || editor == GridUtilisateur || !GridUtilisateur->isAncestorOf(editor))
        return;
    // commitData and closeEditor are protected slots of the view, so they are reached through the
    // meta-object system. The commit comes first so that the text is written before the editor
    // goes.
    QMetaObject::invokeMethod(GridUtilisateur, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(GridUtilisateur, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

bool TFrmUtilisateur::postPending()
{
    finishCellEdit();
    // Returns false only when a post is attempted and fails; with nothing pending it returns true.
    if (users_->isEditing())
        return guarded([this] { users_->post(); });
    return true;
}

void TFrmUtilisateur::BtnGestionProfilClick()
{
    validated_ = false;
    // Profiles open only on an existing row, and only after any pending edit has been saved.
    if (!postPending() || !users_->isOpen() || users_->isEmpty())
        return;
    TFrmUtilisateurGest profile(this);
    profile.exec();
}

// A change confirmed by "Valider" is kept even if "Fermer" comes next.
void TFrmUtilisateur::BtnValiderClick()
{
    validated_ = true;
    postPending();
}

void TFrmUtilisateur::BtnFermerClick()
{
    validated_ = false;
    // Inside an MDI frame the frame itself is closed, not just the inner widget.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void TFrmUtilisateur::closeEvent(QCloseEvent* event)
{
    // Only a validated close commits the cell being typed; otherwise the typed text is dropped
    // with the cancel below.
    if (validated_)
        finishCellEdit();
    if (users_->isEditing()) {
        if (validated_) {
            if (!postPending()) {
                // A failed post keeps the screen open.
                event->ignore();
                return;
            }
        } else {
            users_->cancel();
        }
    }
    event->accept();
}
