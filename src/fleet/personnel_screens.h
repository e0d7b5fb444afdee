#pragma once

class EditScreen;
class ListScreen;
class QWidget;
namespace db {
class Dataset;
}

// "Personne" ("<<<<   Personnel  >>>>"): the staff list over IPERSON.
ListScreen* createPersonnelList(QWidget* parent = nullptr);
// "Personnel": the staff edit screen, modal over the current IPERSON row.
EditScreen* createPersonnelEdit(db::Dataset& staff, QWidget* parent = nullptr);
