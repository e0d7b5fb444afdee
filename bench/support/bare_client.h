#pragma once

#include "db/connection.h"

#include <QString>
#include <chrono>
#include <functional>
#include <firebird/Interface.h>

namespace bench {

// Fetches a select through the server interface alone (prepare, open, fetch into one message
// buffer): what the program's own reading is measured against. Each row may be looked at.
int bareFetch(db::Connection& c, const QString& select, int limit,
              const std::function<void(Firebird::IMessageMetadata*, const unsigned char*)>& eachRow = {});

// Wall and processor time of the whole process (the embedded engine works in its threads too).
// The machine is shared: the ratio of processor times is the one that other work does not sway.
struct Spent {
    double wall = 0, cpu = 0;
};

struct Stopwatch {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = processMs();
    static double processMs();
    void addTo(Spent& s) const;
};

} // namespace bench
