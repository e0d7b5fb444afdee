/*
 * Builds the bills register and its edit screen over the shared ieffets dataset. createBillList
 * declares the list's columns, searches and sorting, and hands it TFrmeffetMAJ as its editor. It
 * also adds print and duplicate buttons that act on whatever bill is current. The list and each
 * screen it opens share one dataset, so every button works on the list's current row.
 */
#include "bill_screens.h"

#include "bill_print.h"
#include "bill_rules.h"
#include "bill_tables.h"
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"
#include "list_screen.h"
#include "preview_dialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTextEdit>

namespace e = col::effets;

namespace {
// A bank is stored as text that may run long: it is searched and sorted on its beginning.
const QString bank = QStringLiteral("CAST(SUBSTRING(Banque FROM 1 FOR 200) AS VARCHAR(200))");
} // namespace

// The list is built once, on the first call, and shared by every caller.
const QList<SearchEntry>& billSearches()
{
    static const QList<SearchEntry> entries = {
        {QStringLiteral("N°Ordre"), QStringLiteral("Numero"), QStringLiteral("numero DESC")},
        {QStringLiteral("N°Effet"), QStringLiteral("Numeroeffet"), QStringLiteral("numeroeffet DESC")},
        {QStringLiteral("Date Création"), QStringLiteral("Datecreation"), QStringLiteral("Datecreation DESC")},
        {QStringLiteral("à l'Ordre de"), e::ALORDREDE, QStringLiteral("ALORDREDE DESC")},
        {QStringLiteral("Banque"), bank, bank + QStringLiteral(" DESC")},
        {QStringLiteral("Montant"), QStringLiteral("Montant"), QStringLiteral("Montant DESC")},
        {QStringLiteral("Echéance"), QStringLiteral("Echeance"), QStringLiteral("Echeance DESC")},
    };
    return entries;
}

TFrmeffetMAJ::TFrmeffetMAJ(db::Dataset& bills, QWidget* parent)
    : EditScreen(bills, QStringLiteral("Effet"), parent, QStringLiteral("Valider"), QStringLiteral("Fermer"))
{
    setObjectName(QStringLiteral("TFrmeffetMAJ"));
    FieldBinder& b = binder();
    addField(QStringLiteral("N°Ordre"), b.number(e::NUMERO));
    addField(QStringLiteral("Lieu de Création"), b.text(e::LIEU));
    addField(QStringLiteral("Date Création"), b.date(e::DATECREATION));
    addField(QStringLiteral("Numéro Effet"), b.text(e::NUMEROEFFET));
    addField(QStringLiteral("Montant"), b.number(e::MONTANT));
    addField(QStringLiteral("Echéance"), b.date(e::ECHEANCE));
    addField(QStringLiteral("l'Ordre de"), b.text(e::ALORDREDE));
    addField(QStringLiteral("Nom du Cédant"), b.text(e::NOMCEDANT));
    addField(QStringLiteral("Code réservé"), b.text(e::CODERESERVE));
    // A ticked box is stored as O and an unticked one as N.
    addField(QString(), b.check(e::PROTESTABLE, QStringLiteral("Protestable Oui/Non"), QStringLiteral("O"), QStringLiteral("N")));
    // The two boxes keep Enter for their own lines.
    for (auto [label, field] : {std::pair{"Nom et Adresse \ndu Tiré", e::NOMADRESSETIRE}, std::pair{"Banque/Agence", e::BANQUE}}) {
        // Tab moves focus out of these boxes, leaving Enter to break lines. The labels are UTF-8
        // literals, hence fromUtf8.
        QTextEdit* box = b.richText(field);
        box->setTabChangesFocus(true);
        box->setMinimumHeight(70);
        addField(QString::fromUtf8(label), box, false);
    }
    // The RIB is stored in the case it was typed in.
    addField(QStringLiteral("R I B"), b.text(e::RIB, FieldBinder::Case::AsTyped));
    resize(520, 640);
}

void printCurrentBill(db::Dataset& bills, QWidget* parent)
{
    // With no open dataset or no bill nothing happens; otherwise the bill's NUMERO chooses the
    // pages to preview.
    if (!bills.isOpen() || bills.isEmpty())
        return;
    const int numero = bills.value(e::NUMERO).toInt();
    const reports::PageModel pages = bills::billPages(bills.connection(), numero);
    reports::previewReport(pages, parent);
}

void duplicateCurrentBill(db::Dataset& bills, QWidget* parent)
{
    // If duplicating throws, the exception leaves before any screen opens; otherwise the screen is
    // loaded from the posted copy, which is now current.
    bills::duplicateBill(bills);
    TFrmeffetMAJ edit(bills, parent);
    edit.binder().load();
    edit.exec();
}

ListScreen* createBillList(QWidget* parent)
{
    db::Dataset& bills = TDataservice::shared(ds::ieffets);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmeffets");
    decl.caption = QStringLiteral("Effets");
    decl.title = QStringLiteral("<<<<   Effets   >>>>");
    decl.dataset = ds::ieffets;
    decl.table = QStringLiteral("effets");
    // Whatever search the last list left, the register opens on all bills by number.
    decl.sql = QStringLiteral("SELECT * FROM EFFETS ORDER BY NUMERO");
    decl.columns = {{e::NUMERO, QStringLiteral("N°Ordre")},
                    {e::NUMEROEFFET, QStringLiteral("N°Effet")},
                    {e::DATECREATION, QStringLiteral("Date Création")},
                    {e::ALORDREDE, QStringLiteral("à l'Ordre de")},
                    {bills::BANQUETEXTE, QStringLiteral("Banque")},
                    {e::MONTANT, QStringLiteral("Montant")},
                    {e::ECHEANCE, QStringLiteral("Echéance")}};
    decl.searches = billSearches();
    decl.descendingTitles = {e::NUMERO};
    // BANQUETEXTE is calculated rather than stored, so sorting by it uses the bank expression in
    // its place.
    decl.sortExpressions = {{bills::BANQUETEXTE, bank}};
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("effet");
    decl.closeCaption = QStringLiteral("Quitter");
    // The editor and both buttons capture the shared dataset by reference, so they act on the
    // list's current row.
    decl.editScreen = [&bills](QWidget* p) { return new TFrmeffetMAJ(bills, p); };
    auto* list = new ListScreen(decl, bills, parent);
    // The buttons parent their dialogs to the list.
    list->addButton(QStringLiteral("Imprimer"), [&bills, list] { printCurrentBill(bills, list); });
    list->addButton(QStringLiteral("Dupliquer"), [&bills, list] { duplicateCurrentBill(bills, list); });
    return list;
}
