/*
 * Turns an ImportSheet into rows of one of five tables, and repairs the tables that receipts refer
 * to. The file's captions are matched to table columns by a remembered choice or by name, compared
 * without accents, spaces or case, and the choices are stored per table in the user's preferences.
 * importSheet converts each cell to its column's type and posts row by row inside one unit of
 * work. It commits only when no row was refused, so a file is imported whole or not at all.
 * correctReceipts walks every receipt and adds the clients, branches, risks and families it names
 * that the tables lack.
 */
#include "import_rules.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"
#include "user_preferences.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

namespace f = col::clifacture;

QString comparable(QString name)
{
    // Decomposition splits accented letters into a letter plus a mark, and the marks are then
    // dropped: "Nom Prénom" and "NOM_PRENOM" both give "NOMPRENOM".
    name = name.normalized(QString::NormalizationForm_D);
    QString out;
    for (QChar c : name)
        if (c.isLetterOrNumber() && c.category() != QChar::Mark_NonSpacing)
            out += c.toUpper();
    return out;
}

QString preferenceKey(ImportTarget target)
{
    // For example, the Quittances mapping is kept under "Importation/" followed by the clifacture
    // table's name.
    return QStringLiteral("Importation/") + importTarget(target).table;
}

// Dates as the files write them: dd/mm/yyyy (or with -/.), yyyy-mm-dd, dBase's yyyymmdd, a
// spreadsheet's day number.
QVariant dateOf(const QString& text)
{
    // The formats are tried in order and the first valid one wins; "05/03/2024" is read day first,
    // as 5 March.
    for (const char* format : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy", "yyyy-MM-dd", "yyyyMMdd", "d/M/yy"}) {
        QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid()) {
            // Years below 100 are moved into the 2000s: 24 becomes 2024.
            if (d.year() < 100)
                d = d.addYears(2000 - 1900);
            return d;
        }
    }
    // A date followed by a time, as in "2024-03-05 10:30" or "2024-03-05T10:30", is retried with
    // the date alone. The retry ends because a second cut changes nothing.
    const QString day = text.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0);
    if (day != text)
        return dateOf(day);
    bool number = false;
    const double serial = text.toDouble(&number);
    // A day number counts from 30 December 1899 and its fraction is dropped by floor: 2.75 gives 1
    // January 1900.
    if (number && serial > 0 && serial < 2958466)
        return QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
    throw db::Error(db::ErrorKind::RuleRefused, QStringLiteral("« %1 » n'est pas une date.").arg(text));
}

QVariant numberOf(const QString& text, bool whole)
{
    QString t = text;
    // Group spaces are removed, whether ordinary, no-break or narrow no-break.
    t.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
    // One comma and no dot means a decimal comma: "1 234,5" becomes 1234.5, while "1,234.5" keeps
    // its comma and is refused.
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw db::Error(db::ErrorKind::RuleRefused, QStringLiteral("« %1 » n'est pas un nombre.").arg(text));
    // For integer columns 3.0 passes as 3 and 3.5 is refused; the value returned is a double
    // either way.
    if (whole && value != std::floor(value))
        throw db::Error(db::ErrorKind::RuleRefused, QStringLiteral("« %1 » n'est pas un nombre entier.").arg(text));
    return value;
}

// A file's text as the column takes it: "Null" and empty cells are empty, "True"/"False" are 1/0.
QVariant valueFor(const db::Field& field, const QString& cell)
{
    const QString text = cell.trimmed();
    if (text.isEmpty() || text == QLatin1String("Null"))
        return {};
    switch (field.type()) {
    case db::FieldType::Date:
        return dateOf(text);
    case db::FieldType::Integer:
    case db::FieldType::Float:
        // Matches the "True" and "False" that readXlsx writes for boolean cells.
        if (text == QLatin1String("True") || text == QLatin1String("False"))
            return text == QLatin1String("True") ? 1 : 0;
        return numberOf(text, field.type() == db::FieldType::Integer);
    default:
        return cell; // texts as written, spaces included
    }
}

