// Tests run inside an application object, as the program does: the offscreen platform for
// windows, the user's preferences in a test folder of their own, the process locale that Qt
// sets up (UTF-8 file names among others), and the tables' rules that the areas register, which
// every data module a test makes applies.
#include "areas.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // the user's own preferences stay untouched
    registerAreaTableRules();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
