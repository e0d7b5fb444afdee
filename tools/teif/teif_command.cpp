/*
 * Parses the words of the teif command, opens the database as the default user with the chosen
 * password, and has writeTeif write the invoice or credit note to the XML file. Every failure goes
 * through one fail lambda, which prefixes the command name, optionally adds the usage text,
 * flushes and returns 1.
 */
#include "teif_command.h"

#include "db/connection.h"
#include "db/error.h"
#include "teif_invoice.h"

#include <QFileInfo>

namespace {

const char* const usage = "Usage :\n"
                          "  talvo-admin teif BASE NUMERO [--credit-note] --out FICHIER.xml [--password MOT]\n"
                          "      écrit une facture client (ou avec --credit-note un avoir) en facture\n"
                          "      électronique TEIF 1.8.8, sans signature.\n";

} // namespace

int runTeifCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const auto fail = [&](const QString& message, bool withUsage = false) {
        err << "talvo-admin teif : " << message << "\n";
        if (withUsage)
            err << usage;
        err.flush();
        return 1;
    };
    if (args.size() < 2)
        return fail(QStringLiteral("il faut une base et le numéro du document."), true);
    const QString database = args.at(0);
    bool numbered = false;
    // The number is trimmed before parsing, so " 12" is accepted and "12a" is rejected.
    const int number = args.at(1).trimmed().toInt(&numbered);
    if (!numbered)
        return fail(QStringLiteral("numéro de document invalide : %1").arg(args.at(1)), true);
    // The password is the default, replaced by ISC_PASSWORD if set, then by --password if given.
    QString password = qEnvironmentVariable("ISC_PASSWORD", QString::fromLatin1(db::Connection::defaultPassword));
    QString file;
    auto kind = sales::teif::Kind::Invoice;
    for (int i = 2; i < args.size(); ++i) {
        const QString& word = args.at(i);
        if (word == QLatin1String("--credit-note")) {
            kind = sales::teif::Kind::CreditNote;
            continue;
        }
        if (!word.startsWith(QLatin1String("--")))
            return fail(QStringLiteral("argument inattendu : %1").arg(word), true);
        if (word != QLatin1String("--out") && word != QLatin1String("--password"))
            return fail(QStringLiteral("option inconnue pour teif : %1").arg(word), true);
        if (i + 1 >= args.size())
            return fail(QStringLiteral("l'option %1 attend une valeur.").arg(word));
        (word == QLatin1String("--out") ? file : password) = args.at(++i);
    }
    if (file.isEmpty())
        return fail(QStringLiteral("l'option --out est obligatoire."), true);
    // The suffix is compared in lower case, so "out.XML" passes. This check runs before the
    // database is opened.
    if (QFileInfo(file).suffix().toLower() != QLatin1String("xml"))
        return fail(QStringLiteral("extension de fichier inconnue : %1 (.xml)").arg(file));

    try {
        db::Connection connection;
        connection.open(database, QString::fromLatin1(db::Connection::defaultUser), password);
        sales::teif::writeTeif(connection, kind, number, file);
    } catch (const sales::teif::TeifError& e) {
        // Only errors marked incomplete add the sentence saying that no file was written.
        return fail(e.incomplete ? QStringLiteral("aucun fichier écrit.\n") + e.message() : e.message());
    } catch (const db::Error& e) {
        return fail(e.message());
    }
    out << "Document écrit : " << file << "\n";
    out.flush();
    return 0;
}
