#pragma once

class EditScreen;
class ListScreen;
class QWidget;

namespace db {
class Dataset;
}

// "Sinistres": the claims of Isinistre, searched by column title, with the clients' reports under
// "Imprimer".
ListScreen* createClaimList(QWidget* parent = nullptr);

// "Sinistre": the edit screen of the current claim.
EditScreen* createClaimEdit(db::Dataset& claims, QWidget* parent = nullptr);
