#pragma once

namespace insurance {

// The claims and receipts reports and the printed cash sheet: their commands (sinistres,
// quittances, feuille-caisse) and their action keys.
void registerInsuranceReports();

} // namespace insurance
