/*
 * Declares, for tests, a clients list screen over the "iclient" dataset with its own edit screen,
 * and a client picker over the same CLIENT table.
 */
#include "client_list.h"

#include <QLineEdit>

ListScreenDecl clientListDecl(db::Dataset& clients)
{
    ListScreenDecl d;
    d.className = QStringLiteral("TFrmClient");
    d.caption = QStringLiteral("Clients");
    d.title = QStringLiteral("<<<  Liste Clients >>>");
    d.dataset = QStringLiteral("iclient");
    d.table = QStringLiteral("CLIENT");
    // Each column pairs a table field with its heading; the list shows REPORT, which the picker
    // leaves out.
    d.columns = {{QStringLiteral("CLIENT"), QStringLiteral("Code")},
                 {QStringLiteral("IDENTITE"), QStringLiteral("Identité")},
                 {QStringLiteral("VILLE"), QStringLiteral("Ville")},
                 {QStringLiteral("REPORT"), QStringLiteral("Report")}};
    // Each search pairs the label offered with the name searched on, the identity given as
    // "Identite" as it stands.
    d.searches = {{QStringLiteral("Code"), QStringLiteral("CLIENT")},
                  {QStringLiteral("Identité"), QStringLiteral("Identite")},
                  {QStringLiteral("Ville"), QStringLiteral("Ville")}};
    // The edit-screen factory keeps a reference to clients, so that dataset must outlive the
    // declaration and every screen it makes.
    d.editScreen = [&clients](QWidget* parent) {
        auto* s = new EditScreen(clients, QStringLiteral("Client"), parent);
        // Only identity and city get fields; the code and report are not editable here.
        s->addField(QStringLiteral("Identité"), s->binder().text(QStringLiteral("IDENTITE")));
        s->addField(QStringLiteral("Ville"), s->binder().text(QStringLiteral("VILLE")));
        return s;
    };
    return d;
}

SelectScreenDecl clientPickerDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TFrmClientSelect");
    d.caption = QStringLiteral("Clients");
    d.dataset = QStringLiteral("iclient");
    d.table = QStringLiteral("CLIENT");
    d.columns = {{QStringLiteral("CLIENT"), QStringLiteral("Code")},
                 {QStringLiteral("IDENTITE"), QStringLiteral("Identité")},
                 {QStringLiteral("VILLE"), QStringLiteral("Ville")}};
    d.boxColumns = {QStringLiteral("IDENTITE"), QStringLiteral("VILLE")};
    d.orderDescColumn = QStringLiteral("CLIENT");
    d.codeColumn = QStringLiteral("CLIENT");
    d.labelColumn = QStringLiteral("IDENTITE");
    return d;
}