// A receipt gets the invoice's rules from its dataset; the year it belongs to follows its date.
void receiptRules(db::Dataset& row)
{
    // Fills the year only when it is empty and a date is present; a year given in the file is
    // kept.
    if (row.field(f::EXERCICE).isNull() && !row.field(f::DATELE).isNull())
        row.setValue(f::EXERCICE, row.field(f::DATELE).asDate().year());
}

bool exists(db::Connection& connection, const QString& sql, const QVariant& value)
{
    db::Statement st(connection, sql);
    st.setParam(0, value);
    st.open();
    // True when the first value of the first row is above zero, that is when the count found a
    // row.
    const bool found = st.next() && st.value(0).toInt() > 0;
    st.closeCursor();
    return found;
}

} // namespace

const QList<ImportTargetInfo>& importTargets()
{
    // Both importTarget and importTargetNamed search this list.
    static const QList<ImportTargetInfo> targets = {
        {ImportTarget::Clients, QStringLiteral("Clients"), QStringLiteral("clients"), ds::iclient, col::client::table},
        {ImportTarget::Fournisseurs, QStringLiteral("Fournisseurs"), QStringLiteral("fournisseurs"), ds::ifournis,
         col::fournis::table},
        {ImportTarget::Branches, QStringLiteral("Branches"), QStringLiteral("branches"), ds::IBRANCHE, col::branche::table},
        {ImportTarget::Risques, QStringLiteral("Risque"), QStringLiteral("risques"), ds::IRISQUE, col::risque::table},
        {ImportTarget::Quittances, QStringLiteral("Quittance"), QStringLiteral("quittances"), ds::ifacture,
         col::clifacture::table},
    };
    return targets;
}

const ImportTargetInfo& importTarget(ImportTarget target)
{
    for (const ImportTargetInfo& info : importTargets())
        if (info.target == target)
            return info;
    // An unknown target falls back to the first entry, Clients.
    return importTargets().first();
}

std::optional<ImportTarget> importTargetNamed(const QString& commandWord)
{
    for (const ImportTargetInfo& info : importTargets())
        if (info.command.compare(commandWord, Qt::CaseInsensitive) == 0)
            return info.target;
    return std::nullopt;
}

QStringList matchColumns(const QStringList& header, const QStringList& columns, const QHash<QString, QString>& saved)
{
    QStringList chosen;
    // The result runs parallel to header, with one column name, or an empty one, per caption.
    for (const QString& caption : header) {
        QString column;
        const QString remembered = saved.value(caption);
        // A remembered column is used only if the table still has it. Otherwise the last column
        // whose comparable form matches is taken, or none.
        if (!remembered.isEmpty() && columns.contains(remembered))
            column = remembered;
        else
            for (const QString& c : columns)
                if (comparable(c) == comparable(caption))
                    column = c;
        chosen << column;
    }
    return chosen;
}

QHash<QString, QString> savedMapping(ImportTarget target)
{
    QHash<QString, QString> mapping;
    const QVariantMap stored = userPreference(preferenceKey(target)).toMap();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        mapping.insert(it.key(), it.value().toString());
    return mapping;
}

void saveMapping(ImportTarget target, const QStringList& header, const QStringList& columns)
{
    QVariantMap stored = userPreference(preferenceKey(target)).toMap();
    // Merged into what is already stored, so captions from other files keep their choices. An
    // empty choice is stored too, and next time matchColumns falls back to name matching for it.
    for (int i = 0; i < header.size() && i < columns.size(); ++i)
        stored.insert(header[i], columns[i]);
    setUserPreference(preferenceKey(target), stored);
}

QStringList tableColumns(TDataservice& module, ImportTarget target)
{
    const ImportTargetInfo& info = importTarget(target);
    // The condition is always false, so no rows come back, but the statement still describes every
    // column.
    db::Statement st(module.connection(), QStringLiteral("select * from %1 where 1 = 0").arg(info.table));
    QStringList names;
    for (const db::Column& c : st.columns())
        names << c.name;
    return names;
}

