/*
 * Serves itineraries both as a maintenance list and as a picker, from the same SelectScreen
 * declaration. Action buttons are on in both modes, and only Pick mode makes the dialog modal.
 * createItineraryEdit builds the edit form from a one-section DocumentDecl in which NUMERO is
 * required. installItineraryRules sets distance and time to zero on each insert. resolveItinerary
 * looks a numeric entry up by NUMERO with a one-off query; otherwise it opens the picker,
 * prefiltered on the description when the text is not a number.
 */
#include "itinerary_select.h"

#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/dataset.h"
#include "guarded.h"

#include <QLineEdit>

namespace {

namespace i = col::iteneraire;

SelectScreenDecl itineraryDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TFrmiteneraireSelect");
    d.caption = QStringLiteral("Itinéraires");
    d.dataset = ds::iiteneraire;
    d.table = i::table;
    d.columns = {{i::NUMERO, QStringLiteral("N°")},
                 {i::ITENERAIRE, QStringLiteral("Itinéraire")},
                 {i::VILLEDEPART, QStringLiteral("Ville Départ")},
                 {i::VILLEARRIVE, QStringLiteral("Ville d'Arrivée")},
                 {i::DISTANCEKM, QStringLiteral("Distance")},
                 {i::TEMPSNECESSAIRE, QStringLiteral("Temps ")}};
    d.boxColumns = {i::ITENERAIRE};
    d.order = i::ITENERAIRE;
    d.codeColumn = i::NUMERO;
    d.labelColumn = i::ITENERAIRE;
    d.actionButtons = true; // kept up from the picker too
    d.rowNoun = QStringLiteral("itinéraire");
    d.editScreen = [](db::Dataset& rows, QWidget* parent) { return createItineraryEdit(rows, parent); };
    return d;
}

} // namespace

TFrmiteneraireSelect::TFrmiteneraireSelect(QWidget* parent, CallingMode mode)
    : SelectScreen(itineraryDecl(), mode, parent)
{
    // The dialog is modal only as a picker; opened from the ribbon as a list, it is not.
    setModal(mode == CallingMode::Pick);
    resize(720, 420);
}

EditScreen* createItineraryEdit(db::Dataset& itineraries, QWidget* parent)
{
    DocumentDecl d;
    d.className = QStringLiteral("TFrmitenerairemaj");
    d.caption = QStringLiteral("Itinéraire");
    d.sections = {{QString(), 1,
                   {numberField(QStringLiteral("Numéro"), i::NUMERO),
                    textField(QStringLiteral("Iténéraire"), i::ITENERAIRE),
                    textField(QStringLiteral("Ville Départ"), i::VILLEDEPART),
                    textField(QStringLiteral("Ville D'Arrivée"), i::VILLEARRIVE),
                    numberField(QStringLiteral("Distance"), i::DISTANCEKM),
                    numberField(QStringLiteral("Temps"), i::TEMPSNECESSAIRE)}}};
    // Only the number is required; description, towns, distance and time may be saved empty.
    d.rules = [](DocumentForm& form) { form.binder().require(i::NUMERO); };
    auto* s = new EditScreen(itineraries, d, parent);
    s->resize(460, 280);
    return s;
}

void installItineraryRules(db::Dataset& iiteneraire)
{
    // Runs after each insert on this dataset, so a new row starts with DISTANCEKM and
    // TEMPSNECESSAIRE at 0.
    iiteneraire.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        d.setValue(i::DISTANCEKM, 0);
        d.setValue(i::TEMPSNECESSAIRE, 0);
    });
}

std::optional<PickedRow> resolveItinerary(const QString& typed, QWidget* parent)
{
    bool isNumber = false;
    // " 12 " parses to 12 after trimming; "12a" or an empty string leaves isNumber false.
    const int number = typed.trimmed().toInt(&isNumber);
    std::optional<PickedRow> known;
    // A non-number skips the query entirely. Only a number whose query fails returns nothing
    // without opening the picker.
    if (isNumber && !guarded([&] {
            db::Dataset q(TDataservice::instance()->connection(), QStringLiteral("QueryItineraire"));
            q.setSql(QStringLiteral("select * from iteneraire where numero = :numero"));
            q.setParam(QStringLiteral("numero"), number);
            q.open();
            if (!q.isEmpty())
                known = pickedRow(q, i::NUMERO, i::ITENERAIRE);
        }))
        return std::nullopt;
    if (known)
        return known;
    // An unknown number falls through to the picker, left unfiltered because the text is a number.
    TFrmiteneraireSelect picker(parent);
    // Text such as "paris" sets the filter to "PARIS" and applies it before pick() shows the
    // dialog.
    if (!isNumber && !typed.trimmed().isEmpty()) {
        picker.filterBox()->setText(typed.trimmed().toUpper());
        picker.FiltrerAffichage(); // kept when it shows
    }
    return picker.pick();
}

LinePick itineraryPick(const QString& numberField, const QList<std::pair<QString, QString>>& copy)
{
    LinePick pick;
    pick.field = numberField;
    // There is no shortcut for empty text here: an empty cell opens the unfiltered picker.
    pick.resolve = [](const QString& typed, QWidget* parent) { return resolveItinerary(typed, parent); };
    pick.copy = copy;
    return pick;
}
