#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

class QTextStream;

// One run of a program or script of the project, as an administrator would start it.
struct ProgramRun {
    int status = -1; // -1: did not start or did not finish in time
    QString out;
    QString err;
    QString all() const { return out + err; }
};

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                      int timeoutMs = 300000);

// A command run inside the test program, writing to the two streams it is given.
ProgramRun runInProcess(const std::function<int(QTextStream& out, QTextStream& err)>& command);

// talvo-admin with the given arguments.
ProgramRun runAdmin(const QStringList& arguments);

// A script of scripts/.
QString scriptPath(const QString& name);

QByteArray fileBytes(const QString& path);
