#pragma once

#include "db/dataset_model.h"
#include "edit_screen.h"
#include "invoice_rules.h"

#include <QList>
#include <QVariant>

class FieldBinder;
class LineGrid;
class ListScreen;
class QLineEdit;
class QTextEdit;

// The columns of the invoice list.
const QList<db::DatasetModel::Column>& factureListColumns();

// "Factures Clients": the list over ifacture, its search by column title, "Ajouter" and
// "Modifier" opening the invoice modally, and the printing buttons.
ListScreen* createFactureList(QWidget* parent = nullptr);

// "Facture Client": the current invoice of ifacture with its client, its lines over
// ifacturedetail, the line's designation editor and the totals the database keeps. Leaving the
// client code chooses the client; leaving the "Article" column chooses the line's service.
class TFRMfactureMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFRMfactureMAJ(db::Dataset& invoices, QWidget* parent = nullptr);

    db::Dataset& lines() const { return lines_; }
    QLineEdit* clientEdit() const { return client_; }
    LineGrid* grid() const;
    QTextEdit* designationEditor() const { return designation_; }
    QString totalText(const QString& field) const; // as the total field shows it

    void ChoisirClient();
    void ChoisirService();
    void BtnImporterEncoursClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLinePart(DocumentForm& form);

    db::Dataset& lines_;
    QLineEdit* client_ = nullptr;
    QTextEdit* designation_ = nullptr;
    FieldBinder* lineBinder_ = nullptr;
    ServiceChoice serviceChoice_;
    QVariant clientCode_; // the client whose particulars the invoice holds
    bool choosing_ = false;
    bool remembered_ = false;
};
