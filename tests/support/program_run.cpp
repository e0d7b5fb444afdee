/*
 * Runs programs out of process, or commands in process, and gathers their exit status and output
 * into a ProgramRun. A run that fails to start, or that times out, keeps the status -1 and empty
 * outputs.
 */
#include "program_run.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                      int timeoutMs)
{
    ProgramRun run;
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        return run;
    p.closeWriteChannel();
    // A run past the timeout is killed and reported as not finished, and whatever it wrote is
    // discarded.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        return run;
    }
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    // A crash maps to -1, the same as not starting.
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
}

ProgramRun runInProcess(const std::function<int(QTextStream& out, QTextStream& err)>& command)
{
    ProgramRun run;
    QTextStream out(&run.out), err(&run.err);
    run.status = command(out, err);
    out.flush();
    err.flush();
    return run;
}

ProgramRun runAdmin(const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // ISC_PASSWORD is removed so the tool cannot take a password from the test's environment.
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return runProgram(QStringLiteral(TALVO_ADMIN_PROGRAM), arguments, env);
}

QString scriptPath(const QString& name)
{
    return QStringLiteral(TALVO_SOURCE_DIR "/scripts/") + name;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
