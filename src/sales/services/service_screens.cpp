#include "service_screens.h"

#include "edit_screen.h"

#include <QLineEdit>
#include <QTextEdit>

namespace {

SelectScreenDecl serviceCatalogueDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TFrmserviceSelect");
    d.caption = QStringLiteral("Services à Rendre aux Clients");
    d.dataset = QStringLiteral("iarticle");
    d.table = QStringLiteral("ARTICLE");
    d.columns = {{QStringLiteral("ARTICLE"), QStringLiteral("Code Service")},
                 {QStringLiteral("LIBELLE"), QStringLiteral("Désignation Service")},
                 {QStringLiteral("PRIX"), QStringLiteral("Prix Un")},
                 {QStringLiteral("TVA"), QStringLiteral("%TVA")}};
    d.band = SelectScreenDecl::Band::TitleSearch;
    d.searches = {
        {QStringLiteral("Code Service"), QStringLiteral("ARTICLE"), QStringLiteral("ARTICLE DESC")},
        {QStringLiteral("Désignation Service"), QStringLiteral("libelle"), QStringLiteral("libelle DESC")},
        {QStringLiteral("Prix Un"), QStringLiteral("Prix"), QStringLiteral("Prix DESC")},
    };
    d.codeColumn = QStringLiteral("ARTICLE");
    d.labelColumn = QStringLiteral("LIBELLE");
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
    s->addField(QStringLiteral("Code Service"), b.text(QStringLiteral("ARTICLE")));
    s->addField(QStringLiteral("Désignation Service"), b.text(QStringLiteral("LIBELLE")));
    s->addField(QString(), b.richText(QStringLiteral("DESIGNATION")), false);
    s->addField(QStringLiteral("Prix Unitaire"), b.number(QStringLiteral("PRIX")));
    s->addField(QStringLiteral("Taux de TVA"), b.number(QStringLiteral("TVA")));
    s->addField(QStringLiteral("Taux de La Retenue"), b.number(QStringLiteral("RETENUE")));
    s->resize(560, 420);
    return s;
}

TFrmserviceSelect::TFrmserviceSelect(CallingMode mode, QWidget* parent)
    : SelectScreen(serviceCatalogueDecl(), mode, parent)
{
    setModal(true);
    resize(760, 480);
}
