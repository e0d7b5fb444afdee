// An error escaping an event handler reaches the user with its text, and the program goes on.
#include "application.h"
#include "db/error.h"
#include "error_report.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Throws a db::Error out of event handling for each User event and handles other events as usual.
class Failing : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw db::Error(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_CLIENT\""));
        return QObject::event(e);
    }
};

} // namespace

TEST(ErrorHandler, ShowsTheServerTextAndKeepsTheProgramRunning)
{
    QStringList shown;
    // The previous sink is restored afterwards so later tests report errors as before.
    const ErrorSink previous = setErrorSink([&](const QString& m) { shown << m; });
    Failing object;
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    bool stillRunning = false;
    // Queued after the failing event; it runs only if the event loop went on past that exception.
    QTimer::singleShot(0, [&] {
        stillRunning = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    setErrorSink(previous);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "violation of PRIMARY or UNIQUE KEY constraint \"PK_CLIENT\"");
    EXPECT_TRUE(stillRunning);
}

int main(int argc, char** argv)
{
    // Offscreen platform so the application starts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TalvoApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
