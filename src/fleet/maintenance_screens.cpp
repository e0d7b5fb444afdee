/*
 * Declares and drives the maintenance record screen and its list. maintenanceDecl builds the
 * header fields, the previous-maintenance section, the part-line grid with its two lookups and the
 * print entry. The article lookup reads the current line's kind and the record's truck, date and
 * index at call time, through references to both datasets. TFrmentretienmaj reacts to focus
 * leaving the date, truck and index controls: it fills the period, loads the previous maintenance
 * and warns about the index. It also watches the grid's current cell to check serial numbers.
 * createMaintenanceList ties the shared ientretien dataset to a list that opens this screen for
 * editing.
 */
#include "maintenance_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/dataset.h"
#include "guarded.h"
#include "line_grid.h"
#include "list_screen.h"
#include "maintenance_pickers.h"
#include "maintenance_rules.h"
#include "vehicle_choosers.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTimer>

namespace {

namespace e = col::entretien;
namespace l = col::entretiendetail;

// The article lookup captures records and lines by reference, so the declaration is usable only
// while both datasets live; the constructor passes it the shared line dataset.
DocumentDecl maintenanceDecl(db::Dataset& records, db::Dataset& lines)
{
    DocumentDecl d;
    d.className = QStringLiteral("TFrmentretienmaj");
    d.caption = QStringLiteral("Entretien des Camions");
    // The truck field is a lookup over the registrations of the camion table, sorted by matricule.
    DocField truck{QStringLiteral("Camion"), [](FieldBinder& b) {
                       return b.lookup(e::CAMION, QStringLiteral("select matricule from camion order by matricule"),
                                       QStringLiteral("MATRICULE"), QStringLiteral("MATRICULE"));
                   }};
    DocField label = textField(QStringLiteral("Libéllé"), e::LIBELLE);
    label.span = 2;
    d.sections = {
        {QString(), 3,
         {shownField(QStringLiteral("N°"), e::NUMERO), textField(QStringLiteral("N°Manuel"), e::NUMEROBON),
          dateField(QStringLiteral("Date"), e::DATELE), truck, dateField(QStringLiteral("Du"), e::DATEDU),
          dateField(QStringLiteral("Au"), e::DATEAU),
          choiceField(QStringLiteral("Type Entretien"), e::TYPENTRETIEN,
                      {QStringLiteral("Préventif"), QStringLiteral("Accidentel")}, true),
          textField(QStringLiteral("Lieu de l'Opération"), e::LIEUOPERATION), textField(QStringLiteral("Cause"), e::CAUSE),
          label, numberField(QStringLiteral("Nb Heure"), e::NBHEURE), numberField(QStringLiteral("Index Km"), e::INDEXKM),
          numberField(QStringLiteral("Main d'Oeuvre"), e::MAINOEUVRE)}},
        {QStringLiteral("Données Dernier Entretien"), 3,
         {shownField(QStringLiteral("Nb Heure"), e::NBHEUREPRECEDENT),
          shownField(QStringLiteral("Index Km"), e::INDEXPRECEDENT),
          shownField(QStringLiteral("Montant Entretien"), e::MONTANTPRECEDENT)}},
    };

    DocLines docLines;
    docLines.title = QStringLiteral("Détail Article");
    docLines.dataset = &lines;
    docLines.headerField = e::NUMERO;
    docLines.grid.columns = {{l::TYPEOPERATION, QStringLiteral("Type")},
                             {l::TYPEENTRETIEN, QStringLiteral("Type Entretien")},
                             {l::ARTICLE, QStringLiteral("Article")},
                             {l::DESIGNATION, QStringLiteral("Désignation")},
                             {l::NUMEROSERIE, QStringLiteral("N°Série")},
                             {l::EMPLACEMENT, QStringLiteral("Emplacement")},
                             {l::QUANTITE, QStringLiteral("Qté")},
                             {l::PRIX, QStringLiteral("Prix")},
                             {l::TVA, QStringLiteral("Tva %")},
                             {l::HTAXEBRUT, QStringLiteral("Total HT")},
                             {l::TOTAL, QStringLiteral("Total TTC")},
                             {l::DATEPROCHAINENTRETIEN, QStringLiteral("Date Pr.Ent.")},
                             {l::PROCHAINENTRETIENKM, QStringLiteral("Proch. Km")},
                             {l::CAUSE, QStringLiteral("Cause")}};
    // TVA, HTAXEBRUT, TOTAL and CAUSE are not in the entry order; the first three are also made
    // read-only by the constructor.
    docLines.grid.enterFields = {l::TYPEOPERATION, l::TYPEENTRETIEN, l::ARTICLE, l::DESIGNATION,
                                 l::NUMEROSERIE,   l::EMPLACEMENT,   l::QUANTITE, l::PRIX,
                                 l::DATEPROCHAINENTRETIEN, l::PROCHAINENTRETIENKM};
    docLines.grid.keyField = l::ARTICLE;
    docLines.grid.quantityField = l::QUANTITE;
    docLines.grid.priceField = l::PRIX;

    LinePick type;
    type.field = l::TYPEENTRETIEN;
    type.resolve = [](const QString& typed, QWidget* parent) { return resolveMaintenanceType(typed, parent); };
    type.whenEmpty = true;
    // The article by the line's kind: a row of the truck's programme, or a product of the line's type.
    LinePick article;
    article.field = l::ARTICLE;
    article.whenEmpty = true;
    // The result depends on the line's TYPEOPERATION, trimmed and upper-cased. P searches the
    // truck's programme and adds next-change values from the record's date and index. A searches
    // the catalogue of the line's maintenance type. Any other kind, including an empty one,
    // returns the typed text as the code with no values.
    article.resolve = [&records, &lines](const QString& typed, QWidget* parent) -> std::optional<PickedRow> {
        const QString kind = lines.field(l::TYPEOPERATION).asString().trimmed().toUpper();
        db::Connection& connection = records.connection();
        if (kind == QLatin1String("P")) {
            const std::optional<PickedRow> row = resolveProgrammeRow(records.field(e::CAMION).asString(), typed, parent);
            if (!row)
                return std::nullopt;
            // The record's date and index are read at pick time, so an article picked before the
            // index is typed gets its next-change km from an index of 0.
            return maintenance::lineFromProgramme(connection, *row, records.field(e::DATELE).asDate(),
                                                  records.value(e::INDEXKM));
        }
        if (kind == QLatin1String("A")) {
            const std::optional<PickedRow> row =
                resolveMaintenanceProduct(lines.field(l::TYPEENTRETIEN).asString(), typed, parent);
            if (!row)
                return std::nullopt;
            return maintenance::lineFromProduct(*row);
        }
        PickedRow asTyped; // no kind: nothing looked up
        asTyped.code = typed;
        return asTyped;
    };
    // Every value of the row is copied onto the line under its column name. A rate or price still
    // empty afterwards is then set to 0, as for a programme article missing from the catalogue or
    // a product without a price.
    article.apply = [](db::Dataset& line, const PickedRow& row) {
        for (auto it = row.values.cbegin(); it != row.values.cend(); ++it)
            line.setValue(it.key(), it.value());
        for (const QString& f : {QString(l::TVA), QString(l::PRIX)})
            if (line.field(f).isNull())
                line.setValue(f, 0.0);
    };
    docLines.picks = {type, article};
    d.lines = docLines;
    d.totalsTitle = QString();
    d.totals = {{QStringLiteral("Total  Pièces"), e::MONTANT}};
    // This print entry opens the maintenance types screen instead of a report, reaching the screen
    // through the form's window.
    d.prints = {{QStringLiteral("Types Entretiens"),
                 [](DocumentForm& form) {
                     // qobject_cast gives null when the window is another class, and then nothing
                     // happens.
                     if (auto* screen = qobject_cast<TFrmentretienmaj*>(form.window()))
                         screen->BtnTypesEntretiensClick();
                 },
                 false}};
    return d;
}

} // namespace

