/*
 * Shows a centred label with the open company's SIGLE, or "Base non ouverte." when there is no
 * data service or its company dataset is closed.
 */
#include "placeholder_window.h"

#include "dataservice.h"

#include <QLabel>

PlaceholderWindow::PlaceholderWindow()
{
    setWindowTitle(QStringLiteral("Facturation & Suivi Clients"));
    QString text = QStringLiteral("Base non ouverte.");
    TDataservice* ds = TDataservice::instance();
    if (ds && ds->Isociete().isOpen())
        text = QStringLiteral("Société : %1").arg(ds->Isociete().field(QStringLiteral("SIGLE")).asString());
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
}
