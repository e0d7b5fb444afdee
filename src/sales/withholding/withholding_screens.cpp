/*
 * Builds the withholding register's screens: the list over the shared icertificat dataset, its
 * modal edit screen, the TEJ export dialog and the periodic statement run. The list's edit-screen
 * factory makes a Tfrmretenuesourcemaj over the same dataset, so an entry is edited in the very
 * rows the list shows. The edit screen binds each column to a control through its binder. Its
 * event filter recomputes the derived amounts when focus leaves the rate, gross or VAT field, then
 * reloads the controls from the dataset. Database errors in previews and recomputes go through
 * guarded; the export catches its own errors and keeps its dialog open.
 */
#include "withholding_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "date_range_dialog.h"
#include "db/dataset.h"
#include "db/error.h"
#include "error_report.h"
#include "guarded.h"
#include "list_screen.h"
#include "preview_dialog.h"
#include "supplier_select.h"
#include "tej_declaration.h"
#include "withholding_certificate.h"
#include "withholding_rules.h"
#include "withholding_statement.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

namespace r = col::retenuealasource;
using namespace withholding;

namespace {

// Rows come ordered by number, then by withholding date.
const QString registerSql = QStringLiteral("select * from RETENUEALASOURCE Order by Numero,Dateretenue");

// Built on the first call and kept for the program's life. The first three entries add Identifiant
// after their own column in the third text; the other three give a single column there.
const QList<SearchEntry>& registerSearches()
{
    // The name column is spelt NOMBENEFICIARE in the database.
    static const QList<SearchEntry> entries = {
        {QStringLiteral("N°Ordre"), QStringLiteral("Numero"), QStringLiteral("Numero,Identifiant")},
        {QStringLiteral("Date Retenue"), QStringLiteral("DateRetenue"), QStringLiteral("DateRetenue,Identifiant")},
        {QStringLiteral("Code"), QStringLiteral("Code"), QStringLiteral("Code,Identifiant")},
        {QStringLiteral("Id.Bénéficiaire"), QStringLiteral("Identifiant"), QStringLiteral("Identifiant")},
        {QStringLiteral("Nom Prénom Ou Raison Sociale"), QStringLiteral("Nombeneficiare"),
         QStringLiteral("Nombeneficiare")},
        {QStringLiteral("Date Dec."), QStringLiteral("Datedeclaration"), QStringLiteral("Datedeclaration")},
    };
    return entries;
}

// True only for a focus-out event; any other event type gives false without reading a focus
// reason.
bool leaves(QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    // A window or a pop-up taking the focus is no leaving of the field.
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    // Switching to another application (ActiveWindowFocusReason) or opening a combo's pop-up
    // therefore counts as not leaving, so no recompute runs then.
    return why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
}

// Does nothing when the dataset is closed, has no rows or has no current row; otherwise the
// current row's NUMERO selects the certificate.
void previewRegisterCertificate(db::Dataset& entries, QWidget* parent)
{
    if (!entries.isOpen() || entries.isEmpty() || entries.currentRow() < 0)
        return;
    // A database error while building or previewing the certificate is reported by guarded rather
    // than escaping into the button's slot.
    guarded([&] {
        const int numero = entries.value(r::NUMERO).toInt();
        previewCertificate(registerCertificate(TDataservice::instance()->connection(), numero), parent);
    });
}

} // namespace

// ---- edit screen

