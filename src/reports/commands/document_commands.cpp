/*
 * Keeps a name-keyed table of document commands and runs one from command-line arguments: a base,
 * a document number, then options. registerDocumentCommand fills the table; the lookup, the name
 * list and the usage text read it. runDocumentCommand validates the arguments before handing the
 * command's run callback to writeCommandFile.
 */
#include "document_commands.h"

#include <map>

namespace reports {

namespace {

std::map<QString, DocumentCommand>& registry()
{
    // A std::map, so names and usage come out sorted by name.
    static std::map<QString, DocumentCommand> commands;
    return commands;
}

QString usageOf(const DocumentCommand& command)
{
    QString text = QStringLiteral("  talvo-admin %1 BASE NUMERO %2\n").arg(command.name, commandOptionsLine(command.options));
    if (!command.summary.isEmpty())
        text += QStringLiteral("      %1\n").arg(command.summary);
    return text;
}

} // namespace

void registerDocumentCommand(DocumentCommand command)
{
    // The name is copied first because command is moved into the map; registering a name again
    // replaces the earlier command.
    const QString name = command.name;
    registry()[name] = std::move(command);
}

const DocumentCommand* findDocumentCommand(const QString& name)
{
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

QStringList documentCommandNames()
{
    QStringList names;
    for (const auto& [name, command] : registry())
        names << name;
    return names;
}

QString documentUsage()
{
    QString text;
    for (const auto& [name, command] : registry())
        text += usageOf(command);
    return text;
}

// Returns 0 after writing the file, or 1 after printing the reason to err. The number is trimmed
// before parsing, so " 12 " gives 12, while "12a" is refused and the usage is shown.
int runDocumentCommand(const QString& name, const QStringList& args, QTextStream& out, QTextStream& err)
{
    const DocumentCommand* command = findDocumentCommand(name);
    const auto fail = [&](const QString& message, bool withUsage = false) {
        err << "talvo-admin " << name << " : " << message << "\n";
        if (withUsage && command)
            err << "Usage :\n" << usageOf(*command);
        err.flush();
        return 1;
    };
    if (!command)
        return fail(QStringLiteral("document inconnu."));
    if (args.size() < 2)
        return fail(QStringLiteral("il faut une base et le numéro du document."), true);
    bool numbered = false;
    const int number = args.at(1).trimmed().toInt(&numbered);
    if (!numbered)
        return fail(QStringLiteral("numéro de document invalide : %1").arg(args.at(1)), true);

    CommandArgs values;
    OutputRequest request;
    bool withUsage = false;
    const QString refused = readCommandOptions(name, command->options, args, 2, values, request, &withUsage);
    if (!refused.isEmpty())
        return fail(refused, withUsage);
    const QString failed = writeCommandFile(args.at(0), request, [&](db::Connection& connection) {
        return command->run(connection, number, values);
    });
    if (!failed.isEmpty())
        return fail(failed);
    out << "Document écrit : " << request.file << "\n";
    out.flush();
    return 0;
}

} // namespace reports
