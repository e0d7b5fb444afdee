#pragma once

#include <QString>

namespace db {
class Dataset;
}

// A price cut to three decimals, toward zero and not rounded: 12.3456 gives 12.345. The cut
// allows for binary rounding, so a price typed 1.005 (held as 1.00499999...) stays 1.005.
double truncateToThousandths(double value);

// What a document line receives from the service current in the dataset.
struct PickedService {
    QString article;
    QString designation; // the long designation, or the short name when it is empty
    double tva = 0;
    double retenue = 0;
    double prix = 0;     // cut to three decimals
    QString libelle;     // the short name
    double fullPrice = 0; // as the catalogue holds it
};
PickedService pickedService(const db::Dataset& article);
