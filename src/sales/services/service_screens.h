#pragma once

#include "select_screen.h"

class EditScreen;

namespace db {
class Dataset;
}

// "Services à Rendre aux Clients", modal, over its own copy of iarticle. Managing the catalogue
// (CallingMode::Manage), choosing a row edits it; picking (CallingMode::Pick), choosing a row
// closes it with the service, which pick() returns.
class TFrmserviceSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TFrmserviceSelect(CallingMode mode, QWidget* parent = nullptr);
};

// "Service": the edit screen of the current row of a dataset over ARTICLE.
EditScreen* createServiceEdit(db::Dataset& article, QWidget* parent = nullptr);