// The shared Ientretiendetail dataset is handed to the declaration, so the article lookup reads
// the same current line as the grid.
TFrmentretienmaj::TFrmentretienmaj(db::Dataset& records, QWidget* parent)
    : EditScreen(records, maintenanceDecl(records, TDataservice::shared(ds::Ientretiendetail)), parent,
                 QStringLiteral("Valider"), QStringLiteral("Fermer"))
{
    setObjectName(QStringLiteral("TFrmentretienmaj"));
    // These three header controls are watched for focus leaving them; see eventFilter.
    date_ = binder().control(e::DATELE);
    truck_ = binder().control(e::CAMION);
    index_ = binder().control(e::INDEXKM);
    for (QWidget* w : {date_, truck_, index_})
        w->installEventFilter(this);
    LineGrid* grid = lineGrid();
    // TYPEOPERATION offers P and A, the two kinds the article lookup recognises.
    grid->setKeyedChoices(l::TYPEOPERATION, {{QStringLiteral("P"), QStringLiteral("P:Programme d'Entretien")},
                                             {QStringLiteral("A"), QStringLiteral("A:Autres")}});
    for (const QString& f : {QString(l::TVA), QString(l::HTAXEBRUT), QString(l::TOTAL)})
        grid->setColumnReadOnly(f);
    // A serial is checked only when the user moves within the same row after leaving the article
    // or serial column; a first selection or a change of row is ignored here.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!previous.isValid() || current.row() != previous.row())
                    return;
                // The column left is mapped to its field through the grid model; a column out of
                // range gives an empty field name, so no check runs.
                const QString left = lineGrid()->datasetModel()->columns().value(previous.column()).field;
                if (left == QLatin1String(l::ARTICLE) || left == QLatin1String(l::NUMEROSERIE))
                    checkSerial();
            });
    resize(1100, 700);
}

