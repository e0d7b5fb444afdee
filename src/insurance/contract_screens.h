#pragma once

class EditScreen;
class ListScreen;
class QWidget;

namespace db {
class Dataset;
}

// "Contrats Abonnements": the subscription contracts of icontrat, searched by column title, with
// the clients' reports under "Imprimer".
ListScreen* createContractList(QWidget* parent = nullptr);

// "Contrat d'Abonnement": the edit screen of the current contract.
EditScreen* createContractEdit(db::Dataset& contracts, QWidget* parent = nullptr);
