#pragma once

class EditScreen;
class ListScreen;
class QWidget;
namespace db {
class Dataset;
}

// The report key the trailers' "Imprimer" runs: their due dates over a period.
inline constexpr char trailerDueReport[] = "EtatEcheancesRemorques";

// "Remorques": the list of trailers over IREMORQUE; "Imprimer" runs their due-date report.
ListScreen* createTrailerList(QWidget* parent = nullptr);
// "Remorques": the trailer edit screen, modal over the current IREMORQUE row.
EditScreen* createTrailerEdit(db::Dataset& trailers, QWidget* parent = nullptr);