LineGrid* TFrmentretienmaj::lineGrid() const
{
    return form()->lineGrid();
}

db::Dataset& TFrmentretienmaj::lines() const
{
    return lineGrid()->dataset();
}

void TFrmentretienmaj::BtnTypesEntretiensClick()
{
    // Opened modally in Manage mode so the types can be edited; nothing is read back afterwards.
    TfrmtypeentretienSelect types(this, CallingMode::Manage);
    types.exec();
}

bool TFrmentretienmaj::eventFilter(QObject* watched, QEvent* event)
{
    // warning_ is set while the index warning is shown, so the focus loss caused by the message
    // box does not run the field handlers again.
    if (event->type() == QEvent::FocusOut && isVisible() && !warning_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Closing the screen, or a window or list opening over it, is not leaving the field.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                          && !form()->resolvesNothingFor(QApplication::focusWidget());
        if (left && watched == date_)
            DateExit();
        else if (left && watched == truck_)
            CamionExit();
        else if (left && watched == index_)
            IndexExit();
    }
    // The event is passed on to EditScreen in every case, so the base class still sees the focus
    // change.
    return EditScreen::eventFilter(watched, event);
}

void TFrmentretienmaj::DateExit()
{
    // Runs under guarded, like the other exits, so a failure while filling stays inside the focus
    // handler.
    guarded([&] { maintenance::fillPeriodFromDate(dataset()); });
}

void TFrmentretienmaj::CamionExit()
{
    guarded([&] {
        // Nothing is filled while the dataset is closed or has no current row, since fillPrevious
        // may put the record into edit mode.
        if (dataset().isOpen() && dataset().currentRow() >= 0)
            maintenance::fillPrevious(dataset());
    });
}

