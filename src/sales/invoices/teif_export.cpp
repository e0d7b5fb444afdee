/*
 * Adds an "Export TEIF" button to a document list and runs the export. The export gathers the
 * document numbers and asks for a folder, which the user preferences remember. It then builds each
 * document's XML in memory and writes files only when every document built. Building problems are
 * collected across all documents before they are reported, while a database error or a failed
 * write ends the export with an error report.
 */
#include "teif_export.h"

#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "db/error.h"
#include "error_report.h"
#include "files/whole_file.h"
#include "list_screen.h"
#include "user_preferences.h"

#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

using sales::teif::Kind;

const QString title = QStringLiteral("Export TEIF");
const QString folderKey = QStringLiteral("teif/dossier");

void exportTeif(ListScreen& list, Kind kind)
{
    // Read before the folder dialog: the list reads its rows again when it is active once more.
    const QList<int> numbers = teifExportNumbers(list);
    TDataservice* data = TDataservice::instance();
    if (numbers.isEmpty() || !data)
        return;
    const QString folder = QFileDialog::getExistingDirectory(
        &list, QStringLiteral("Dossier des factures électroniques"),
        userPreference(folderKey, QDir::homePath()).toString());
    if (folder.isEmpty())
        return;
    // The chosen folder is saved so that the next dialog opens there.
    setUserPreference(folderKey, folder);

    const QDir dir(folder);
    std::vector<std::pair<QString, QByteArray>> files;
    QStringList problems;
    try {
        for (int number : numbers) {
            // The inner catch lets every document be checked so that all problems are listed
            // together; a database error reaches the outer catch and stops at once.
            try {
                files.emplace_back(sales::teif::teifFileName(kind, number),
                                   sales::teif::buildTeif(data->connection(), kind, number));
            } catch (const sales::teif::TeifError& e) {
                problems << e.problems;
            }
        }
    } catch (const db::Error& e) {
        reportError(e);
        return;
    }
    // Any problem means no file is written, even for documents that built.
    if (!problems.isEmpty()) {
        reportError(QStringLiteral("Aucun fichier n'a été écrit.\n") + problems.join(u'\n'));
        return;
    }
    QStringList written;
    for (const auto& [name, xml] : files) {
        QString why;
        if (!files::writeWhole(dir.filePath(name), xml, &why)) {
            // A failed write stops at that file; files already written stay and are named.
            // Example: if the third of three fails, the message lists the first two.
            reportError(written.isEmpty() ? why
                                          : why + QStringLiteral("\nDéjà écrits : ") + written.join(QStringLiteral(", ")));
            return;
        }
        written << name;
    }
    QMessageBox::information(&list, title,
                             QStringLiteral("Fichier(s) TEIF écrit(s) dans %1 :\n%2")
                                 .arg(QDir::toNativeSeparators(folder), written.join(u'\n')));
}

} // namespace

QList<int> teifExportNumbers(const ListScreen& list)
{
    const db::Dataset& documents = list.dataset();
    // A closed list or no current row gives an empty list, which the export treats as nothing to
    // do.
    if (!documents.isOpen() || documents.currentRow() < 0)
        return {};
    // A credit note's number column bears the invoice's name.
    const int number = documents.field(col::clifacture::NFACTURE).index();
    QList<int> numbers;
    const QModelIndexList rows = list.grid()->selectionModel()->selectedRows();
    // With one selected row or none, the current row is taken. Example: selected rows with numbers
    // 12 and 5 give {5, 12}.
    if (rows.size() > 1) {
        for (const QModelIndex& row : rows)
            numbers << documents.value(row.row(), number).toInt();
        std::sort(numbers.begin(), numbers.end());
    } else {
        numbers << documents.value(documents.currentRow(), number).toInt();
    }
    return numbers;
}

void addTeifExport(ListScreen& list, Kind kind)
{
    // Extended selection lets Shift and Ctrl mark several rows for teifExportNumbers.
    list.grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.addButton(title, [&list, kind] { exportTeif(list, kind); });
}
