/*
 * Builds the import window: a top band chooses the target table, the file, optional fixed widths
 * and whether to empty the table first, and a tab page shows the target's dataset in a grid edited
 * in place, rebuilt whenever the target changes or a run ends. An import reads the file, lets the
 * user map file columns to table columns (pre-filled from the saved choice and name matching, then
 * saved back), asks for the table's name typed before any emptying, and hands it all to
 * importSheet in one call. For receipts a second button runs correctReceipts. Each step that can
 * fail runs inside guarded, and a false result ends the step.
 */
#include "import_screen.h"

#include "dataservice.h"
#include "db/dataset.h"
#include "db/error.h"
#include "error_report.h"
#include "guarded.h"
#include "line_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Parses the comma-separated widths. Empty parts are skipped, so an empty text gives an empty list
// (delimited reading) and "10,,30" gives {10, 30}. A part that is not a number, or is zero or
// negative, clears *ok, but it is still appended, so the caller must test *ok before using the
// list: "10,x" yields {10, 0} with *ok false.
QList<int> widthsOf(const QString& text, bool* ok)
{
    QList<int> widths;
    *ok = true;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool number = false;
        // Trimmed so that "10, 30" is accepted.
        const int w = part.trimmed().toInt(&number);
        if (!number || w <= 0)
            *ok = false;
        widths << w;
    }
    return widths;
}

} // namespace

TfmImpDlg::TfmImpDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfmImpDlg"));
    setWindowTitle(QStringLiteral("Importation de Données"));
    // The widget is destroyed when closed, so "Fermer" also frees rows_ and the grid.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* band = new QHBoxLayout;
    empty_ = new QCheckBox(QStringLiteral("Vider la Table"), this);
    empty_->setToolTip(QStringLiteral("Efface les lignes de la table avant l'importation, après avoir tapé son nom ; "
                                      "si l'importation échoue, rien n'est effacé."));
    table_ = new QComboBox(this);
    table_->setObjectName(QStringLiteral("Table"));
    // The entries follow importTargets() order, so the combo's index is also the index into that
    // list in target().
    for (const ImportTargetInfo& info : importTargets())
        table_->addItem(info.caption);
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("Fichier"));
    file_->setPlaceholderText(QStringLiteral("Fichier à importer"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setToolTip(QStringLiteral("Choisir le fichier"));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Fichier à importer"), file_->text(),
                                                          importFileFilter());
        // Cancelling the file dialog returns an empty path, which keeps the old text.
        if (!path.isEmpty())
            file_->setText(path);
    });
    widths_ = new QLineEdit(this);
    widths_->setObjectName(QStringLiteral("Largeurs"));
    widths_->setPlaceholderText(QStringLiteral("Largeurs fixes : 10,30,15"));
    widths_->setToolTip(QStringLiteral("Pour un texte à largeur fixe, le nombre de caractères de chaque colonne ; "
                                       "vide pour un texte délimité (séparateur trouvé seul)."));
    auto* run = new QPushButton(QStringLiteral("Importation données"), this);
    connect(run, &QPushButton::clicked, this, &TfmImpDlg::importFile);
    band->addWidget(empty_);
    band->addWidget(table_);
    band->addWidget(new QLabel(QStringLiteral("Fichier"), this));
    band->addWidget(file_, 1);
    band->addWidget(browse);
    band->addWidget(widths_);
    band->addWidget(run);
    layout->addLayout(band);

    auto* tabs = new QTabWidget(this);
    // The tab holds only the grid; showTable removes the old grid and adds the new one to this
    // page.
    page_ = new QWidget(tabs);
    auto* pageLayout = new QVBoxLayout(page_);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(page_, QStringLiteral("DBGrid"));
    layout->addWidget(tabs, 1);
    correct_ = new QPushButton(QStringLiteral("Corriger Fichier Client/Branche..."), this);
    connect(correct_, &QPushButton::clicked, this, &TfmImpDlg::correctFile);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(correct_);
    bottom->addStretch();
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // Connected only after the combo is filled, so adding the first item does not call showTable
    // before correct_ and page_ exist; showTable is then called once by hand for the first target.
    connect(table_, &QComboBox::currentIndexChanged, this, &TfmImpDlg::showTable);
    showTable();
    resize(900, 600);
}

