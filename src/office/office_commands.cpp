/*
 * Runs talvo-admin's wipe and import commands and gives their usage text. Wrong arguments print
 * the usage and return 2; a missing base, a base that cannot be opened, or a refused import
 * returns 1; success returns 0. Import reads the file before opening the base, maps columns by
 * name alone with no saved choices and no emptying, and runs the correction only after a complete
 * import.
 */
#include "office_commands.h"

#include "dataservice.h"
#include "db/connection.h"
#include "import_rules.h"
#include "db/error.h"
#include "wipe.h"

#include <QFileInfo>
#include <QTextStream>

QString officeUsage()
{
    return QStringLiteral("  talvo-admin wipe BASE --movements|--all\n"
                          "      efface les pièces et mouvements (--movements) ou toutes les données saisies (--all) ;\n"
                          "      la société, les devises et les utilisateurs restent. Rien n'est demandé.\n"
                          "  talvo-admin import BASE clients|fournisseurs|branches|risques|quittances FICHIER\n"
                          "                     [--separateur C] [--largeurs 10,30,...] [--corriger]\n"
                          "      importe un fichier (.csv .txt .xlsx .xls .dbf .xml) : toutes ses lignes ou aucune ;\n"
                          "      les colonnes sont reprises par leur nom ; --corriger ajoute ensuite aux quittances\n"
                          "      les clients, branches, risques et familles qui manquent.\n");
}

int runWipeCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Exactly the base and one mode flag are accepted.
    if (args.size() != 2 || (args[1] != QLatin1String("--movements") && args[1] != QLatin1String("--all"))) {
        err << officeUsage();
        return 2;
    }
    const QString database = args[0];
    // A name containing ':' is passed on without the file check; any other name must exist as a
    // file.
    if (!database.contains(QLatin1Char(':')) && !QFileInfo::exists(database)) {
        err << "La base n'existe pas : " << database << "\n";
        return 1;
    }
    const WipeKind kind = args[1] == QLatin1String("--all") ? WipeKind::All : WipeKind::Movements;
    db::Connection connection;
    // The user is always the connection's default, and the password comes from ISC_PASSWORD, else
    // the default.
    connection.open(database, QString::fromLatin1(db::Connection::defaultUser),
                    qEnvironmentVariable("ISC_PASSWORD", QString::fromLatin1(db::Connection::defaultPassword)));
    wipeDatabase(connection, kind);
    out << (kind == WipeKind::All ? "Initialisation complète effectuée : " : "Initialisation des mouvements effectuée : ")
        << database << "\n";
    return 0;
}

int runImportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList words;
    ImportReadOptions options;
    bool correct = false;
    // Flags may come anywhere among the words. A value flag given last, with no value, falls to
    // the "--" branch and prints the usage.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--corriger")) {
            correct = true;
        } else if (args[i] == QLatin1String("--separateur") && i + 1 < args.size()) {
            const QString s = args[++i];
            // "tab" gives a tab, an empty value gives a null character (the separator is then
            // guessed), and any other value gives its first character.
            options.separator = s == QLatin1String("tab") ? QChar(QLatin1Char('\t')) : (s.isEmpty() ? QChar() : s.at(0));
        } else if (args[i] == QLatin1String("--largeurs") && i + 1 < args.size()) {
            for (const QString& w : args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts))
                options.widths << w.toInt();
        } else if (args[i].startsWith(QLatin1String("--"))) {
            err << officeUsage();
            return 2;
        } else {
            words << args[i];
        }
    }
    // Exactly three words are needed: base, target word and file; an unknown target word also
    // prints the usage.
    const std::optional<ImportTarget> target = words.size() == 3 ? importTargetNamed(words[1]) : std::nullopt;
    if (!target || options.widths.contains(0)) {
        err << officeUsage();
        return 2;
    }
    if (correct && *target != ImportTarget::Quittances) {
        err << "--corriger ne sert qu'à l'importation des quittances.\n";
        return 2;
    }
    const QString database = words[0];
    if (!database.contains(QLatin1Char(':')) && !QFileInfo::exists(database)) {
        err << "La base n'existe pas : " << database << "\n";
        return 1;
    }
    // Read before the base is opened, so an error thrown while reading the file leaves this
    // function without touching the base.
    const ImportSheet sheet = readImportFile(words[2], options);
    TDataservice module(database, nullptr);
    if (!module.connection().isOpen()) {
        err << "La base ne peut pas être ouverte : " << database << "\n";
        return 1;
    }
    // Only same-name matching is used, so file columns with no matching table column are not
    // imported.
    const QStringList columns = matchColumns(sheet.header, tableColumns(module, *target));
    const ImportReport report = importSheet(module, *target, sheet, columns);
    // A refused import prints the refused rows on err, returns 1 and skips the correction.
    if (!report.ok()) {
        err << report.text() << "\n";
        return 1;
    }
    out << report.text() << "\n";
    if (correct)
        out << correctReceipts(module).text() << "\n";
    return 0;
}
