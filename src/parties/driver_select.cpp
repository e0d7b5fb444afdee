/*
 * Declares the driver picker over IPERSON, filtered on the name, and the ways screens use it. A
 * typed code is first matched against MATRICULE with findByCode. When nothing matches, the picker
 * opens preset on the text. On its first show it replaces its usual filter with a query on
 * MATRICULE or NOMPRENOM starting with the text. driverPick and driverLinePick wrap resolveDriver
 * for header fields and grid columns, and both copy NOMPRENOM into the caller's name field ahead
 * of any further columns.
 */
#include "driver_select.h"

#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"
#include "search_sql.h"

#include <QLineEdit>

namespace {

namespace p = col::personnel;

SelectScreenDecl driverPickerDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TfrmchauffeurSelect");
    d.caption = QStringLiteral("Chauffeurs");
    d.dataset = ds::IPERSON;
    d.table = p::table;
    d.columns = {{p::MATRICULE, QStringLiteral("Matricule")}, {p::NOMPRENOM, QStringLiteral("Nom Prénom")}};
    d.boxColumns = {p::NOMPRENOM};
    d.codeColumn = p::MATRICULE;
    d.labelColumn = p::NOMPRENOM;
    d.rowNoun = QStringLiteral("chauffeur");
    return d;
}

// The name pair always comes first in the copy list; the pairs in `more` follow in the caller's
// order.
QList<std::pair<QString, QString>> driverCopy(const QString& nameField, const QList<std::pair<QString, QString>>& more)
{
    QList<std::pair<QString, QString>> copy = {{p::NOMPRENOM, nameField}};
    copy += more;
    return copy;
}

} // namespace

TfrmchauffeurSelect::TfrmchauffeurSelect(QWidget* parent, CallingMode mode)
    : SelectScreen(driverPickerDecl(), mode, parent)
{
    setModal(true);
    resize(460, 440);
}

void TfrmchauffeurSelect::setPresetCode(const QString& code)
{
    filterBox()->setText(code.trimmed().toUpper());
    // A preset that is empty or all blanks sets no flag, so the picker opens unfiltered rather
    // than running the code-or-name query on nothing.
    preset_ = !filterBox()->text().isEmpty();
}

void TfrmchauffeurSelect::showEvent(QShowEvent* event)
{
    const bool first = !opened_;
    opened_ = true;
    SelectScreen::showEvent(event);
    if (!first)
        return;
    if (preset_)
        filterOnCodeOrName();
    grid()->showCurrentRow();
}

void TfrmchauffeurSelect::filterOnCodeOrName()
{
    db::Dataset& rows = dataset();
    guarded([&] {
        // The dataset is closed before its SQL and parameters change, then reopened on them.
        rows.close();
        SearchStatement st;
        // Each side comes from prefixCondition on its own parameter, S1 or S2; both parameters are
        // then bound to the same pattern.
        st.sql = QStringLiteral("select * from personnel where %1 or %2 order by matricule")
                     .arg(prefixCondition(p::MATRICULE, QStringLiteral("S1")),
                          prefixCondition(p::NOMPRENOM, QStringLiteral("S2")));
        const QString pattern = prefixPattern(filterBox()->text());
        st.params = {{QStringLiteral("S1"), pattern}, {QStringLiteral("S2"), pattern}};
        st.applyTo(rows);
        rows.open();
    });
}

std::optional<PickedRow> resolveDriver(const QString& typed, QWidget* parent)
{
    std::optional<PickedRow> known;
    if (!guarded([&] {
            // The lookup goes straight to the connection through findByCode, with no dataset copy.
            known = findByCode(TDataservice::instance()->connection(), p::table, p::MATRICULE, p::NOMPRENOM, typed);
        }))
        return std::nullopt;
    if (known)
        return known;
    TfrmchauffeurSelect picker(parent);
    picker.setPresetCode(typed);
    return picker.pick();
}

DocPick driverPick(const QString& codeField, const QString& nameField, const QList<std::pair<QString, QString>>& more)
{
    DocPick pick;
    pick.field = codeField;
    // Emptied, the field names no driver any more, and his name goes with him.
    pick.resolve = [](const QString& typed, QWidget* parent) -> std::optional<PickedRow> {
        // An empty PickedRow is returned rather than nullopt, which resolveDriver keeps for a
        // cancelled picker.
        if (typed.isEmpty())
            return PickedRow{};
        return resolveDriver(typed, parent);
    };
    pick.copy = driverCopy(nameField, more);
    // The driver is resolved on leaving the field. required is false, so the header may be left
    // without a driver.
    pick.whenLeft = true;
    pick.keepsHeld = true;
    pick.required = false;
    return pick;
}

LinePick driverLinePick(const QString& codeField, const QString& nameField,
                        const QList<std::pair<QString, QString>>& more)
{
    LinePick pick;
    pick.field = codeField;
    // Unlike driverPick there is no shortcut for empty text: an empty cell goes to resolveDriver
    // as typed.
    pick.resolve = [](const QString& typed, QWidget* parent) { return resolveDriver(typed, parent); };
    pick.copy = driverCopy(nameField, more);
    return pick;
}
