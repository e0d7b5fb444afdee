/*
 * Declares the service catalogue's select screen and the edit dialog it opens for a row. The
 * select screen is built from serviceCatalogueDecl. Its editScreen hook calls createServiceEdit on
 * the article dataset the screen hands it, so the dialog edits the row the list is on.
 */
#include "service_screens.h"

#include "columns.h"
#include "dataset_names.h"
#include "edit_screen.h"

#include <QLineEdit>
#include <QTextEdit>

namespace {

SelectScreenDecl serviceCatalogueDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TFrmserviceSelect");
    d.caption = QStringLiteral("Services à Rendre aux Clients");
    d.dataset = ds::iarticle;
    d.table = col::article::table;
    d.columns = {{col::article::ARTICLE, QStringLiteral("Code Service")},
                 {col::article::LIBELLE, QStringLiteral("Désignation Service")},
                 {col::article::PRIX, QStringLiteral("Prix Un")},
                 {col::article::TVA, QStringLiteral("%TVA")}};
    d.band = SelectScreenDecl::Band::TitleSearch;
    d.rowNoun = QStringLiteral("service");
    // Each entry pairs a column title with the column searched and its descending order. The code
    // entry uses the ARTICLE constant; the other two give the column names as literals.
    d.searches = {
        {QStringLiteral("Code Service"), col::article::ARTICLE, QStringLiteral("ARTICLE DESC")},
        {QStringLiteral("Désignation Service"), QStringLiteral("libelle"), QStringLiteral("libelle DESC")},
        {QStringLiteral("Prix Un"), QStringLiteral("Prix"), QStringLiteral("Prix DESC")},
    };
    d.codeColumn = col::article::ARTICLE;
    d.labelColumn = col::article::LIBELLE;
    d.actionButtons = true;
    d.editScreen = [](db::Dataset& article, QWidget* parent) { return createServiceEdit(article, parent); };
    return d;
}

} // namespace

EditScreen* createServiceEdit(db::Dataset& article, QWidget* parent)
{
    auto* s = new EditScreen(article, QStringLiteral("Service"), parent);
    s->setObjectName(QStringLiteral("TFrmserviceMAJ"));
    FieldBinder& b = s->binder();
    s->addField(QStringLiteral("Code Service"), b.text(col::article::ARTICLE));
    s->addField(QStringLiteral("Désignation Service"), b.text(col::article::LIBELLE));
    // The long designation is rich text shown without a label. pickedService falls back to LIBELLE
    // when it is left blank.
    s->addField(QString(), b.richText(col::article::DESIGNATION), false);
    s->addField(QStringLiteral("Prix Unitaire"), b.number(col::article::PRIX));
    s->addField(QStringLiteral("Taux de TVA"), b.number(col::article::TVA));
    s->addField(QStringLiteral("Taux de La Retenue"), b.number(col::article::RETENUE));
    s->resize(560, 420);
    return s;
}

TFrmserviceSelect::TFrmserviceSelect(CallingMode mode, QWidget* parent)
    : SelectScreen(serviceCatalogueDecl(), mode, parent)
{
    // Modal in both calling modes.
    setModal(true);
    resize(760, 480);
}
