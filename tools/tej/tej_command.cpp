/*
 * Parses the tej command: the database name first, then pairs of option and value, with --year,
 * --month and --out required. It then opens the database and lets writeTejDeclaration write the
 * month's declaration into the folder, printing its path and the number of certificates. Every
 * error goes through fail, which writes to err, optionally adds the usage text, and returns 1.
 */
#include "tej_command.h"

#include "db/connection.h"
#include "db/error.h"
#include "tej_declaration.h"

namespace {

const char* const usage = "Usage :\n"
                          "  talvo-admin tej BASE --year AAAA --month MM [--acte 0|1] --out DOSSIER [--password MOT]\n"
                          "      écrit dans DOSSIER la déclaration TEJ des retenues à la source du mois ;\n"
                          "      --acte 0 pour une déclaration initiale (par défaut), 1 pour une rectificative.\n";

} // namespace

int runTejCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const auto fail = [&](const QString& message, bool withUsage = false) {
        err << "talvo-admin tej : " << message << "\n";
        if (withUsage)
            err << usage;
        err.flush();
        return 1;
    };
    // The first word must be the database. A leading option is reported as a missing database.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        return fail(QStringLiteral("il faut une base."), true);
    const QString database = args.first();
    QString password = qEnvironmentVariable("ISC_PASSWORD", QString::fromLatin1(db::Connection::defaultPassword));
    QString folder;
    withholding::TejPeriod period;
    bool haveYear = false, haveMonth = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& word = args.at(i);
        // Every option takes a value. A bare word is rejected, and so is an option as the last
        // word, such as a trailing "--acte", which is reported as needing a value.
        if (i + 1 >= args.size() || !word.startsWith(QLatin1String("--")))
            return fail(word.startsWith(QLatin1String("--")) ? QStringLiteral("l'option %1 attend une valeur.").arg(word)
                                                             : QStringLiteral("argument inattendu : %1").arg(word),
                        true);
        const QString value = args.at(++i);
        bool whole = false;
        // Each value is parsed, but it only has to be a whole number for --year, --month and
        // --acte. "--month 3x" fails, while "--out 3x" is accepted.
        const int number = value.toInt(&whole);
        if (word == QLatin1String("--year") || word == QLatin1String("--month") || word == QLatin1String("--acte")) {
            if (!whole)
                return fail(QStringLiteral("nombre entier attendu pour %1 : %2").arg(word, value));
            if (word == QLatin1String("--year")) {
                period.year = number;
                haveYear = true;
            } else if (word == QLatin1String("--month")) {
                period.month = number;
                haveMonth = true;
            } else {
                // Without --acte, the value from TejPeriod's own initialiser is kept. No range is
                // checked here for year, month or acte.
                period.acte = number;
            }
        } else if (word == QLatin1String("--out")) {
            folder = value;
        } else if (word == QLatin1String("--password")) {
            password = value;
        } else {
            return fail(QStringLiteral("option inconnue : %1").arg(word), true);
        }
    }
    // The required options are checked after the loop, in the order year, month, out.
    if (!haveYear)
        return fail(QStringLiteral("l'option --year est obligatoire."), true);
    if (!haveMonth)
        return fail(QStringLiteral("l'option --month est obligatoire."), true);
    if (folder.isEmpty())
        return fail(QStringLiteral("l'option --out est obligatoire."), true);

    try {
        db::Connection connection;
        connection.open(database, QString::fromLatin1(db::Connection::defaultUser), password);
        int certificates = 0;
        const QString path = withholding::writeTejDeclaration(connection, period, folder, &certificates);
        out << "Déclaration écrite : " << path << " (" << certificates << " certificat(s))\n";
        out.flush();
        return 0;
    } catch (const withholding::TejError& e) {
        // Every TejError is reported after the sentence saying that no file was written.
        return fail(QStringLiteral("aucun fichier écrit.\n") + e.message());
    } catch (const db::Error& e) {
        return fail(e.message());
    }
}