Tfrmretenuesourcemaj::Tfrmretenuesourcemaj(db::Dataset& entries, QWidget* parent)
    : EditScreen(entries, QStringLiteral("Retenues à la Source"), parent, QStringLiteral("OK"), QStringLiteral("Annuler"))
{
    setObjectName(QStringLiteral("Tfrmretenuesourcemaj"));
    auto* title = new QLabel(QStringLiteral("Retenue à la Source Founrnisseur"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    addAbove(title);

    // Controls come from the binder, already tied to their column, so the form only places them.
    FieldBinder& b = binder();
    DocumentForm& f = *form();
    // Spans are counted against the section's width of 4: the type number (1) and its unlabelled
    // text (3) add up to 4, as do two fields of span 2.
    const int main = f.addSection(QString(), 4);
    // add returns the control it placed, which is how the rate, gross and VAT fields are kept for
    // the event filter.
    const auto add = [&](const char* label, QWidget* control, int span = 4) {
        return f.addField(main, QString::fromUtf8(label), control, span);
    };
    add("Date de la Retenue", b.date(r::DATERETENUE), 2);
    add("N°Ordre", b.number(r::NUMERO), 2);
    add("Code Tiers", b.number(r::CODE), 2);
    add("Identifiant Tiers", b.text(r::IDENTIFIANT), 2);
    add("Type Identifiant", b.keyedChoice(r::TYPEIDENTIFIANT, identifierKinds()));
    add("Nom & Prénom Our Raison Sociale", b.text(r::NOMBENEFICIARE));
    add("Activité", b.text(r::ACTIVITE));
    add("Dernière Adresse du Bénéficiaire", b.text(r::ADRESSE));
    add("Personne Physique/Morale", b.keyedChoice(r::PHYSIQUEMORALE, personKinds()), 2);
    add("Type des Montants Servis", b.keyedChoice(r::TYPEMONTANTS, amountKinds()), 2);
    add("Type de la Retenue", b.number(r::TYPERETENUE), 1);
    // The empty label lets this text sit beside the type number as its wording; AsTyped keeps the
    // letters' case as entered.
    add("", b.text(r::LIBELLERETENUE, FieldBinder::Case::AsTyped), 3);
    add("Objet de la Retenue", b.text(r::OBJET, FieldBinder::Case::AsTyped));
    // These static casts hold only while FieldBinder::number yields a QLineEdit; eventFilter
    // compares the watched object against these three pointers.
    rate_ = static_cast<QLineEdit*>(add("Taux de la Retenue", b.number(r::TAUX), 2));
    gross_ = static_cast<QLineEdit*>(add("Montant Brut", b.number(r::MONTANTBRUT), 2));
    // What the monthly declaration needs beside the gross amount.
    add("Montant HT", b.number(r::MONTANTHT), 2);
    vatRate_ = static_cast<QLineEdit*>(add("Taux TVA", b.number(r::TAUXTVA), 2));
    // The withheld amount is derived from the rate and the gross amount, so it gets no keyboard
    // stop; a click still reaches it to overwrite the value.
    QWidget* withheld = add("Montant de la Retenue", b.number(r::MONTANTRETENUE), 2);
    withheld->setFocusPolicy(Qt::ClickFocus); // Tab and Enter go past it
    add("Date de déclaration", b.date(r::DATEDECLARATION), 2);

    const int tej = f.addSection(QStringLiteral("Déclaration TEJ"), 4);
    f.addField(tej, QStringLiteral("Code Opération TEJ"), b.keyedChoice(r::CODEOPERATION, operationChoices()), 4);
    f.addField(tej, QStringLiteral("Date de Naissance"), b.date(r::DATENAISSANCE), 2);
    f.addField(tej, QStringLiteral("Pays"), b.text(r::PAYS), 2);
    f.addField(tej, QStringLiteral("e-mail"), b.text(r::EMAIL, FieldBinder::Case::AsTyped), 2);
    f.addField(tej, QStringLiteral("Téléphone"), b.text(r::TELEPHONE, FieldBinder::Case::AsTyped), 2);

    // fermer ends the dialog as Rejected.
    f.leavePicksFor(f.addButton(QStringLiteral("fermer"), [this] { done(Rejected); }));
    f.addPick(supplierPick());
    // What the supplier's particulars lost to the columns' sizes, said once they are shown.
    connect(&f, &DocumentForm::picked, this, [this] {
        if (!cut_.isEmpty())
            reportError(std::exchange(cut_, QString()));
    });
    // The screen filters the three amount fields' events; eventFilter hands every event on to
    // EditScreen afterwards.
    rate_->installEventFilter(this);
    gross_->installEventFilter(this);
    vatRate_->installEventFilter(this);
    resize(760, 640);
}

DocPick Tfrmretenuesourcemaj::supplierPick()
{
    // The entry holds no code without its beneficiary: a cancelled picker puts back the code held.
    DocPick pick;
    pick.field = r::CODE;
    pick.resolve = resolveSupplier;
    // whenLeft ties the pick to leaving the CODE field; keepsHeld goes with the rule above about a
    // cancelled picker.
    pick.whenLeft = true;
    pick.keepsHeld = true;
    // Writes the supplier's particulars into the entry row and keeps applySupplier's truncation
    // message for the picked handler; the third argument is ignored.
    pick.apply = [this](db::Dataset& entry, const PickedRow& supplier, const QVariant&) {
        cut_ = applySupplier(entry, supplier);
    };
    return pick;
}

bool Tfrmretenuesourcemaj::eventFilter(QObject* watched, QEvent* event)
{
    // isVisible keeps focus-outs that happen while the screen is hidden or closing from
    // recomputing.
    const bool left = leaves(event) && isVisible();
    // Recomputes only while a row is being edited; an open dataset that is merely browsing is left
    // alone.
    if ((watched == rate_ || watched == gross_ || watched == vatRate_) && left && dataset().isOpen()
        && dataset().isEditing()) {
        // The rate feeds only the withheld amount, the VAT rate only the amount before tax, the
        // gross amount both. With TAUX 1.5 and TAUXTVA 19, leaving Montant Brut at 1000 sets
        // MONTANTRETENUE to 15 and MONTANTHT to 1000 / 1.19 = 840.336.
        if (guarded([&] {
                if (watched != vatRate_)
                    recomputeWithheld(dataset());
                if (watched != rate_)
                    recomputeBeforeTax(dataset());
            }))
            binder().load();
    }
    // Always handed on to EditScreen, whatever was recomputed, so the field loses focus as usual.
    return EditScreen::eventFilter(watched, event);
}

// ---- register list

ListScreen* createRetenueSourceList(QWidget* parent)
{
    // The list and every edit screen it opens share this one dataset; the edit-screen factory
    // below captures it by reference.
    db::Dataset& entries = TDataservice::shared(ds::icertificat);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TfRMretenuesource");
    decl.caption = QStringLiteral("Retenues Quotidiènnes");
    decl.title = QStringLiteral("<<<  Saisie Quotidienne des Retenues à la Source>>>");
    decl.dataset = ds::icertificat;
    decl.table = r::table;
    decl.sql = registerSql;
    decl.columns = {{r::NUMERO, QStringLiteral("N°Ordre")},
                    {r::DATERETENUE, QStringLiteral("Date Retenue")},
                    {r::CODE, QStringLiteral("Code")},
                    {r::IDENTIFIANT, QStringLiteral("Id.Bénéficiaire")},
                    {r::NOMBENEFICIARE, QStringLiteral("Nom Prénom Ou Raison Sociale")},
                    {r::MONTANTBRUT, QStringLiteral("Montant Brut")},
                    {r::MONTANTRETENUE, QStringLiteral("Montant Ret.")},
                    {r::DATEDECLARATION, QStringLiteral("Date Dec.")}};
    decl.searches = registerSearches();
    decl.appendNew = true;
    // Singular and plural, split by "|".
    decl.rowNoun = QStringLiteral("retenue|retenues");
    decl.deleteCaption = QStringLiteral("Supprimer");
    decl.deleteQuestion = QStringLiteral("Voulez-vous supprimer l'enregistrement en cours ?");
    decl.editScreen = [&entries](QWidget* p) { return new Tfrmretenuesourcemaj(entries, p); };
    auto* list = new ListScreen(decl, entries, parent);

    // A left click previews the current row's certificate directly; the same report heads the
    // right-click menu.
    QPushButton* print = list->addButton(QStringLiteral("Imprimer"), [list] { previewRegisterCertificate(list->dataset(), list); });
    // Its menu of reports comes with a right-click on the button.
    auto* menu = new QMenu(list);
    menu->setObjectName(QStringLiteral("MenuImprimer"));
    // An empty function adds the line greyed out, so only the first two reports can run.
    const auto report = [&](const QString& text, std::function<void()> run) {
        QAction* a = menu->addAction(text);
        a->setObjectName(text);
        if (run)
            QObject::connect(a, &QAction::triggered, list, [run] { run(); });
        else
            a->setEnabled(false);
    };
    report(QStringLiteral("Certificat de Retenue"), [list] { previewRegisterCertificate(list->dataset(), list); });
    report(QStringLiteral("Etat périodique des Retenue"), [list] { runWithholdingStatement(list); });
    report(QStringLiteral("Etat des Retenues par Tier"), {});
    report(QStringLiteral("Etat des Retenue Déclarées"), {});
    report(QStringLiteral("Etat des Retenues en Instance"), {});
    report(QStringLiteral("Etat Par Type de Retenue"), {});
    // With CustomContextMenu, a right-click emits customContextMenuRequested with a point local to
    // the button, which is mapped to global coordinates for popup.
    print->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(print, &QWidget::customContextMenuRequested, menu,
                     [menu, print](const QPoint& at) { menu->popup(print->mapToGlobal(at)); });

    // The export dialog is modal and lives on the stack only for the length of exec.
    list->addButton(QStringLiteral("Export TEJ"), [list] {
        TFrmExportTej dialog(list);
        dialog.exec();
    });
    return list;
}

// ---- TEJ export

TFrmExportTej::TFrmExportTej(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmExportTej"));
    setWindowTitle(QStringLiteral("Export TEJ"));
    // The month usually declared is the one just ended.
    const QDate last = QDate::currentDate().addMonths(-1);
    auto* form = new QFormLayout;
    year_ = new QSpinBox;
    year_->setObjectName(QStringLiteral("year"));
    year_->setRange(2000, 2099);
    year_->setValue(last.year());
    form->addRow(QStringLiteral("Année"), year_);
    month_ = new QComboBox;
    month_->setObjectName(QStringLiteral("month"));
    // Each item's data is the month number 1–12, which BtnExporterClick reads back; the French
    // stand-alone name is only what is shown.
    for (int m = 1; m <= 12; ++m)
        month_->addItem(QLocale(QLocale::French).standaloneMonthName(m), m);
    // The index is month − 1 because the items start at January.
    month_->setCurrentIndex(last.month() - 1);
    form->addRow(QStringLiteral("Mois"), month_);
    acte_ = new QComboBox;
    acte_->setObjectName(QStringLiteral("acte"));
    // The data 0 or 1 is the act code passed on in TejPeriod; the text is only shown.
    acte_->addItem(QStringLiteral("0: Déclaration initiale"), 0);
    acte_->addItem(QStringLiteral("1: Déclaration rectificative"), 1);
    form->addRow(QStringLiteral("Acte"), acte_);
    folder_ = new QLineEdit(QDir::homePath());
    folder_->setObjectName(QStringLiteral("folder"));
    auto* choose = new QPushButton(QStringLiteral("..."));
    connect(choose, &QPushButton::clicked, this, [this] {
        // A cancelled folder dialog returns an empty string, which leaves the folder as it was.
        const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Dossier"), folder_->text());
        if (!chosen.isEmpty())
            folder_->setText(chosen);
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(choose);
    form->addRow(QStringLiteral("Dossier"), folderRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Exporter"));
    ok->setObjectName(QStringLiteral("Exporter"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFrmExportTej::BtnExporterClick);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"));
    cancel->setObjectName(QStringLiteral("Annuler"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
}

void TFrmExportTej::BtnExporterClick()
{
    // Month and act come from item data, not from the shown text.
    const TejPeriod period{year_->value(), month_->currentData().toInt(), acte_->currentData().toInt()};
    QString path;
    int certificates = 0;
    // writeTejDeclaration fills the certificate count through the pointer and returns the path
    // written.
    try {
        path = writeTejDeclaration(TDataservice::instance()->connection(), period, folder_->text().trimmed(),
                                   &certificates);
    } catch (const TejError& e) {
        reportError(QStringLiteral("Aucun fichier n'a été écrit.\n") + e.message());
        return;
    } catch (const db::Error& e) {
        reportError(e);
        return;
    }
    QMessageBox::information(this, windowTitle(),
                             QStringLiteral("Déclaration écrite : %1 (%2 certificat(s)).").arg(path).arg(certificates));
    // The dialog closes as accepted only after the confirmation has been shown.
    accept();
}

// ---- periodic statement

void runWithholdingStatement(QWidget* parent)
{
    TFrmSelDateDuAu dates(parent);
    // Cancelling the period dialog previews nothing.
    if (dates.exec() != QDialog::Accepted)
        return;
    // dates stays alive until the preview is built, so du() and au() can be read inside the
    // guarded lambda.
    guarded([&] {
        reports::previewReport(statementPages(TDataservice::instance()->connection(), dates.du(), dates.au()), parent);
    });
}
