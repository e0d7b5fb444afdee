#pragma once

namespace fleet {

// The fleet's declared reports: their commands (echeances-camions, echeances-remorques,
// depenses-camions, depenses-camion, programme-entretien-date, programme-entretien-km), the printed
// daily report (rapport-journalier) and the actions of the fleet reports menu, the truck list and the trailer list.
void registerFleetReports();

} // namespace fleet
