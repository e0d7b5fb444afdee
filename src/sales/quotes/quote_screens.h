#pragma once

class ListScreen;
class QWidget;

// "Devis Clients": the list of quotes, with "Facturer", which turns the current quote into a new
// client invoice, says its number and opens it; a quote already invoiced asks first.
ListScreen* createQuoteList(QWidget* parent = nullptr);
void BtnFacturerClick(ListScreen& list);
