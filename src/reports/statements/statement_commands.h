#pragma once

namespace statements {

// talvo-admin report: releve-client, soldes-clients, echeances-clients, echeances-client,
// factures-non-reglees, chiffre-affaire.
void registerReportCommands();

} // namespace statements
