#include "backup_command.h"

#include "db/connection.h"
#include "db/error.h"
#include "gbak.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct Options {
    QString from;
    QString to;
    bool replace = false;
    GbakLogin login;
};

bool parse(const QStringList& args, Options& options)
{
    QStringList words;
    options.login.user = QString::fromLatin1(db::Connection::defaultUser);
    options.login.password =
        qEnvironmentVariable("ISC_PASSWORD", QString::fromLatin1(db::Connection::defaultPassword));
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--replace"))
            options.replace = true;
        else if (args[i] == QLatin1String("--password") && i + 1 < args.size())
            options.login.password = args[++i];
        else if (args[i].startsWith(QLatin1String("--")))
            return false;
        else
            words << args[i];
    }
    if (words.size() != 2)
        return false;
    options.from = words[0];
    options.to = words[1];
    return true;
}

// A Firebird database starts with its header page: page type 1, then at byte 16 the page size and at
// byte 18 the on-disk structure's version, which carries the engine's flag (0x8000).
bool isFirebirdDatabase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(20);
    if (head.size() < 20 || head[0] != 1)
        return false;
    const auto word = [&](int at) { return uchar(head[at]) | uchar(head[at + 1]) << 8; };
    const int pageSize = word(16);
    const int ods = word(18);
    return pageSize >= 1024 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0 && (ods & 0x8000) != 0;
}

enum class Presence { Absent, Present, Unknown };

// A server's file is not seen from here: the server is asked. When it cannot say (refused
// password, no answer), gbak will tell, and nothing is removed on a guess.
Presence presenceOf(const QString& database, const GbakLogin& login)
{
    if (!isServerName(database))
        return QFileInfo::exists(database) ? Presence::Present : Presence::Absent;
    try {
        db::Connection probe;
        probe.open(database, login.user, login.password);
    } catch (const db::Error& e) {
        return e.kind() == db::ErrorKind::FileMissing ? Presence::Absent : Presence::Unknown;
    }
    return Presence::Present;
}

void removeDatabase(const QString& database, const GbakLogin& login)
{
    if (!isServerName(database)) {
        QFile::remove(database);
        return;
    }
    try {
        db::Connection::dropDatabase(database, login.user, login.password);
    } catch (const db::Error&) {
        // Nothing was made, or the server keeps it: the failure is what the user is told.
    }
}

int usage(QTextStream& err)
{
    err << "Usage :\n"
           "  talvo-admin backup BASE FICHIER [--replace] [--password MOT]\n"
           "  talvo-admin restore FICHIER BASE [--replace] [--password MOT]\n";
    return 2;
}

int fail(QTextStream& err, const QString& what, const GbakRun& run)
{
    err << what << "\n";
    const QString cause = gbakFailureCause(run.output);
    if (!cause.isEmpty())
        err << cause << "\n";
    if (!run.output.isEmpty())
        err << "Détail : " << run.output << "\n";
    return 1;
}

} // namespace

int runBackupCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    Options o;
    if (!parse(args, o))
        return usage(err);
    if (!isServerName(o.from) && !QFileInfo::exists(o.from)) {
        err << "Base introuvable : " << o.from << "\n";
        return 1;
    }
    const QFileInfo target(o.to);
    // gbak writes the backup over whatever file it is given: a database there would be lost.
    if (target.exists() && !isServerName(o.from) && target.canonicalFilePath() == QFileInfo(o.from).canonicalFilePath()) {
        err << "La sauvegarde ne peut pas être écrite sur la base elle-même : " << o.to
            << "\nDonnez un autre nom de fichier, par exemple " << target.completeBaseName() << ".fbk.\n";
        return 1;
    }
    if (isFirebirdDatabase(o.to)) {
        err << "Ce fichier est une base de données, pas une sauvegarde : " << o.to
            << "\nIl n'a pas été touché (même avec --replace). Donnez un autre nom de fichier.\n";
        return 1;
    }
    if (!target.absoluteDir().exists()) {
        err << "Le dossier de la sauvegarde n'existe pas : " << target.absolutePath() << "\n";
        return 1;
    }
    if (target.exists() && !o.replace) {
        err << "Le fichier de sauvegarde existe déjà : " << o.to << "\nAjoutez --replace pour l'écraser.\n";
        return 1;
    }
    // Written under another name and renamed when complete: a backup that stopped half-way never
    // passes for a good one, and the previous file stays until the new one is whole.
    const QString partial = target.absoluteFilePath() + QStringLiteral(".en-cours");
    QFile::remove(partial);
    QElapsedTimer clock;
    clock.start();
    const GbakRun run = runGbak({QStringLiteral("-b"), o.from, partial}, o.login);
    if (!run.ok) {
        QFile::remove(partial);
        return fail(err, QStringLiteral("La sauvegarde de %1 a échoué.").arg(o.from), run);
    }
    const QByteArray from = QFile::encodeName(partial);
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0) {
        QFile::remove(partial);
        err << "La sauvegarde n'a pas pu être enregistrée sous " << o.to << ".\n";
        return 1;
    }
    out << "Sauvegarde faite : " << o.to << " (" << QFileInfo(o.to).size() / 1024 << " Ko, " << clock.elapsed()
        << " ms)\n";
    return 0;
}

int runRestoreCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    Options o;
    if (!parse(args, o))
        return usage(err);
    if (!QFileInfo(o.from).isFile()) {
        err << "Sauvegarde introuvable : " << o.from << "\n";
        return 1;
    }
    const Presence before = presenceOf(o.to, o.login);
    if (before == Presence::Present && !o.replace) {
        err << "La base existe déjà : " << o.to
            << "\nElle n'a pas été touchée. Ajoutez --replace pour la remplacer par la sauvegarde.\n";
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    if (o.replace) {
        // gbak drops the database before it has read the backup through: an incomplete backup
        // would leave neither. It is restored once aside first, where a failure costs nothing.
        QTemporaryDir aside;
        if (!aside.isValid()) {
            err << "Pas de dossier temporaire pour essayer la sauvegarde : " << aside.errorString() << "\n";
            return 1;
        }
        const QString trialName = aside.filePath(QStringLiteral("essai.GDB"));
        const GbakRun trial = runGbak({QStringLiteral("-c"), o.from, trialName}, o.login);
        if (!trial.ok) {
            const QString what = QStringLiteral("La sauvegarde %1 ne se restaure pas : %2 n'a pas été touchée.");
            return fail(err, what.arg(o.from, o.to), trial);
        }
    }
    const GbakRun run = runGbak({o.replace ? QStringLiteral("-rep") : QStringLiteral("-c"), o.from, o.to}, o.login);
    if (!run.ok) {
        // What gbak left under a new name would open as an empty company.
        if (before == Presence::Absent)
            removeDatabase(o.to, o.login);
        return fail(err, QStringLiteral("La restauration de %1 dans %2 a échoué.").arg(o.from, o.to), run);
    }
    out << "Base restaurée : " << o.to << " (" << clock.elapsed() << " ms)\n";
    return 0;
}
