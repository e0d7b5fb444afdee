#pragma once

#include "screen_fixture.h"

#include <QTest>

// onNextModal once the window is active, so that the keys sent go to its focused field.
inline void onNextActiveModal(std::function<void(QWidget*)> act)
{
    onNextModal([act](QWidget* w) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        act(w);
    });
}
