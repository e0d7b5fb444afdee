/*
 * Declares the control label screens over the parametresrapport table. controlLabelsDecl builds
 * the select screen's declaration, and its edit screen factory is createControlLabelEdit.
 * installControlLabelRules numbers each new label. resolveControlLabel looks the typed text up by
 * label first and opens the picker only when nothing matches.
 */
#include "control_labels.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/dataset.h"
#include "guarded.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

namespace p = col::parametresrapport;

SelectScreenDecl controlLabelsDecl(CallingMode mode)
{
    SelectScreenDecl d;
    d.className = QStringLiteral("Tfrmparametresvisiteselect");
    d.caption = QStringLiteral("Paramètres Visites");
    d.dataset = ds::iparametrecontrole;
    d.table = p::table;
    d.columns = {{p::ORDRE, QStringLiteral("Ordre")},
                 {p::LIBELLECONTROLE, QStringLiteral("Libellé Contrôle")},
                 {p::SELECTION, QStringLiteral("Sélection")}};
    d.boxColumns = {p::LIBELLECONTROLE};
    d.order = QStringLiteral("libellecontrole");
    // The label is both the code and the label of a row, so a picked row's code is the label text
    // itself.
    d.codeColumn = p::LIBELLECONTROLE;
    d.labelColumn = p::LIBELLECONTROLE;
    d.rowNoun = QStringLiteral("contrôle|contrôles");
    // Only the Manage mode gets the action buttons; Pick shows the bare list.
    d.actionButtons = mode == CallingMode::Manage;
    d.editScreen = [](db::Dataset& labels, QWidget* parent) { return createControlLabelEdit(labels, parent); };
    return d;
}

} // namespace

Tfrmparametresvisiteselect::Tfrmparametresvisiteselect(QWidget* parent, CallingMode mode)
    : SelectScreen(controlLabelsDecl(mode), mode, parent)
{
    setModal(true);
    resize(520, 420);
}

EditScreen* createControlLabelEdit(db::Dataset& labels, QWidget* parent)
{
    auto* s = new EditScreen(labels, QStringLiteral("Paramètres Visites"), parent);
    s->setObjectName(QStringLiteral("Tfrmparametresvisitemaj"));
    s->addField(QStringLiteral("Ordre"), s->binder().number(p::ORDRE));
    s->addField(QStringLiteral("Libellé Contrôle"), s->binder().text(p::LIBELLECONTROLE));
    // The selection is limited to the two values O and N.
    s->addField(QStringLiteral("Selection"), s->binder().choice(p::SELECTION, {QStringLiteral("O"), QStringLiteral("N")}));
    // Only the order is required; the label and selection may be left as they are.
    s->binder().require(p::ORDRE);
    return s;
}

void installControlLabelRules(db::Dataset& iparametrecontrole)
{
    iparametrecontrole.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        // The next order is the largest stored order plus one, read on the dataset's own
        // connection. Orders 1, 2 and 5 give 6, and coalesce turns an empty table into 1.
        db::Dataset q(d.connection(), QStringLiteral("ordresuivant"));
        q.setSql(QStringLiteral("select coalesce(max(ordre), 0) + 1 from parametresrapport"));
        q.open();
        d.setValue(p::ORDRE, q.value(0, 0));
    });
}

std::optional<PickedRow> resolveControlLabel(const QString& typed, QWidget* parent)
{
    std::optional<PickedRow> known;
    // When guarded reports that the lookup failed, the result is nothing, as for a cancelled pick,
    // and no picker is opened.
    if (!guarded([&] {
            known = findByCode(TDataservice::instance()->connection(), p::table, p::LIBELLECONTROLE,
                               p::LIBELLECONTROLE, typed);
        }))
        return std::nullopt;
    if (known)
        return known;
    // A modal picker in Pick mode, without buttons; its pick gives nothing when cancelled.
    Tfrmparametresvisiteselect labels(parent, CallingMode::Pick);
    return labels.pick();
}
