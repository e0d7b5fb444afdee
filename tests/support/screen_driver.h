#pragma once

#include "dataservice.h"
#include "error_report.h"
#include "screen_fixture.h"
#include "test_database.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

class QWidget;

// Runs an action on the next modal window of type T, once it shows. The action may itself open
// further modal windows: arrange for them before it clicks.
QObject& pendingModals(); // parent of the watches not yet used

// Forgets the watches of a test whose windows never came, so none outlives what it captured.
void cancelPendingModals();

template <typename T>
void onModal(std::function<void(T*)> action)
{
    auto* timer = new QTimer(&pendingModals());
    timer->setInterval(5);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, ticks] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) {
            if (++*ticks > 2000) { // nothing came: stop looking
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        w->activateWindow(); // keys move the focus only in the active window
        (void)QTest::qWaitForWindowActive(w, 1000);
        runOnModal(w, [&](QWidget*) { action(w); });
    });
    timer->start();
}

// The demonstration database with its data module, and stand-ins for screens built elsewhere.
struct DemoModule {
    TestDatabase base{TestDatabase::Content::Demo};
    CapturedErrors errors;
    std::unique_ptr<TDataservice> module;

    // Fixture rows go in before the data module loads the company.
    void start() { module = std::make_unique<TDataservice>(base.path(), nullptr); }
};

void registerStandIns();
// The text of the next message box, which is then closed.
void answerNextMessage(QString* text);
