/*
 * Builds the two currency screens: a list over the iDEVISE dataset and the edit screen it opens on
 * its rows. The list is described by a ListScreenDecl, and its editScreen factory hands the same
 * dataset to the edit screen, so both work on one shared row set.
 */
#include "currency_screens.h"

#include "columns.h"
#include "currency_list.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "edit_screen.h"
#include "list_screen.h"

#include <QLineEdit>

namespace d = col::devise;

EditScreen* createCurrencyEdit(db::Dataset& devise, QWidget* parent)
{
    // The edit screen works on the dataset row it is given, and each addField adds a labelled box
    // in order from top to bottom; Symbole is the only field bound with Case::AsTyped.
    auto* s = new EditScreen(devise, QStringLiteral("Monnaie"), parent, QStringLiteral("OK"), QStringLiteral("Annuler"));
    s->setObjectName(QStringLiteral("TFrmmonnaieMAJ"));
    FieldBinder& b = s->binder();
    s->addField(QStringLiteral("Nom:"), b.text(d::DEVISE));
    s->addField(QStringLiteral("Unité principale:"), b.text(d::PRINCIPAL));
    s->addField(QStringLiteral("Unité Sécondaire:"), b.text(d::SECONDAIRE));
    s->addField(QStringLiteral("Décimale:"), b.number(d::NBDECIMAL));
    s->addField(QStringLiteral("Symbole:"), b.text(d::SYMBOLE, FieldBinder::Case::AsTyped));
    s->addField(QStringLiteral("Cours:"), b.number(d::COURS));
    return s;
}

ListScreen* createCurrencyList(QWidget* parent)
{
    db::Dataset& devise = TDataservice::instance()->dataset(ds::iDEVISE);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmMonnaie");
    decl.caption = QStringLiteral("Monnaie");
    decl.title = QStringLiteral("<<<  Liste Devises >>>");
    decl.dataset = ds::iDEVISE;
    decl.table = d::table;
    decl.columns = {{d::DEVISE, QStringLiteral("Nom de la Monnaie")},
                    {d::PRINCIPAL, QStringLiteral("Unité principale")},
                    {d::SECONDAIRE, QStringLiteral("Unité sécondaire")},
                    {d::SYMBOLE, QStringLiteral("Symbole")}};
    decl.titleSort = false; // the search box of this list has no effect
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("devise");
    decl.reopenOnActivate = true;
    decl.deleteCaption = QStringLiteral("Supprimer");
    // Each open builds a fresh edit screen on the same dataset as the list.
    decl.editScreen = [&devise](QWidget* p) { return createCurrencyEdit(devise, p); };
    auto* list = new ListScreen(decl, devise, parent);
    // The print preview runs on the list's own dataset connection, with the list as its parent.
    list->addButton(QStringLiteral("Imprimer"), [list] { frame::previewCurrencyList(list->dataset().connection(), list); });
    return list;
}