QString ImportReport::text() const
{
    // Otherwise the first line gives the refused and read counts, and each refusal follows on its
    // own line, with its column when one is known.
    if (ok())
        return QStringLiteral("%1 ligne(s) importée(s).").arg(imported);
    QStringList lines;
    lines << QStringLiteral("Aucune ligne importée : %1 ligne(s) refusée(s) sur %2. Corrigez le fichier puis "
                            "importez-le de nouveau.")
                 .arg(refused.size())
                 .arg(read);
    for (const RefusedRow& r : refused)
        lines << (r.column.isEmpty() ? QStringLiteral("Ligne %1 : %2").arg(r.line).arg(r.reason)
                                     : QStringLiteral("Ligne %1, colonne %2 : %3").arg(r.line).arg(r.column, r.reason));
    return lines.join(QLatin1Char('\n'));
}

ImportReport importSheet(TDataservice& module, ImportTarget target, const ImportSheet& sheet,
                         const QStringList& columns, bool emptyFirst)
{
    const ImportTargetInfo& info = importTarget(target);
    ImportReport report;
    report.read = int(sheet.rows.size());
    if (std::all_of(columns.begin(), columns.end(), [](const QString& c) { return c.isEmpty(); })) {
        report.refused << RefusedRow{1, QString(),
                                     QStringLiteral("aucune colonne du fichier ne correspond à une colonne de la table %1.")
                                         .arg(info.table)};
        return report;
    }
    std::unique_ptr<db::Dataset> rows = module.ownDataset(info.dataset);
    // Everything below, the emptying included, runs inside this unit of work until commit.
    db::UnitOfWork work(module.connection());
    if (emptyFirst) {
        db::Statement empty(module.connection(), QStringLiteral("delete from %1").arg(info.table));
        empty.setReading(false);
        empty.execute();
    }
    // An empty result to append to, carrying all the table's fields.
    rows->setSql(QStringLiteral("select * from %1 where 1 = 0").arg(info.table));
    rows->open();
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QStringList& cells = sheet.rows[r];
        const int line = r + 2;
        rows->append();
        bool refused = false;
        // The first bad cell refuses the row, and its remaining cells are not tried.
        for (int c = 0; c < columns.size() && !refused; ++c) {
            if (columns[c].isEmpty())
                continue;
            db::Field* field = rows->findField(columns[c]);
            // Unknown, calculated and read-only columns are skipped without refusing the row.
            if (!field || field->isCalculated() || field->isReadOnly())
                continue;
            try {
                // A cell missing from a short row reads as an empty text, which becomes null.
                field->setValue(valueFor(*field, cells.value(c)));
            } catch (const db::Error& e) {
                report.refused << RefusedRow{line, columns[c], e.message()};
                refused = true;
            }
        }
        if (!refused) {
            try {
                if (target == ImportTarget::Quittances)
                    receiptRules(*rows);
                rows->post();
            } catch (const db::Error& e) {
                // Errors raised on post carry their own column when they know it.
                report.refused << RefusedRow{line, e.column(), e.message()};
                refused = true;
            }
        }
        // A refused row is cancelled so that the next append starts clean; the loop goes on to
        // collect every refusal.
        if (refused)
            rows->cancel();
        else
            ++report.imported;
    }
    if (!report.ok()) {
        // Refusals set the count to zero, since nothing is committed.
        report.imported = 0;
        return report; // the unit of work rolls everything back, the emptying included
    }
    // Reached only when no row was refused.
    work.commit();
    return report;
}

QString CorrectionReport::text() const
{
    QStringList lines;
    lines << QStringLiteral("Correction terminée : %1 client(s), %2 branche(s), %3 risque(s) et %4 famille(s) "
                            "ajoutés ; %5 libellé(s) de famille mis à jour.")
                 .arg(clients)
                 .arg(branches)
                 .arg(risks)
                 .arg(familiesAdded)
                 .arg(familiesLabelled);
    if (!skipped.isEmpty()) {
        lines << QStringLiteral("Codes vides laissés de côté :");
        lines << skipped;
    }
    return lines.join(QLatin1Char('\n'));
}

