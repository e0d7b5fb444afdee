#pragma once

namespace db {
class Dataset;
}

// The rules of iencours (ENCOURSDETAIL): a new item is dated today for a quantity of 1, empty
// amounts are stored as 0, and NETAPAYER shows TOTAL - MTRETENUE. The invoice number, the amount
// paid and the allocation mark are kept by the database and the payments: an item's update
// never writes them back.
void installEncoursRules(db::Dataset& iencours);
