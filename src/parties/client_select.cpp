/*
 * Declares the client picker over iclient, with three additions for documents. A preset code
 * filters the list once, on the first show. The Add action brings the newly saved client into
 * view. resolveClient looks a typed code up in a fresh iclient copy and falls back to the picker
 * only when the code is unknown. A failing lookup makes resolveClient return nothing without
 * opening the picker.
 */
#include "client_select.h"

#include "client_rules.h"
#include "client_screens.h"
#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"
#include "list_actions.h"
#include "period_box.h"

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

SelectScreenDecl clientPickerDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TFrmClientSelect");
    d.caption = QStringLiteral("Client");
    d.dataset = ds::iclient;
    d.table = QStringLiteral("Client");
    d.columns = {{col::client::CLIENT, QStringLiteral("Code")},
                 {col::client::IDENTITE, QStringLiteral("Identité")},
                 {col::client::VILLE, QStringLiteral("Ville")},
                 {col::client::ADRESSE, QStringLiteral("Adresse")}};
    // The three filter boxes map in order to code, identity and town; codeBox, identityBox and
    // townBox read them as box(0), box(1) and box(2).
    d.boxColumns = {col::client::CLIENT, col::client::IDENTITE, QStringLiteral("ville")};
    d.orderDescColumn = QStringLiteral("CLient");
    d.codeColumn = col::client::CLIENT;
    d.labelColumn = col::client::IDENTITE;
    d.rowNoun = QStringLiteral("client");
    d.editScreen = [](db::Dataset& clients, QWidget* parent) { return new TFrmClientMAJ(clients, parent); };
    // Add goes through BtnAjouterClick so the new client is filtered back into view.
    d.onAdd = [](SelectScreen& picker) { static_cast<TFrmClientSelect&>(picker).BtnAjouterClick(); };
    return d;
}

} // namespace

TFrmClientSelect::TFrmClientSelect(QWidget* parent, CallingMode mode) : SelectScreen(clientPickerDecl(), mode, parent)
{
    addPeriodBox(QStringLiteral("Du:"), QStringLiteral("Au:"));
    resize(760, 480);
}

void TFrmClientSelect::setPresetCode(const QString& code)
{
    // The code is trimmed and uppercased, so " c12 " presets "C12".
    codeBox()->setText(code.trimmed().toUpper());
    preset_ = true;
}

void TFrmClientSelect::showEvent(QShowEvent* event)
{
    const bool first = !opened_;
    opened_ = true;
    // "0" means no client. It is cleared on the first show, before the base class runs, so it
    // never becomes a filter.
    if (first && codeBox()->text() == QStringLiteral("0"))
        codeBox()->clear();
    SelectScreen::showEvent(event);
    // Later shows keep the user's filter and position.
    if (!first)
        return;
    if (preset_)
        FiltrerAffichage();
    grid()->showCurrentRow();
    // Focus goes to the name box, since the code box usually arrives preset.
    identityBox()->setFocus();
}

void TFrmClientSelect::BtnAjouterClick()
{
    db::Dataset& clients = dataset();
    const auto editScreen = [&clients](QWidget* p) { return new TFrmClientMAJ(clients, p); };
    // When the edit is not accepted, the list is refiltered only if the dataset was left closed.
    if (addWithEditScreen(clients, editScreen, this, true) != Accepted) {
        if (!clients.isOpen())
            FiltrerAffichage();
        return;
    }
    // The new code is read while the inserted row is still current, before any refilter.
    const QVariant code = clients.value(col::client::CLIENT);
    const auto show = [&] {
        FiltrerAffichage();
        bool found = false;
        // locate runs only on an open dataset, and a failure inside it counts as not found.
        guarded([&] { found = clients.isOpen() && clients.locate(col::client::CLIENT, code); });
        return found;
    };
    if (!show()) {
        // The filters typed before hide the new client: they give way to it.
        for (int i = 0; i < 3; ++i)
            box(i)->clear();
        // This is the second try, with all three boxes empty. If the client still does not appear,
        // the grid shows whatever row is current.
        show();
    }
    grid()->showCurrentRow();
}

std::optional<PickedRow> resolveClient(const QString& typed, QWidget* parent)
{
    std::optional<PickedRow> known;
    // The lookup uses a private copy of iclient, so the shared iclient is not moved.
    if (!guarded([&] {
            const std::unique_ptr<db::Dataset> clients = TDataservice::instance()->ownDataset(ds::iclient);
            if (findClientByCode(*clients, typed))
                known = pickedRow(*clients, col::client::CLIENT, col::client::IDENTITE);
        }))
        return std::nullopt;
    if (known)
        return known;
    // For an unknown code the picker opens with the code box preset; typing "dup" sets it to
    // "DUP".
    TFrmClientSelect picker(parent);
    picker.setPresetCode(typed);
    return picker.pick();
}
