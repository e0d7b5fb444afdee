#include "error_report.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showBox(const QString& message)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
    else
        qCritical("%s", qPrintable(message));
}

ErrorSink& sink()
{
    static ErrorSink current = showBox;
    return current;
}

} // namespace

void reportError(const QString& message)
{
    sink()(message);
}

ErrorSink setErrorSink(ErrorSink next)
{
    ErrorSink previous = sink();
    sink() = next ? std::move(next) : ErrorSink(showBox);
    return previous;
}
