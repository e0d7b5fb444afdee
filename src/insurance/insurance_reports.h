#pragma once

namespace insurance {

// The claims report: its command (sinistres) and its action key.
void registerClaimsReport();

} // namespace insurance
