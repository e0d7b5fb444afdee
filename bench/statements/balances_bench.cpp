// The clients' balances over 2,000 clients and 200,000 invoices (with their payments, credit notes
// and work in progress): the whole report as the user waits for it (its queries, the rows laid
// out into pages and the PDF written), against its two queries alone, read to the end through
// the bare server interface. The ratio is what the report adds to the database's work.
#include "client_balances.h"
#include "create_database.h"
#include "db/connection.h"
#include "db/statement.h"
#include "outputs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Substituted as %1 and %2 into every fill statement below.
constexpr int clients = 2000;
constexpr int invoices = 200000;
// The report date, bound as asdatedu. Fill dates run from 2026-01-01 up to 364 days later, so
// about half of them fall after it.
const QDate at(2026, 6, 30);

// The database, filled once and kept open for every benchmark. Members are destroyed in reverse
// order, so the connection goes before the temporary folder.
struct Base {
    QTemporaryDir dir;
    // Declared after dir, so dir exists when this initializer runs.
    QString path = dir.filePath("bench.fdb");
    db::Connection connection;

    Base()
    {
        CreateOptions options;
        options.schemaDir = defaultSchemaDir();
        // Without forced writes, the engine need not flush every write while the fill runs.
        options.forcedWrites = false;
        createDatabase(path, options);
        connection.open(path);
        const char* fill[] = {
            "execute block as declare i integer = 1; begin while (i <= %1) do begin "
            "insert into client (client, identite, report, datereport) "
            "values (:i, 'CLIENT NUMERO ' || :i, mod(:i, 7) * 100, '2025-12-31'); i = i + 1; end end",
            "execute block as declare i integer = 1; begin while (i <= %2) do begin "
            "insert into clifacture (nfacture, ntype, datele, client, identite, htaxe, tva, timbre, regle) "
            "values (:i, 1, dateadd(mod(:i, 365) day to cast('2026-01-01' as date)), mod(:i, %1) + 1, 'CLIENT', "
            ":i * 0.01 + 10, 1.9, 0.6, 0); i = i + 1; end end",
            // Every client pays ten times: cash and a cheque due a month later.
            "execute block as declare i integer = 1; begin while (i <= %1 * 10) do begin "
            "insert into clientreg (nreglement, datele, client, identite) "
            "values (:i, dateadd(mod(:i, 365) day to cast('2026-01-01' as date)), mod(:i, %1) + 1, 'CLIENT'); "
            "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise) values (:i, 1, 'CAISSE', 'Espèce', 50, 0); "
            "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, echeance) "
            "values (:i, 2, 'BANQUE', 'Chèque', 80, 0, dateadd(30 + mod(:i, 365) day to cast('2026-01-01' as date))); "
            "i = i + 1; end end",
            "execute block as declare i integer = 1; begin while (i <= %1) do begin "
            "insert into cliavoir (nfacture, ntype, datele, client, htaxe, tva, timbre) "
            "values (:i, 1, '2026-03-01', :i, 5, 0, 0); "
            "insert into encoursdetail (numero, client, datele, quantite, prix, tva) values (:i, :i, '2026-04-01', 1, 12, 0); "
            "i = i + 1; end end",
        };
        // Each block is one statement committed on its own. Invoice i goes to client mod(i, 2000)
        // + 1, so invoice 4001 goes to client 2 and each client gets 100 invoices. The 20,000
        // payments give ten to each client, and the credit note and work in progress give one
        // each.
        for (const char* sql : fill)
            connection.executeAndCommit(QString::fromUtf8(sql).arg(clients).arg(invoices));
    }
};

Base& base()
{
    // Built on its first call, which main makes before any run so that the fill is never timed.
    static Base b;
    return b;
}

// Times what the user waits for: both queries, the layout into pages and the PDF, written over the
// same file each iteration.
void wholeReport(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("soldes.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const reports::PageModel model = statements::balancesPages(base().connection, {at, false});
        if (!reports::writePdf(model, file))
            state.SkipWithError("PDF not written");
        // The page count of the last iteration, reported as a counter beside the time.
        pages = model.pageCount();
    }
    state.counters["pages"] = pages;
}

// Read to the end, every column converted, as the report reads them.
int readAll(db::Statement& q)
{
    // Both selects take the report date under this one name.
    q.setParam(QStringLiteral("asdatedu"), at);
    q.open();
    int rows = 0;
    while (q.next()) {
        // Each value goes to DoNotOptimize so that its conversion is not optimized away.
        for (int c = 0; c < int(q.columns().size()); ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    q.closeCursor();
    return rows;
}

// Both statements are built inside the loop, so their preparation is timed on every iteration.
void twoQueriesAlone(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        db::Statement balances(base().connection,
                               QStringLiteral("select client, sum(debit) as debit, sum(credit) as credit,"
                                              "sum((debit-credit)) as solde, sum(encours) as encours "
                                              "from situation_client where datee <=:asdatedu group by client"));
        db::Statement due(base().connection,
                          QStringLiteral("select client,sum(credit) as echeance from situation_client where "
                                         "datee <=:asdatedu and typee=7 and dateeeche >:asdatedu group by client"));
        // One row for each client with rows up to the date, plus one for each client with a cheque
        // still due after it.
        rows = readAll(balances) + readAll(due);
    }
    state.counters["rows"] = rows;
}

} // namespace

// Each benchmark runs for at least five seconds and reports milliseconds.
BENCHMARK(wholeReport)->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(twoQueriesAlone)->Unit(benchmark::kMillisecond)->MinTime(5);

int main(int argc, char** argv)
{
    // The offscreen platform, unless one is already set, lets QApplication start without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Takes the benchmark's own options from argc and argv, after QApplication has seen them.
    benchmark::Initialize(&argc, argv);
    base();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
