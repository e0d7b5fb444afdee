/*
 * The constructor arms the administrator log-in, shows the window and waits up to five seconds for
 * the shared hand-over to report the log-in accepted; the destructor resets that hand-over. open
 * clicks a ribbon button and accepts the result only when exactly one new MDI frame appeared.
 */
#include "main_window_fixture.h"

#include "handover.h"
#include "screen_fixture.h"

#include <QMdiArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

LoggedInMainWindow::LoggedInMainWindow()
{
    logInAsAdministratorWhenAsked();
    window_.resize(1200, 800);
    window_.show();
    (void)QTest::qWaitFor([] { return handOver().loginAccepted; }, 5000);  // loggedIn() tells
}

LoggedInMainWindow::~LoggedInMainWindow()
{
    handOver() = HandOver{};
}

bool LoggedInMainWindow::loggedIn() const
{
    return handOver().loginAccepted;
}

QList<QMdiSubWindow*> LoggedInMainWindow::frames() const
{
    return window_.mdiArea()->subWindowList();
}

QMdiSubWindow* LoggedInMainWindow::open(const char* entry)
{
    QToolButton* button = window_.button(QString::fromUtf8(entry));
    if (!button) {
        ADD_FAILURE() << "no ribbon entry " << entry;
        return nullptr;
    }
    const qsizetype before = frames().size();
    QTest::mouseClick(button, Qt::LeftButton);
    const QList<QMdiSubWindow*> after = frames();
    if (after.size() != before + 1) {
        ADD_FAILURE() << entry << " opened " << after.size() - before << " frames";
        return nullptr;
    }
    // The active sub-window is preferred; the last listed frame is the fallback when none is
    // active.
    return window_.mdiArea()->activeSubWindow() ? window_.mdiArea()->activeSubWindow() : after.last();
}
