#pragma once

class ListScreen;
class QString;
class QWidget;

// The reports of the clients' situation as the screens start them: each asks for its period
// (or its client and period), then previews the report. Cancelling asks nothing more.
void previewStatement(ListScreen* clients); // of the client current in the list
void previewStatement(int client, const QString& name, QWidget* parent);
void previewBalances(QWidget* parent);
void previewDueDates(QWidget* parent);
void previewClientDueDates(QWidget* parent);
void previewUnpaidInvoices(QWidget* parent);
void previewTurnover(QWidget* parent);