TfmImpDlg::~TfmImpDlg() = default;

ImportTarget TfmImpDlg::target() const
{
    // With no current item the index is -1, and value() falls back to the first target instead of
    // reading out of range.
    return importTargets().value(table_->currentIndex(), importTargets().first()).target;
}

// The chosen table in a grid edited in place; each row saved or deleted is committed.
void TfmImpDlg::showTable()
{
    const ImportTargetInfo& info = importTarget(target());
    correct_->setVisible(info.target == ImportTarget::Quittances);
    // The grid is built on *rows_, so it is deleted before rows_ is replaced; assigning the new
    // dataset destroys the old one.
    delete grid_;
    grid_ = nullptr;
    rows_ = TDataservice::instance()->ownDataset(info.dataset);
    LineGrid::Options options;
    // If opening the dataset or reading its fields throws, the lambda stops there and the grid is
    // still built, with the columns gathered so far, possibly none.
    guarded([&] {
        rows_->open();
        for (int i = 0; i < rows_->fieldCount(); ++i) {
            const db::Field& field = rows_->field(i);
            // Calculated fields are not shown; every other field appears under its own name, and
            // only fields that are not read-only can be entered.
            if (field.isCalculated())
                continue;
            options.columns << db::DatasetModel::Column{field.name(), field.name()};
            if (!field.isReadOnly())
                options.enterFields << field.name();
        }
    });
    // The first enterable field serves as the key; with none, value(0) gives an empty name.
    options.keyField = options.enterFields.value(0);
    grid_ = new LineGrid(*rows_, options, page_);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Three context-menu actions are parented to the grid, so they go with it when showTable
    // rebuilds it.
    const std::pair<const char*, void (LineGrid::*)()> entries[] = {
        {"Ajouter", &LineGrid::addLine}, {"Modifier", &LineGrid::modifyLine}, {"Supprimer", &LineGrid::deleteLine}};
    for (const auto& [caption, action] : entries) {
        auto* entry = new QAction(QString::fromUtf8(caption), grid_);
        connect(entry, &QAction::triggered, grid_, action);
        grid_->addAction(entry);
    }
    page_->layout()->addWidget(grid_);
}

// Only an accepted dialog whose trimmed text equals the table's name exactly, case included,
// confirms. Cancelling or any other text shows a notice and returns false, and importFile then
// stops before importSheet is called.
bool TfmImpDlg::confirmEmptying()
{
    const QString table = importTarget(target()).table;
    bool given = false;
    const QString typed = QInputDialog::getText(
        this, QStringLiteral("Vider la Table"),
        QStringLiteral("Toutes les lignes de la table %1 seront effacées avant l'importation.\n"
                       "Tapez %1 pour confirmer :")
            .arg(table),
        QLineEdit::Normal, QString(), &given);
    if (given && typed.trimmed() == table)
        return true;
    QMessageBox::information(this, QStringLiteral("Vider la Table"),
                             QStringLiteral("Le nom tapé n'est pas %1 : rien n'est effacé ni importé.").arg(table));
    return false;
}

