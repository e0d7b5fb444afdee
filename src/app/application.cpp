#include "application.h"

#include "db/error.h"
#include "error_report.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TalvoApplication::TalvoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Talvo Services"));
    setApplicationDisplayName(QStringLiteral("Talvo Services"));
    installQtFrenchTranslations();
}

bool TalvoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error& e) {
        reportError(e.message());
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
    return false;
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
