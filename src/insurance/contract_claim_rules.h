#pragma once

namespace db {
class Dataset;
}

// The rules of icontrat: a new contract is dated today; a range whose "Du N°" comes after its
// "Au N°" is refused.
void installContractRules(db::Dataset& icontrat);

// The rules of Isinistre: a new claim is dated today; an amount left empty is stored as 0.
void installClaimRules(db::Dataset& isinistre);
