/*
 * Keeps the registry of report commands and runs a `report` invocation through it.
 * runReportCommand finds the command by name, readCommandOptions checks the remaining words
 * against that command's declared options and fills a CommandArgs and an OutputRequest, and
 * writeCommandFile opens the database, calls the command's run function and writes the pages in
 * the format named by the --out extension. Each stage returns a French message instead of
 * throwing, and the fail helper prints it, sometimes followed by the usage, and returns status 1.
 */
#include "report_commands.h"

#include "db/connection.h"
#include "db/error.h"
#include "outputs.h"

#include <QFileInfo>
#include <algorithm>
#include <map>

namespace reports {

namespace {

// A function-local static, built on its first call, so it exists whenever a registration function
// runs; std::map keeps the names sorted, which reportCommandNames relies on.
std::map<QString, ReportCommand>& registry()
{
    static std::map<QString, ReportCommand> commands;
    return commands;
}

// The text is trimmed, then read as day/month/year with slashes, then as ISO year-month-day;
// anything else gives a null QDate, whose isValid() is false.
QDate parseDate(const QString& text)
{
    for (const char* format : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return {};
}

// value may be null to test the text only; on failure *value is left untouched, so " 12 " gives 12
// but "12a" leaves it as it was.
bool parseInteger(const QString& text, int* value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

// Lower-case extensions accepted for --out; the suffix is lower-cased before the test, so
// "ETAT.PDF" is accepted.
const QStringList formats = {QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("rtf")};

} // namespace

// 0 both when the option is absent and when it was given as 0; a caller that must tell them apart
// checks has() first.
int CommandArgs::integer(const QString& name) const
{
    int v = 0;
    parseInteger(text(name), &v);
    return v;
}

QDate CommandArgs::date(const QString& name) const
{
    return parseDate(text(name));
}

// The name is copied before the move so the key does not depend on command after it has been moved
// from; an existing entry is overwritten.
void registerReportCommand(ReportCommand command)
{
    const QString name = command.name;
    registry()[name] = std::move(command);
}

// Points into the map; a later registration under the same name assigns over the entry this
// pointer designates.
const ReportCommand* findReportCommand(const QString& name)
{
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

QStringList reportCommandNames()
{
    QStringList names;
    for (const auto& [name, command] : registry())
        names << name;
    return names;
}

// The registry is walked in name order, so the usage lists reports alphabetically.
QString reportUsage()
{
    QString text = QStringLiteral("Usage :\n  talvo-admin report BASE NOM [options] --out FICHIER [--password MOT]\n"
                                  "      écrit un état en PDF, tableur ou texte enrichi selon l'extension de FICHIER "
                                  "(.pdf, .xlsx, .rtf) ; --archive écrit un PDF/A-1b, pour les fichiers à conserver.\n"
                                  "Etats :\n");
    if (registry().empty())
        text += QStringLiteral("  (aucun)\n");
    for (const auto& [name, command] : registry()) {
        text += QStringLiteral("  %1 %2\n").arg(name, commandOptionsLine(command.options));
        if (!command.summary.isEmpty())
            text += QStringLiteral("      %1\n").arg(command.summary);
    }
    return text;
}

// For {from, Date, required, "DATE"}, {client, Integer, optional, "N"} and a flag zero this gives
// "--from DATE [--client N] [--zero] --out FICHIER [--archive]"; a value option without valueName
// shows VALEUR, and --password is not listed.
QString commandOptionsLine(const QList<CommandOption>& options)
{
    QStringList parts;
    for (const CommandOption& o : options) {
        const QString valueName = o.valueName.isEmpty() ? QStringLiteral("VALEUR") : o.valueName;
        const QString word = o.kind == OptionKind::Flag ? QStringLiteral("--%1").arg(o.name)
                                                        : QStringLiteral("--%1 %2").arg(o.name, valueName);
        parts << (o.required ? word : QStringLiteral("[%1]").arg(word));
    }
    parts << QStringLiteral("--out FICHIER [--archive]");
    return parts.join(u' ');
}

QString readCommandOptions(const QString& commandName, const QList<CommandOption>& options, const QStringList& args,
                           int first, CommandArgs& values, OutputRequest& request, bool* withUsage)
{
    const auto refuse = [&](const QString& message, bool usage) {
        if (withUsage)
            *withUsage = usage;
        return message;
    };
    // Reset on every call: ISC_PASSWORD, else the connection's default, until a --password word
    // overrides it.
    request.password = qEnvironmentVariable("ISC_PASSWORD", QString::fromLatin1(db::Connection::defaultPassword));
    for (int i = first; i < args.size(); ++i) {
        const QString& word = args.at(i);
        if (!word.startsWith(QLatin1String("--")))
            return refuse(QStringLiteral("argument inattendu : %1").arg(word), true);
        const QString name = word.mid(2);
        // --archive, flags, --out and --password are matched before the command's value options,
        // so a value option named out or password is never reached.
        if (name == QLatin1String("archive")) {
            request.options.archive = true;
            continue;
        }
        const auto flag = std::find_if(options.begin(), options.end(), [&](const CommandOption& o) {
            return o.name == name && o.kind == OptionKind::Flag;
        });
        if (flag != options.end()) {
            values.set(name, QStringLiteral("1"));
            continue;
        }
        // The next word is taken as the value whatever it looks like, so "--out --archive" sets
        // the file to "--archive".
        if (i + 1 >= args.size())
            return refuse(QStringLiteral("l'option %1 attend une valeur.").arg(word), false);
        const QString value = args.at(++i);
        if (name == QLatin1String("out")) {
            request.file = value;
            continue;
        }
        if (name == QLatin1String("password")) {
            request.password = value;
            continue;
        }
        const auto option = std::find_if(options.begin(), options.end(), [&](const CommandOption& o) { return o.name == name; });
        if (option == options.end())
            return refuse(QStringLiteral("option inconnue pour %1 : %2").arg(commandName, word), true);
        if (option->kind == OptionKind::Date && !parseDate(value).isValid())
            return refuse(QStringLiteral("date invalide pour %1 : %2 (jj/mm/aaaa ou aaaa-mm-jj)").arg(word, value), false);
        if (option->kind == OptionKind::Integer && !parseInteger(value, nullptr))
            return refuse(QStringLiteral("nombre entier attendu pour %1 : %2").arg(word, value), false);
        // Split for every kind but only tested for a Choice: with "standard|flat|service", "flat"
        // is kept and "Flat" is refused.
        const QStringList choices = option->valueName.split(u'|');
        if (option->kind == OptionKind::Choice && !choices.contains(value))
            return refuse(QStringLiteral("valeur inconnue pour %1 : %2 (%3)").arg(word, value, choices.join(QStringLiteral(", "))),
                          false);
        // QMap::insert replaces, so an option given twice keeps its last value.
        values.set(name, value);
    }
    // Required options are checked after all words are read, and before --out, so a missing option
    // of the command is reported first.
    for (const CommandOption& o : options)
        if (o.required && !values.has(o.name))
            return refuse(QStringLiteral("l'option --%1 est obligatoire.").arg(o.name), true);
    // Only when both --from and --to were given; an empty period bound skips the comparison.
    const QString from = values.text(QStringLiteral("from")), to = values.text(QStringLiteral("to"));
    if (!from.isEmpty() && !to.isEmpty() && values.date(QStringLiteral("from")) > values.date(QStringLiteral("to")))
        return refuse(QStringLiteral("la période est invalide : --from %1 est après --to %2.").arg(from, to), false);
    if (request.file.isEmpty())
        return refuse(QStringLiteral("l'option --out est obligatoire."), true);
    // suffix() is what follows the last dot, so "etat.tar.pdf" passes and a name without a dot is
    // refused.
    if (!formats.contains(QFileInfo(request.file).suffix().toLower()))
        return refuse(QStringLiteral("extension de fichier inconnue : %1 (.pdf, .xlsx ou .rtf)").arg(request.file), false);
    return {};
}

QString writeCommandFile(const QString& database, const OutputRequest& request,
                         const std::function<PageModel(db::Connection&)>& pages)
{
    // The connection lives only inside this block, so the pages are laid out while it is open;
    // exceptions other than CommandError and db::Error pass through to the caller.
    try {
        db::Connection connection;
        connection.open(database, QString::fromLatin1(db::Connection::defaultUser), request.password);
        const PageModel model = pages(connection);
        QString why;
        if (!writeReportFile(model, request.file, &why, request.options))
            return why; // a whole sentence: the file and the cause
    } catch (const CommandError& e) {
        return e.message();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

int runReportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // err is flushed so the message is out before the status is returned.
    const auto fail = [&](const QString& message, bool withUsage = false) {
        err << "talvo-admin report : " << message << "\n";
        if (withUsage)
            err << reportUsage();
        err.flush();
        return 1;
    };
    // The database and the report's name come first; the options are read from index 2 on.
    if (args.size() < 2)
        return fail(QStringLiteral("il faut une base et le nom d'un état."), true);
    const QString database = args.at(0);
    const ReportCommand* command = findReportCommand(args.at(1));
    if (!command)
        return fail(QStringLiteral("état inconnu : %1").arg(args.at(1)), true);

    CommandArgs values;
    OutputRequest request;
    bool withUsage = false;
    // The name is passed as "l'état NAME", so an unknown option reads "option inconnue pour l'état
    // encours : --x".
    const QString refused = readCommandOptions(QStringLiteral("l'état %1").arg(command->name), command->options, args, 2,
                                               values, request, &withUsage);
    if (!refused.isEmpty())
        return fail(refused, withUsage);
    const QString failed = writeCommandFile(database, request,
                                            [&](db::Connection& connection) { return command->run(connection, values); });
    if (!failed.isEmpty())
        return fail(failed);
    // Printed only once the file has been written without error.
    out << "Etat écrit : " << request.file << "\n";
    out.flush();
    return 0;
}

} // namespace reports
