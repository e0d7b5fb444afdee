/*
 * Exports the client list to an .xlsx workbook with libxlsxwriter and then opens it.
 * exportClientList picks a fresh file name in the documents folder. writeClientSheet has
 * files::writeWholeThrough call writeWorkbook on a scratch path. The opener held in a
 * function-local static then launches the file, and setSheetOpener can swap that opener. The
 * column list decides both the header titles and which dataset field fills each column.
 */
#include "client_export.h"

#include "db/dataset.h"
#include "error_report.h"
#include "files/whole_file.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <xlsxwriter.h>

namespace {

SheetOpener& opener()
{
    // By default the file is handed to the desktop's handler for its type.
    static SheetOpener o = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return o;
}

lxw_datetime sheetDate(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    // Milliseconds are dropped; only whole seconds reach the sheet.
    return {d.year(), d.month(), d.day(), h.hour(), h.minute(), double(h.second())};
}

// The workbook at file, which libxlsxwriter writes itself; false when it could not.
bool writeWorkbook(db::Dataset& clients, const QList<db::DatasetModel::Column>& columns, const QString& file)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    if (!wb)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(wb, "Clients");
    lxw_format* title = workbook_add_format(wb);
    format_set_bold(title);
    format_set_bottom(title, LXW_BORDER_THIN);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* amount = workbook_add_format(wb);
    format_set_num_format(amount, "#,##0.000");

    std::vector<double> widths;
    for (int c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].title.toUtf8().constData(), title);
        // Each column starts at its title length plus 2 characters and is later widened by longer
        // text.
        widths.push_back(columns[c].title.size() + 2);
    }
    if (clients.isOpen()) {
        clients.fetchAll();
        std::vector<const db::Field*> fields;
        for (const auto& column : columns)
            fields.push_back(clients.findField(column.field));
        for (int r = 0; r < clients.rowCount(); ++r) {
            const lxw_row_t row = lxw_row_t(r + 1);
            for (int c = 0; c < columns.size(); ++c) {
                const db::Field* f = fields[size_t(c)];
                const QVariant v = f ? clients.value(r, f->index()) : QVariant();
                if (v.isNull())
                    continue;
                const lxw_col_t col = lxw_col_t(c);
                // Integer fields are written as plain numbers, floats with the amount format,
                // dates as sheet dates, and everything else as trimmed text. Only text widens its
                // column: a 30-character name makes it 32 wide.
                if (f->type() == db::FieldType::Integer) {
                    worksheet_write_number(sheet, row, col, v.toDouble(), nullptr);
                } else if (f->type() == db::FieldType::Float) {
                    worksheet_write_number(sheet, row, col, v.toDouble(), amount);
                } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                    const QDateTime t = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                    lxw_datetime when = sheetDate(t);
                    worksheet_write_datetime(sheet, row, col, &when, date);
                } else {
                    const QString text = v.toString().trimmed();
                    worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
                    widths[size_t(c)] = std::max(widths[size_t(c)], double(text.size()) + 2);
                }
            }
        }
    }
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(widths[c], 60.0), nullptr);
    // Freezing the first row keeps the titles in view while scrolling.
    worksheet_freeze_panes(sheet, 1, 0);

    // libxlsxwriter writes the file when the workbook is closed, so the result of the close
    // decides success.
    return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

bool writeClientSheet(db::Dataset& clients, const QList<db::DatasetModel::Column>& columns, const QString& path,
                      QString* error)
{
    return files::writeWholeThrough(
        path, [&](const QString& scratch) { return writeWorkbook(clients, columns, scratch); }, error);
}

SheetOpener setSheetOpener(SheetOpener o)
{
    // Returning the previous opener lets a caller put it back afterwards.
    SheetOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

QString exportFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no documents location is known or it cannot be created.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::homePath();
    return folder;
}

QString exportClientList(db::Dataset& clients, const QList<db::DatasetModel::Column>& columns, QWidget* parent)
{
    const QString stem = QDir(exportFolder()).filePath(
        QStringLiteral("Clients %1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))));
    // When the name is already taken, " (2)", " (3)" and so on are appended until a free name is
    // found.
    QString path = stem + QStringLiteral(".xlsx");
    for (int n = 2; QFileInfo::exists(path); ++n) // never over an earlier export
        path = stem + QStringLiteral(" (%1).xlsx").arg(n);
    QString error;
    if (!writeClientSheet(clients, columns, path, &error)) {
        // On failure the error is reported and an empty path is returned, with no message box.
        reportError(error);
        return {};
    }
    // An empty opener, or one that fails, leads to the message telling the user to open the file
    // themselves.
    const bool opened = opener() && opener()(path);
    const QString where = QDir::toNativeSeparators(path);
    QMessageBox::information(parent, QStringLiteral("Export Excel"),
                             opened ? QStringLiteral("La liste des clients est enregistrée dans :\n%1").arg(where)
                                    : QStringLiteral("La liste des clients est enregistrée dans :\n%1\n\nAucun tableur ne "
                                                     "l'a ouverte : ouvrez ce fichier avec votre tableur.")
                                          .arg(where));
    return path;
}
