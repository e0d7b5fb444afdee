// Writes the pictures of the documentation's screens into the folder given, by driving the screens
// over the demonstration database as the tests do. Under a virtual X display the fonts are real:
//   xvfb-run -a build/tests/screenshots/talvo_screenshots docs
// gtest's options choose pictures: --gtest_filter='*Client*'.
#include "areas.h"
#include "pictures.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // the user's own preferences stay untouched
    registerAreaTableRules();
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2 || !QDir(QString::fromLocal8Bit(argv[1])).exists()) {
        std::fprintf(stderr, "usage: talvo_screenshots [--gtest_filter=...] FOLDER (an existing folder)\n");
        return 2;
    }
    picturesFolder() = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