CorrectionReport correctReceipts(TDataservice& module)
{
    namespace c = col::client;
    CorrectionReport report;
    db::Connection& connection = module.connection();
    // One unit of work holds every addition, and it is committed only at the end, after the last
    // receipt.
    db::UnitOfWork work(connection);
    std::unique_ptr<db::Dataset> clients = module.ownDataset(ds::iclient);
    // The client, branch and risk datasets open empty and are used only to append rows.
    clients->setSql(QStringLiteral("select * from client where 1 = 0"));
    clients->open();
    std::unique_ptr<db::Dataset> branches = module.ownDataset(ds::IBRANCHE);
    branches->setSql(QStringLiteral("select * from branche where 1 = 0"));
    branches->open();
    std::unique_ptr<db::Dataset> risks = module.ownDataset(ds::IRISQUE);
    risks->setSql(QStringLiteral("select * from risque where 1 = 0"));
    risks->open();
    std::unique_ptr<db::Dataset> families = module.ownDataset(ds::Ifamillecontrat);
    // Families are looked up by code, ignoring case, and the dataset is reopened for each receipt.
    families->setSql(QStringLiteral("select * from famillecontrat where upper(code) = upper(:code)"));

    db::Dataset receipts(connection, QStringLiteral("receipts"));
    receipts.setSql(QStringLiteral("select nfacture, client, identite, branche, risque, famille from clifacture "
                                   "order by nfacture"));
    receipts.open();
    // Every receipt is loaded before they are walked by index.
    receipts.fetchAll();
    for (int r = 0; r < receipts.rowCount(); ++r) {
        receipts.setCurrentRow(r);
        const QString number = receipts.field(f::NFACTURE).asString();
        // Adds a line such as "Quittance N°12 : branche vide" to the report.
        auto skip = [&](const char* what) {
            report.skipped << QStringLiteral("Quittance N°%1 : %2 vide").arg(number, QLatin1String(what));
        };
        // A client is looked up by its exact value, while branches, risks and families below are
        // matched on trimmed text, ignoring case.
        if (receipts.field(f::CLIENT).isNull()) {
            skip("client");
        } else if (!exists(connection, QStringLiteral("select count(*) from client where client = ?"),
                           receipts.value(f::CLIENT))) {
            clients->append(); // a new client's defaults
            clients->setValue(c::CLIENT, receipts.value(f::CLIENT));
            clients->setValue(c::IDENTITE, receipts.value(f::IDENTITE));
            clients->post();
            ++report.clients;
        }
        const QString branch = receipts.field(f::BRANCHE).asString().trimmed();
        if (branch.isEmpty()) {
            skip("branche");
        } else if (!exists(connection, QStringLiteral("select count(*) from branche where upper(branche) = upper(?)"),
                           branch)) {
            branches->append();
            branches->setValue(col::branche::BRANCHE, branch);
            branches->post();
            ++report.branches;
        }
        const QString risk = receipts.field(f::RISQUE).asString().trimmed();
        if (risk.isEmpty()) {
            skip("risque");
        } else if (!exists(connection, QStringLiteral("select count(*) from risque where upper(risque) = upper(?)"),
                           risk)) {
            risks->append();
            risks->setValue(col::risque::RISQUE, risk);
            risks->post();
            ++report.risks;
        }
        const QString family = receipts.field(f::FAMILLE).asString().trimmed();
        if (family.isEmpty()) {
            skip("famille");
            // A receipt with no family has nothing left to check.
            continue;
        }
        families->close();
        families->setParam(QStringLiteral("code"), family);
        families->open();
        if (families->isEmpty()) {
            families->append();
            families->setValue(col::famillecontrat::CODE, family);
            // A new family is labelled with the receipt's risk, or null when the risk is empty.
            families->setValue(col::famillecontrat::LIBELLE, risk.isEmpty() ? QVariant() : QVariant(risk));
            families->post();
            ++report.familiesAdded;
        } else if (families->field(col::famillecontrat::LIBELLE).asString() != risk) {
            families->edit();
            families->setValue(col::famillecontrat::LIBELLE, risk.isEmpty() ? QVariant() : QVariant(risk));
            families->post();
            ++report.familiesLabelled;
        }
    }
    work.commit();
    return report;
}
