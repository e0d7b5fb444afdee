// The command-line database tool: creates databases; later commands are added as they come.
#include "areas.h"
#include "backup_command.h"
#include "create_database.h"
#include "db/error.h"
#include "document_commands.h"
#include "office_commands.h"
#include "report_commands.h"
#include "teif_command.h"
#include "tej_command.h"
#include "user_rules.h"
#include "words_command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

namespace {

// Shared by usage, create and main, which pass them by reference to each command runner.
QTextStream out(stdout);
QTextStream err(stderr);

int usage()
{
    // Also appends the usage texts of the document and office commands. The 2 returned is the
    // bad-usage status.
    err << "Usage :\n"
           "  talvo-admin create FICHIER [--demo [services|transport|assurance]] [--schema DOSSIER] [--password MOT]\n"
           "                     [--admin-code CODE] [--admin-name NOM] [--admin-password MOT]\n"
           "      crée une base (dialecte 1, UTF8) depuis les fichiers du schéma ;\n"
           "      --demo y charge une société de démonstration : de services (par défaut), de\n"
           "      transport ou d'assurance ; sans --demo, la base a un\n"
           "      administrateur qui a tous les droits (code AD, nom ADMIN, mot de passe ADMIN,\n"
           "      que le programme demande de changer à la première connexion).\n"
           "  talvo-admin backup BASE FICHIER [--replace] [--password MOT]\n"
           "  talvo-admin restore FICHIER BASE [--replace] [--password MOT]\n"
           "      sauvegarde une base dans un fichier, ou la recrée depuis un fichier.\n"
           "  talvo-admin words MONTANT [--unit MOT --sub MOT --decimals N]\n"
           "      écrit le montant en toutes lettres.\n"
           "  talvo-admin report BASE NOM [options] --out FICHIER\n"
           "      écrit un état en PDF, tableur ou texte enrichi ; talvo-admin report liste les états.\n"
           "  talvo-admin tej BASE --year AAAA --month MM [--acte 0|1] --out DOSSIER\n"
           "      écrit la déclaration TEJ des retenues à la source du mois.\n"
           "  talvo-admin teif BASE NUMERO [--credit-note] --out FICHIER.xml\n"
           "      écrit une facture client (ou un avoir) en facture électronique TEIF.\n"
        << reports::documentUsage() << officeUsage();
    err.flush();
    return 2;
}

// The administrator's code, name and password fit their columns and can be typed at the login.
QString administratorProblem(const FirstAdministrator& admin)
{
    // The limits 2, 80 and 15 are checked in field order, and only the first problem is returned.
    // For example, a code of "ADM" gives "... compte au plus 2 caractères." An empty value is
    // reported before its length is checked.
    const struct {
        const QString& value;
        int length;
        const char* what;
    } fields[] = {{admin.code, 2, "Le code de l'administrateur (--admin-code)"},
                  {admin.name, 80, "Le nom de l'administrateur (--admin-name)"},
                  {admin.password, 15, "Le mot de passe de l'administrateur (--admin-password)"}};
    for (const auto& f : fields) {
        if (f.value.isEmpty())
            return QStringLiteral("%1 ne peut pas être vide.").arg(QString::fromUtf8(f.what));
        if (f.value.size() > f.length)
            return QStringLiteral("%1 compte au plus %2 caractères.").arg(QString::fromUtf8(f.what)).arg(f.length);
    }
    return {};
}

int create(const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    const QString file = args.first();
    CreateOptions options;
    options.schemaDir = defaultSchemaDir();
    options.password = qEnvironmentVariable("ISC_PASSWORD");
    FirstAdministrator admin;
    bool adminGiven = false;
    // Any unknown word, or an option given without its value, ends the parsing with the usage
    // text.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--demo")) {
            // --demo takes the next word only when it is a known kind. In "--demo --password x"
            // the kind is services, and "--password" is parsed as the next option.
            const bool kindGiven = i + 1 < args.size() && demoKinds().contains(args[i + 1]);
            options.demoDirs = demoDirs(kindGiven ? args[++i] : QStringLiteral("services"));
        } else if (args[i] == QLatin1String("--schema") && i + 1 < args.size())
            options.schemaDir = args[++i];
        else if (args[i] == QLatin1String("--password") && i + 1 < args.size())
            options.password = args[++i];
        else if (args[i] == QLatin1String("--admin-code") && i + 1 < args.size()) {
            admin.code = args[++i].trimmed().toUpper(); // codes and names in capitals, as the users screen types them
            adminGiven = true;
        } else if (args[i] == QLatin1String("--admin-name") && i + 1 < args.size()) {
            admin.name = args[++i].trimmed().toUpper();
            adminGiven = true;
        } else if (args[i] == QLatin1String("--admin-password") && i + 1 < args.size()) {
            admin.password = args[++i].trimmed(); // the login compares trimmed texts
            adminGiven = true;
        } else
            return usage();
    }
    // Without demonstration data, the administrator is checked and given every menu from
    // authorisationMenu. With demonstration data, any --admin option is an error.
    if (options.demoDirs.isEmpty()) {
        const QString problem = administratorProblem(admin);
        if (!problem.isEmpty()) {
            err << problem << "\n";
            return 1;
        }
        admin.rights = authorisationMenu();
        options.administrator = admin;
    } else if (adminGiven) {
        err << "Les options --admin-… ne servent pas avec --demo : la société de démonstration a ses "
               "propres utilisateurs.\n";
        return 1;
    }
    // This runs after all options are parsed, so usage errors are reported first.
    if (QFileInfo::exists(file)) {
        err << "Le fichier existe déjà : " << file << "\n";
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    // Errors thrown here are db::Error and are reported by main's catch.
    createDatabase(file, options);
    out << "Base créée : " << file << " (" << clock.elapsed() << " ms)\n";
    if (options.administrator)
        out << "Connexion : utilisateur " << admin.name << ", mot de passe " << admin.password
            << " (le programme demandera de le changer à la première connexion).\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    registerAreaCommands();
    // Reports and documents lay text out with real fonts, which needs the graphical side of Qt,
    // without a screen; so does reading the rich text of an electronic invoice's lines.
    const bool report = argc > 1
                        && (QByteArray(argv[1]) == "report" || QByteArray(argv[1]) == "teif"
                            || reports::findDocumentCommand(QString::fromLocal8Bit(argv[1])));
    // Offscreen is set only when the user has not chosen a platform. It must be set before the
    // application object is built, which reads it.
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the commands that lay out text pay for the graphical application.
    std::unique_ptr<QCoreApplication> app(report ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
    // The program name is dropped, so args holds the command and its words.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("create"))
            return create(args);
        if (command == QLatin1String("backup") || command == QLatin1String("restore")) {
            // Both runners share one signature, so one function pointer picks between them.
            const auto run = command == QLatin1String("backup") ? runBackupCommand : runRestoreCommand;
            const int status = run(args, out, err);
            // The streams are buffered, so they are flushed before the status is returned.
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
        if (command == QLatin1String("teif")) {
            const int status = runTeifCommand(args, out, err);
            out.flush();
            err.flush();
            return status;
        }
        if (command == QLatin1String("import")) {
            registerAreaTableRules(); // rows imported get the rules of rows typed
            const int status = runImportCommand(args, out, err);
            out.flush();
            err.flush();
            return status;
        }
        if (command == QLatin1String("wipe")) {
            const int status = runWipeCommand(args, out, err);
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
    // An unknown command falls through to the usage text, with status 2.
    return usage();
}
