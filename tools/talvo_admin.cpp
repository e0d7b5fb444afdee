// The command-line database tool: creates databases; later commands are added as they come.
#include "areas.h"
#include "backup_command.h"
#include "create_database.h"
#include "db/error.h"
#include "document_commands.h"
#include "report_commands.h"
#include "tej_command.h"
#include "words_command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

int usage()
{
    err << "Usage :\n"
           "  talvo-admin create FICHIER [--demo] [--schema DOSSIER] [--password MOT]\n"
           "      crée une base (dialecte 1, UTF8) depuis les fichiers du schéma ;\n"
           "      --demo y charge la société de démonstration.\n"
           "  talvo-admin backup BASE FICHIER [--replace] [--password MOT]\n"
           "  talvo-admin restore FICHIER BASE [--replace] [--password MOT]\n"
           "      sauvegarde une base dans un fichier, ou la recrée depuis un fichier.\n"
           "  talvo-admin words MONTANT [--unit MOT --sub MOT --decimals N]\n"
           "      écrit le montant en toutes lettres.\n"
           "  talvo-admin report BASE NOM [options] --out FICHIER\n"
           "      écrit un état en PDF, tableur ou texte enrichi ; talvo-admin report liste les états.\n"
           "  talvo-admin tej BASE --year AAAA --month MM [--acte 0|1] --out DOSSIER\n"
           "      écrit la déclaration TEJ des retenues à la source du mois.\n"
        << reports::documentUsage();
    err.flush();
    return 2;
}

int create(const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    const QString file = args.first();
    CreateOptions options;
    options.schemaDir = defaultSchemaDir();
    options.password = qEnvironmentVariable("ISC_PASSWORD");
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--demo"))
            options.demoDir = defaultDemoDir();
        else if (args[i] == QLatin1String("--schema") && i + 1 < args.size())
            options.schemaDir = args[++i];
        else if (args[i] == QLatin1String("--password") && i + 1 < args.size())
            options.password = args[++i];
        else
            return usage();
    }
    if (QFileInfo::exists(file)) {
        err << "Le fichier existe déjà : " << file << "\n";
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    createDatabase(file, options);
    out << "Base créée : " << file << " (" << clock.elapsed() << " ms)\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    registerAreaCommands();
    // Reports and documents lay text out with real fonts, which needs the graphical side of Qt,
    // without a screen.
    const bool report = argc > 1
                        && (QByteArray(argv[1]) == "report" || reports::findDocumentCommand(QString::fromLocal8Bit(argv[1])));
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(report ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("create"))
            return create(args);
        if (command == QLatin1String("backup") || command == QLatin1String("restore")) {
            const auto run = command == QLatin1String("backup") ? runBackupCommand : runRestoreCommand;
            const int status = run(args, out, err);
            out.flush();
            err.flush();
            return status;
        }
        if (command == QLatin1String("report"))
            return reports::runReportCommand(args, out, err);
        if (reports::findDocumentCommand(command))
            return reports::runDocumentCommand(command, args, out, err);
        if (command == QLatin1String("tej")) {
            const int status = runTejCommand(args, out, err);
            out.flush();
            err.flush();
            return status;
        }
        if (command == QLatin1String("words")) {
            const int status = runWordsCommand(args, out, err);
            out.flush();
            err.flush();
            return status;
        }
    } catch (const db::Error& e) {
        err << e.message() << "\n";
        if (!e.detail().isEmpty() && e.detail() != e.message())
            err << "Détail : " << e.detail().left(2000) << "\n";
        return 1;
    }
    return usage();
}
