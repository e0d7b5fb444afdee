/*
 * Implements the client picker and the lookup that documents use for a typed client code. The
 * picker is a SelectScreen configured by clientPickerDecl over iclient. It gets a hidden Du/Au
 * date box in its layout, and the grid's "Ajouter" action is rerouted to its own handler.
 * resolveClient tries the typed code directly and opens the picker, preset with the typed text,
 * only when that fails. showEvent does its one-time setup on the first show, tracked by opened_.
 */
#include "client_select.h"

#include "client_rules.h"
#include "client_screens.h"
#include "data_grid.h"
#include "dataservice.h"
#include "guarded.h"
#include "list_actions.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

SelectScreenDecl clientPickerDecl()
{
    db::Dataset& clients = TDataservice::instance()->dataset(QStringLiteral("iclient"));
    SelectScreenDecl d;
    d.className = QStringLiteral("TFrmClientSelect");
    d.caption = QStringLiteral("Client");
    d.dataset = QStringLiteral("iclient");
    d.table = QStringLiteral("Client");
    d.columns = {{QStringLiteral("CLIENT"), QStringLiteral("Code")},
                 {QStringLiteral("IDENTITE"), QStringLiteral("Identité")},
                 {QStringLiteral("VILLE"), QStringLiteral("Ville")},
                 {QStringLiteral("ADRESSE"), QStringLiteral("Adresse")}};
    // The three filter boxes map in order to code, name and town, so box(0), box(1) and box(2) are
    // those boxes. They match the columns that clientPickerSql filters on.
    d.boxColumns = {QStringLiteral("CLIENT"), QStringLiteral("IDENTITE"), QStringLiteral("ville")};
    d.orderDescColumn = QStringLiteral("CLient");
    d.codeColumn = QStringLiteral("CLIENT");
    d.labelColumn = QStringLiteral("IDENTITE");
    d.rowNoun = QStringLiteral("client");
    d.editScreen = [&clients](QWidget* parent) { return new TFrmClientMAJ(clients, parent); };
    return d;
}

QDateEdit* dateField()
{
    // Both fields start on today; showEvent resets them to today on every show anyway.
    auto* edit = new QDateEdit(QDate::currentDate());
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

} // namespace

TFrmClientSelect::TFrmClientSelect(QWidget* parent) : SelectScreen(clientPickerDecl(), parent)
{
    dateBox_ = new QGroupBox(QStringLiteral("Date"));
    dateBox_->setObjectName(QStringLiteral("dateBox"));
    auto* dates = new QHBoxLayout(dateBox_);
    du_ = dateField();
    du_->setObjectName(QStringLiteral("du"));
    au_ = dateField();
    au_->setObjectName(QStringLiteral("au"));
    dates->addWidget(new QLabel(QStringLiteral("Du:")));
    dates->addWidget(du_, 1);
    dates->addWidget(new QLabel(QStringLiteral("Au:")));
    dates->addWidget(au_, 1);
    dateBox_->hide();
    // The date box is inserted second in the dialog's column only when the base layout is a
    // QVBoxLayout.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(1, dateBox_);

    // A new client is added here, over the picker's own dataset, so that the picker goes on
    // showing it instead of finding its dataset closed by a list screen.
    for (QAction* a : grid()->actions())
        if (a->text() == QStringLiteral("Ajouter")) {
            // disconnect() with no arguments drops every connection of the action, so the default
            // add no longer runs alongside BtnAjouterClick.
            a->disconnect();
            connect(a, &QAction::triggered, this, &TFrmClientSelect::BtnAjouterClick);
        }
    resize(760, 480);
}

void TFrmClientSelect::setPresetCode(const QString& code)
{
    // The code is normalised before it is shown: "  ab1 " becomes "AB1".
    codeBox()->setText(code.trimmed().toUpper());
    preset_ = true;
}

void TFrmClientSelect::setDatesVisible(bool visible)
{
    dateBox_->setVisible(visible);
}

QDate TFrmClientSelect::du() const
{
    return du_->date();
}

QDate TFrmClientSelect::au() const
{
    return au_->date();
}

void TFrmClientSelect::showEvent(QShowEvent* event)
{
    // The period resets to today on every show, not only the first one.
    du_->setDate(QDate::currentDate());
    au_->setDate(QDate::currentDate());
    // From here on, the work is done on the first show only. A preset "0", meaning no code, is
    // cleared from the box so it is not used as a filter.
    const bool first = !opened_;
    opened_ = true;
    if (first && codeBox()->text() == QStringLiteral("0"))
        codeBox()->clear();
    SelectScreen::showEvent(event);
    if (!first)
        return;
    // The preset code is applied as a filter only after the base showEvent has run.
    if (preset_)
        FiltrerAffichage();
    grid()->showCurrentRow();
    identityBox()->setFocus();
}

void TFrmClientSelect::BtnAjouterClick()
{
    db::Dataset& clients = dataset();
    const auto editScreen = [&clients](QWidget* p) { return new TFrmClientMAJ(clients, p); };
    // If the add is not accepted, the list is refiltered only when the dataset was left closed, so
    // the grid is not left empty.
    if (addWithEditScreen(clients, editScreen, this, true) != Accepted) {
        if (!clients.isOpen())
            FiltrerAffichage();
        return;
    }
    // The new client's code is read right after acceptance, before refiltering moves the dataset's
    // position.
    const QVariant code = clients.value(QStringLiteral("CLIENT"));
    const auto show = [&] {
        FiltrerAffichage();
        bool found = false;
        // If locate throws, guarded catches it and found stays false.
        guarded([&] { found = clients.isOpen() && clients.locate(QStringLiteral("CLIENT"), code); });
        return found;
    };
    if (!show()) {
        // The filters typed before hide the new client: they give way to it.
        for (int i = 0; i < 3; ++i)
            box(i)->clear();
        show();
    }
    grid()->showCurrentRow();
}

bool resolveClient(const QString& typed, QWidget* parent)
{
    db::Dataset& clients = TDataservice::instance()->dataset(QStringLiteral("iclient"));
    bool found = false;
    // A database error caught by guarded ends the lookup with false, and the picker is not opened.
    if (!guarded([&] { found = findClientByCode(clients, typed); }))
        return false;
    if (found)
        return true;
    // Reached only when the typed text is not a whole number or no client has that code. The
    // picker is then opened modally on the typed text.
    TFrmClientSelect picker(parent);
    picker.setPresetCode(typed);
    return picker.exec() == QDialog::Accepted;
}
