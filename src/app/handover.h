#pragma once

#include <QString>

// Small values that screens hand to each other, and the login state. One instance for the run,
// reachable by every screen without knowing the main window.
struct HandOver {
    int callingMode = 0;        // 5: a catalogue opened for management; anything else: for picking
    QString pickedCode;         // the code of the row a picker returned
    QString pickedArticle;      // the article code of a picked preventive programme
    QString pickedLabel;        // the label of the row a picker returned
    int pickedDayInterval = 0;
    int pickedKmInterval = 0;
    bool loginAccepted = false;
    QString currentUser;        // MATRICULE of the user who logged in
};

HandOver& handOver();
