#include "client_document_screen.h"

#include "client_select.h"
#include "dataservice.h"
#include "guarded.h"
#include "invoice_rules.h"
#include "line_grid.h"
#include "service_screens.h"

#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

ClientDocumentScreen::ClientDocumentScreen(db::Dataset& header, db::Dataset& lines, const DocumentDecl& decl,
                                           ClientRule clientRule, ServiceChoice serviceChoice, QWidget* parent)
    : EditScreen(header, decl, parent, QStringLiteral("Valider"), QStringLiteral("Fermer")),
      lines_(lines),
      client_(qobject_cast<QLineEdit*>(binder().control(QStringLiteral("CLIENT")))),
      clientRule_(std::move(clientRule)),
      serviceChoice_(std::move(serviceChoice))
{
    serviceChoice_.setExemptions([this] { return exemptionsOf(dataset()); });
    client_->installEventFilter(this);
    // No line is stored with a code the catalogue does not hold, whichever way it is left.
    grid()->setLineCheck([this] {
        if (!choosing_)
            ChoisirService();
        return true;
    });
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Leaving the code for another column of the same line; a line just begun is not left.
                if (previous.isValid() && previous.column() == 0 && current.row() == previous.row()
                    && current.column() != 0 && lines_.isEditing() && !choosing_)
                    ChoisirService();
            });
    // A line's service is new to it only when its code differs from the one it was stored with.
    connect(&lines_, &db::Dataset::stateChanged, this, [this, wasEditing = false]() mutable {
        const bool editing = lines_.isEditing();
        if (editing && !wasEditing)
            guarded([this] { serviceChoice_.remember(); });
        wasEditing = editing;
    });
}

LineGrid* ClientDocumentScreen::grid() const
{
    return form()->lineGrid();
}

QString ClientDocumentScreen::totalText(const QString& field) const
{
    auto* edit = qobject_cast<QLineEdit*>(form()->total(field));
    return edit ? edit->text() : QString();
}

void ClientDocumentScreen::showEvent(QShowEvent* event)
{
    if (!remembered_) {
        remembered_ = true;
        guarded([this] {
            if (dataset().isOpen() && dataset().currentRow() >= 0 && dataset().state() != db::Dataset::State::Insert)
                clientCode_ = dataset().value(QStringLiteral("CLIENT"));
        });
    }
    EditScreen::showEvent(event);
}

void ClientDocumentScreen::ChoisirClient()
{
    db::Dataset& document = dataset();
    if (!document.isOpen() || document.currentRow() < 0)
        return;
    const QString typed = client_->text().trimmed();
    // Leaving the field on the client the document already has chooses nothing new.
    if (!clientCode_.isNull() && typed == clientCode_.toString() && !document.isEditing())
        return;
    const std::optional<PickedRow> client = resolveClient(typed, this);
    if (!client) {
        // The document keeps the client it had: no code without its particulars.
        guarded([&] {
            if (document.value(QStringLiteral("CLIENT")) != clientCode_) {
                if (!document.isEditing())
                    document.edit();
                document.setValue(QStringLiteral("CLIENT"), clientCode_);
            }
        });
        binder().load();
        return;
    }
    if (guarded([&] {
            if (!document.isEditing())
                document.edit();
            clientRule_(document, *client, clientCode_);
            clientCode_ = document.value(QStringLiteral("CLIENT"));
        }))
        binder().load();
}

void ClientDocumentScreen::ChoisirService()
{
    if (!lines_.isOpen() || !lines_.isEditing())
        return;
    choosing_ = true;
    ServiceChoice::Outcome outcome = ServiceChoice::Outcome::Unchanged;
    if (guarded([&] { outcome = serviceChoice_.codeLeft(TDataservice::instance()->connection()); })
        && outcome == ServiceChoice::Outcome::NeedsCatalogue) {
        TFrmserviceSelect catalogue(CallingMode::Pick, this);
        const std::optional<PickedRow> picked = catalogue.pick();
        guarded([&] {
            const std::optional<PickedService> chosen =
                picked ? findService(TDataservice::instance()->connection(), picked->code) : std::nullopt;
            if (chosen)
                serviceChoice_.picked(*chosen);
            else
                serviceChoice_.restoreCode(); // a cancelled catalogue copies nothing
        });
    }
    guarded([&] {
        if (lines_.isEditing())
            zeroEmptyLineAmounts(lines_);
    });
    choosing_ = false;
}

bool ClientDocumentScreen::isLeaving(QEvent* event) const
{
    if (event->type() != QEvent::FocusOut || !isVisible())
        return false;
    // A window or a pop-up taking the focus is no leaving of the field.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

bool ClientDocumentScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && !choosing_ && QApplication::focusWidget() != cancelButton()
        && (isLeaving(event) || event->type() == QEvent::MouseButtonDblClick)) {
        choosing_ = true;
        ChoisirClient();
        choosing_ = false;
    }
    return EditScreen::eventFilter(watched, event);
}
