#pragma once

// The documents that talvo-admin writes one at a time, by their number:
//
//     talvo-admin invoice DATABASE NUMBER [--layout standard|flat|service] --out FILE
//
// Each kind of document registers one DocumentCommand: the command's word, its options and the
// function that reads the document and lays it out. Options, --out and its extension, the
// database and the file are handled as for the reports (report_commands.h); every message is
// French, any failure gives exit status 1. An unknown number is the run function's to refuse,
// with a CommandError ("facture inconnue : 99").
//
// A module's registration function is called from its area's registration unit (src/<area>/<area>_module.cpp).

#include "report_commands.h"

namespace reports {

using DocumentRun = std::function<PageModel(db::Connection& connection, int number, const CommandArgs& args)>;

struct DocumentCommand {
    QString name;    // the command's word: "invoice", "credit-note"
    QString summary; // one French line for the usage
    QList<CommandOption> options;
    DocumentRun run;
};

// A second registration under the same name replaces the first.
void registerDocumentCommand(DocumentCommand command);
const DocumentCommand* findDocumentCommand(const QString& name);
QStringList documentCommandNames(); // sorted

// One entry per document: "  talvo-admin invoice BASE NUMERO [--layout ...] --out FICHIER [--archive]"
// and its summary.
QString documentUsage();

// args are the words after the command's name: DATABASE NUMBER [options] --out FILE.
// 0 on success, 1 on error.
int runDocumentCommand(const QString& name, const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace reports
