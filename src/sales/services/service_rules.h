#pragma once

#include "money/millimes.h"

#include <QString>

namespace db {
class Dataset;
}

using money::truncateToThousandths;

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
