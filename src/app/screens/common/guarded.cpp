/*
 * Wraps screen actions so a db::Error becomes a reported message and a false result, and asks the
 * deletion question with No as the default.
 */
#include "guarded.h"

#include "db/error.h"
#include "error_report.h"

#include <QMessageBox>

bool guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const db::Error& e) {
        reportError(e);
        return false;
    }
}

bool confirmDelete(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
