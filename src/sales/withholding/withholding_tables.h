#pragma once

namespace db {
class Dataset;
}

// The rules of icertificat: a withholding is entered on the day it is made.
void installCertificateTableRules(db::Dataset& icertificat);
