#pragma once

#include "client_document_screen.h"
#include "db/dataset_model.h"
#include "invoice_rules.h"

#include <QList>
#include <memory>

class ListScreen;
struct ListScreenDecl;
class QTextEdit;

// The columns of the invoice list.
const QList<db::DatasetModel::Column>& factureListColumns();

// A list of the client invoices over ifacture, as the declaration shows them (its class, captions,
// columns and edit screen): the four searches, the deletion question, the newest first.
ListScreen* createInvoiceList(ListScreenDecl decl, db::Dataset& invoices, QWidget* parent);

// "Factures Clients": the list over ifacture, its search by column title, "Ajouter" and
// "Modifier" opening the invoice modally, and the printing buttons.
ListScreen* createFactureList(QWidget* parent = nullptr);

// "Facture Client": the current invoice of ifacture with its client, its lines over
// ifacturedetail, the line's designation editor and the totals the database keeps. Leaving the
// client code chooses the client; leaving the "Article" column chooses the line's service.
// Opened from the invoice list, its printing buttons follow the list's grouping, which the list's
// buttons change while it is open.
class TFRMfactureMAJ : public ClientDocumentScreen {
    Q_OBJECT
public:
    explicit TFRMfactureMAJ(db::Dataset& invoices, QWidget* parent = nullptr,
                            std::shared_ptr<const bool> listUngrouped = {});

    QTextEdit* designationEditor() const { return designation_; }

    void BtnImporterEncoursClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enterOnArticle();

    QTextEdit* designation_ = nullptr;
    std::shared_ptr<const bool> listUngrouped_;
};
