#pragma once

namespace fleet {

// The fleet's declared reports: their commands (echeances-camions, echeances-remorques,
// depenses-camions, depenses-camion, programme-entretien-date, programme-entretien-km, and the
// transport notes' bons-transport...) and the actions of the fleet reports menu, the truck, trailer,
// client and note lists.
void registerFleetReports();

} // namespace fleet