// One row per file column: its caption, the first data row's value as an example, and a combo of
// the table's columns after an empty entry meaning not imported. Each combo starts on
// matchColumns' choice; a name missing from the list leaves the empty entry. On OK the choices are
// saved under the target for the next file with the same captions and returned in file-column
// order; Cancel returns an empty list.
QStringList TfmImpDlg::askMapping(const ImportSheet& sheet)
{
    TDataservice& module = *TDataservice::instance();
    const QStringList columns = tableColumns(module, target());
    QStringList chosen = matchColumns(sheet.header, columns, savedMapping(target()));

    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Correspondance"));
    dialog.setWindowTitle(QStringLiteral("Correspondance des colonnes"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Colonne de la table remplie par chaque colonne du fichier "
                                                "(%1 lignes à importer) :")
                                     .arg(sheet.rows.size()),
                                 &dialog));
    auto* table = new QTableWidget(int(sheet.header.size()), 3, &dialog);
    table->setHorizontalHeaderLabels({QStringLiteral("Colonne du fichier"), QStringLiteral("Exemple"),
                                      QStringLiteral("Colonne de la table")});
    table->horizontalHeader()->setStretchLastSection(true);
    QList<QComboBox*> boxes;
    for (int i = 0; i < sheet.header.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(sheet.header[i]));
        // value(i) gives an empty example when the first row has fewer fields than the header.
        table->setItem(i, 1, new QTableWidgetItem(sheet.rows.isEmpty() ? QString() : sheet.rows.first().value(i)));
        auto* box = new QComboBox(table);
        box->addItem(QString());
        box->addItems(columns);
        box->setCurrentText(chosen.value(i));
        table->setCellWidget(i, 2, box);
        boxes << box;
    }
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(640, 420);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    chosen.clear();
    for (QComboBox* box : boxes)
        chosen << box->currentText();
    // Saved even when every combo is left empty.
    saveMapping(target(), sheet.header, chosen);
    return chosen;
}

// Checks run in this order: path, widths, reading, empty file, mapping, confirmation. Each failure
// returns before importSheet, so the table is untouched. The grid is rebuilt only after an import
// that ran, whether its rows were all taken or all refused.
void TfmImpDlg::importFile()
{
    const QString path = file_->text().trimmed();
    if (path.isEmpty()) {
        reportError(db::Error(db::ErrorKind::RuleRefused, QStringLiteral("Choisissez le fichier à importer.")));
        file_->setFocus();
        return;
    }
    ImportReadOptions options;
    bool widthsOk = true;
    // The widths are checked before the file is read, since a bad list still holds entries.
    options.widths = widthsOf(widths_->text(), &widthsOk);
    if (!widthsOk) {
        reportError(db::Error(db::ErrorKind::RuleRefused,
                              QStringLiteral("Les largeurs sont des nombres de caractères séparés par des virgules.")));
        widths_->setFocus();
        return;
    }
    ImportSheet sheet;
    if (!guarded([&] { sheet = readImportFile(path, options); }))
        return;
    // Only a file with no caption line is refused as empty; captions with no data rows still reach
    // the mapping.
    if (sheet.header.isEmpty()) {
        reportError(db::Error(db::ErrorKind::RuleRefused, QStringLiteral("Le fichier « %1 » est vide.").arg(path)));
        return;
    }
    const QStringList columns = askMapping(sheet);
    if (columns.isEmpty())
        return;
    // Asked only when the box is checked, after the mapping is accepted; a refusal stops the whole
    // import, not just the emptying.
    if (empty_->isChecked() && !confirmEmptying())
        return;
    ImportReport report;
    if (!guarded([&] { report = importSheet(*TDataservice::instance(), target(), sheet, columns, empty_->isChecked()); }))
        return;
    // The report is shown as information when every row was imported, and as a warning listing the
    // refused rows otherwise.
    if (report.ok())
        QMessageBox::information(this, windowTitle(), report.text());
    else
        QMessageBox::warning(this, windowTitle(), report.text());
    // Rebuilds the dataset and grid so that the rows posted by importSheet appear.
    showTable();
}

void TfmImpDlg::correctFile()
{
    CorrectionReport report;
    // The report is shown only when correctReceipts returns; the grid is rebuilt either way.
    if (guarded([&] { report = correctReceipts(*TDataservice::instance()); }))
        QMessageBox::information(this, QStringLiteral("Corriger Fichier Client/Branche..."), report.text());
    showTable();
}
