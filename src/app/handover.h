#pragma once

#include <QString>

// The login state, reachable by every screen without knowing the main window. Pickers return what
// was picked and take their calling mode in their constructor: nothing else is handed over here.
struct HandOver {
    bool loginAccepted = false;
    QString currentUser;        // MATRICULE of the user who logged in
};

HandOver& handOver();
