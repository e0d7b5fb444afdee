#pragma once

namespace fleet {

// The fleet's declared reports: their commands (echeances-camions, echeances-remorques,
// depenses-camions, depenses-camion, programme-entretien-date, programme-entretien-km, the transport
// notes' bons-transport...), the printed daily report (rapport-journalier) and the actions of the
// fleet reports menu, the truck, trailer, client and note lists.
void registerFleetReports();

} // namespace fleet