void TFrmentretienmaj::IndexExit()
{
    db::Dataset& record = dataset();
    // A closed dataset, no current row, or an index past the previous one returns at once without
    // a warning.
    if (!record.isOpen() || record.currentRow() < 0 || !maintenance::indexNotPastPrevious(record))
        return;
    const QVariant typed = record.value(e::INDEXKM);
    // The requirement that warnedIndex_ be valid keeps its initial empty QVariant from ever
    // matching the typed index.
    if (typed == warnedIndex_ && warnedIndex_.isValid())
        return; // warned once: the record may still be validated with it
    // An empty index is stored as an empty string so that warnedIndex_ becomes valid and records
    // that a warning was given.
    warnedIndex_ = typed.isNull() ? QVariant(QStringLiteral("")) : typed;
    warning_ = true;
    QMessageBox::warning(this, QStringLiteral("Attention"), maintenance::indexWarning);
    warning_ = false;
    // warning_ is cleared before focus returns to the index, so later exits from the field are
    // handled again.
    index_->setFocus(Qt::OtherFocusReason);
}

void TFrmentretienmaj::checkSerial()
{
    db::Dataset& line = lines();
    // Without an open line dataset and a current line there is nothing to compare.
    if (!line.isOpen() || line.currentRow() < 0)
        return;
    std::optional<maintenance::SerialClash> clash;
    // If the query fails, clash stays empty and no warning is shown.
    guarded([&] {
        clash = maintenance::serialClash(line.connection(), line.field(l::ARTICLE).asString(),
                                         line.field(l::NUMEROSERIE).asString(), line.field(l::NUMERO).asInteger(),
                                         line.field(l::LG).asInteger());
    });
    // The key joins record number, line number, article and serial, e.g. 15/2/FILTRE/A123. The
    // same line with the same article and serial is warned about once, and changing any part of
    // the key warns again.
    const QString seen = QStringLiteral("%1/%2/%3/%4")
                             .arg(line.field(l::NUMERO).asInteger())
                             .arg(line.field(l::LG).asInteger())
                             .arg(line.field(l::ARTICLE).asString(), line.field(l::NUMEROSERIE).asString());
    if (!clash || seen == warnedSerial_)
        return;
    warnedSerial_ = seen;
    QMessageBox::warning(this, QStringLiteral("Attention"), clash->message());
    // Back to the line's maintenance type, to look at the line again; it is not refused.
    QTimer::singleShot(0, this, [grid = lineGrid()] { grid->goToField(l::TYPEENTRETIEN); });
}

// The list and every edit screen it opens share the ientretien dataset; the editScreen callback
// captures the reference returned by TDataservice::shared.
ListScreen* createMaintenanceList(QWidget* parent)
{
    db::Dataset& records = TDataservice::shared(ds::ientretien);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmentretien");
    decl.caption = QStringLiteral("Entretiens des Camions");
    decl.title = QStringLiteral("Entretiens");
    decl.dataset = ds::ientretien;
    decl.table = e::table;
    decl.columns = {{e::NUMERO, QStringLiteral("N°Mvt")},
                    {e::NUMEROBON, QStringLiteral("N°Manuel")},
                    {e::DATELE, QStringLiteral("Dt Opération")},
                    {e::CAMION, QStringLiteral("Camion")},
                    {e::LIBELLE, QStringLiteral("Libellé Opération")},
                    {e::LIEUOPERATION, QStringLiteral("Lieu de l'Opération")},
                    {e::MAINOEUVRE, QStringLiteral("Main d'Oeuvre")},
                    {QString::fromLatin1(maintenance::MONTANTENTRETIEN), QStringLiteral("Montant Total")}};
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("entretien|entretiens");
    decl.rereadKey = e::NUMERO;
    decl.rereadAfterEdit = true;
    decl.closeCaption = QStringLiteral("Quitter");
    // Each edit creates a new TFrmentretienmaj over the list's own records, so the edit screen
    // works on the list's current row.
    decl.editScreen = [&records](QWidget* p) { return new TFrmentretienmaj(records, p); };
    return new ListScreen(decl, records, parent);
}
