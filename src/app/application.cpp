#include "application.h"

#include "db/error.h"
#include "error_report.h"

TalvoApplication::TalvoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Talvo Services"));
    setApplicationDisplayName(QStringLiteral("Talvo Services"));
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
