#pragma once

namespace insurance {

// The claims and receipts reports: their commands (sinistres, quittances) and their action keys.
void registerInsuranceReports();

} // namespace insurance
