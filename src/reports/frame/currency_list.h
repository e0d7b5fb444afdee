#pragma once

#include "page_model.h"
#include "report.h"

class QWidget;

namespace db {
class Connection;
class Dataset;
}

namespace frame {

// The printed list of currencies, with the columns of the currency list screen.
reports::Report currencyListReport();

// Lays the list out over the rows of a dataset on DEVISE (the screen passes its own).
reports::PageModel currencyListPages(db::Dataset& devise);

// Reads DEVISE in code order and shows the preview.
void previewCurrencyList(db::Connection& connection, QWidget* parent = nullptr);

} // namespace frame
