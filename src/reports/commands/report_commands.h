#pragma once

// The reports that `talvo-admin report DATABASE NAME [options] --out FILE` writes.
//
// Each report module registers one ReportCommand: its name, its options and a function that
// reads the database and lays the report out. The registry does the rest once for all of them:
// it opens the database, checks the options (unknown, missing, a date or a number that is not
// one), runs the function and writes the pages in the format of --out's extension (.pdf, .xlsx,
// .rtf). Every message is French; any failure gives exit status 1.
//
//     registerReportCommand({"encours", "travaux en cours non facturés d'une période",
//                            {{"from", OptionKind::Date, true, "DATE"}, {"to", OptionKind::Date, true, "DATE"},
//                             {"client", OptionKind::Integer, false, "N"}},
//                            [](db::Connection& c, const CommandArgs& a) { return pagesFor(c, a.date("from"), ...); }});
//
// A module's registration function is called from its area's registration unit (src/<area>/<area>_module.cpp).

#include "outputs.h"
#include "page_model.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <stdexcept>

namespace db {
class Connection;
}

namespace reports {

// A flag takes no value: --zero. A choice takes one of the words its valueName lists: "standard|flat|service".
enum class OptionKind { Text, Integer, Date, Flag, Choice };

struct CommandOption {
    QString name;          // without the dashes: "from" for --from
    OptionKind kind = OptionKind::Text;
    bool required = false;
    QString valueName;     // as the usage shows it: "DATE", "N"; none for a flag
};

// The options as given, already checked against their kinds.
class CommandArgs {
public:
    bool has(const QString& name) const { return values_.contains(name); }
    QString text(const QString& name) const { return values_.value(name); }
    int integer(const QString& name) const;
    QDate date(const QString& name) const; // dd/MM/yyyy or yyyy-MM-dd

    void set(const QString& name, const QString& value) { values_.insert(name, value); }

private:
    QMap<QString, QString> values_;
};

// A report's own refusal ("Client inconnu : 99"): its text is shown as it is.
struct CommandError : std::runtime_error {
    explicit CommandError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

using ReportRun = std::function<PageModel(db::Connection& connection, const CommandArgs& args)>;

struct ReportCommand {
    QString name;
    QString summary;  // one French line for the usage
    QList<CommandOption> options;
    ReportRun run;
};

// What every command that writes a file shares, reports and documents alike.
struct OutputRequest {
    QString file;     // --out
    QString password; // --password, else ISC_PASSWORD, else the default
    OutputOptions options; // --archive
};

// Reads args from index first on: the command's own options, then --out, --password and
// --archive. An empty text when all is well, else the French message; *withUsage tells whether
// the usage should follow it. --out is checked for presence and extension.
QString readCommandOptions(const QString& commandName, const QList<CommandOption>& options, const QStringList& args,
                           int first, CommandArgs& values, OutputRequest& request, bool* withUsage);

// "--from DATE [--client N] --out FICHIER [--archive]", as the usage shows a command's options.
QString commandOptionsLine(const QList<CommandOption>& options);

// Opens the database, lays the pages out and writes the file of the request. An empty text on
// success, else the French message (a CommandError's text as it is).
QString writeCommandFile(const QString& database, const OutputRequest& request,
                         const std::function<PageModel(db::Connection&)>& pages);

// A second registration under the same name replaces the first.
void registerReportCommand(ReportCommand command);
const ReportCommand* findReportCommand(const QString& name);
QStringList reportCommandNames(); // sorted

// The usage text: the command shape and every registered report with its options.
QString reportUsage();

// args are the words after "report": DATABASE NAME [options] --out FILE. 0 on success, 1 on error.
int runReportCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace reports
