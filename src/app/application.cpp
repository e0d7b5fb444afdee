#include "application.h"

#include "dataservice.h"
#include "db/error.h"
#include "error_report.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void nameApplication(QCoreApplication& app)
{
    app.setApplicationName(QStringLiteral("Talvo Services"));
}

TalvoApplication::TalvoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    nameApplication(*this);
    installQtFrenchTranslations();
}

bool TalvoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error& e) {
        reportError(e);
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
    return false;
}

void TalvoApplication::blockEndingSignals()
{
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void TalvoApplication::endOnSignals()
{
    if (signalNotifier_ || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    signalNotifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(signalNotifier_, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        // Every post is already committed; closing the connection commits the rest and detaches.
        // The program may be inside a modal dialog or not yet in its main loop, where quitting
        // the loops would not end it: it ends here.
        if (TDataservice* module = TDataservice::instance()) {
            try {
                module->connection().close();
            } catch (const db::Error& e) {
                qCritical("%s", qPrintable(e.message()));
            }
        }
        ::_exit(0);
    });
    // Blocked in every thread, the signals wait for this one, whatever handlers the engine set.
    std::thread([] {
        const sigset_t set = endingSignals();
        for (;;) {
            int number = 0;
            if (sigwait(&set, &number) == 0) {
                const char byte = char(number);
                [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
            }
        }
    }).detach();
}

QTranslator* installQtFrenchTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::French, QLocale::Tunisia), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qWarning("Traductions françaises de Qt introuvables dans %s", qPrintable(folder));
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
