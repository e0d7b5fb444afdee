/*
 * Sends every reported error through one replaceable sink. By default the sink is a critical
 * message box over the active window, or a qCritical line when no widget application exists. While
 * the built-in sink is in place, a database error shows its detail under the box's details. Once
 * setErrorSink installs another sink, only the error's message reaches it.
 */
#include "error_report.h"

#include "db/error.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showBox(const QString& message, const QString& detail)
{
    // With no QApplication (a QCoreApplication, or no application at all), no box can be shown, so
    // the message and any detail go to the log, joined by a newline.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qCritical("%s", qPrintable(detail.isEmpty() ? message : message + u'\n' + detail));
        return;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    // A detail equal to the message would only repeat it, so it is not added.
    if (!detail.isEmpty() && detail != message)
        box.setDetailedText(detail);
    box.exec();
}

void showMessage(const QString& message)
{
    showBox(message, QString());
}

ErrorSink& sink()
{
    static ErrorSink current = showMessage;
    return current;
}

// Records whether the built-in sink is current, because a plain sink can only receive the message
// and not the database error's detail.
bool sinkIsTheBox = true;

} // namespace

void reportError(const QString& message)
{
    sink()(message);
}

void reportError(const db::Error& error)
{
    if (sinkIsTheBox)
        showBox(error.message(), error.detail());
    else
        sink()(error.message());
}

ErrorSink setErrorSink(ErrorSink next)
{
    ErrorSink previous = sink();
    // An empty sink restores the box and re-enables detailed database errors.
    sinkIsTheBox = !next;
    sink() = next ? std::move(next) : ErrorSink(showMessage);
    return previous;
}
