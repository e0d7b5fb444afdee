#pragma once

#include <vector>

// Every table of the system as the data model gives it: the key columns, and each column in
// table order as NAME:TYPE, where TYPE is I integer, F float, D date, Vn string n, Cn fixed
// string n, M text blob, B binary blob, N exact decimal (9,2), X computed float; a trailing
// "!" marks a column that may not be empty.
struct ExpectedTable {
    const char* name;
    const char* key;
    const char* columns;
};

extern const std::vector<ExpectedTable> expectedTables;
