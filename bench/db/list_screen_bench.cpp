// A main list screen over 200,000 invoices: opening it and painting its first screenful, which
// must not fetch the rest; and a document list, which moves to its last row and so reads them all.
#include "areas.h"
#include "create_database.h"
#include "data_grid.h"
#include "dataservice.h"
#include "db/connection.h"
#include "list_screen.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int rowCount = 200000;

struct Base {
    QTemporaryDir dir;
    QString path = dir.filePath("bench.fdb");
    std::unique_ptr<TDataservice> module;

    Base()
    {
        CreateOptions options;
        options.schemaDir = defaultSchemaDir();
        options.forcedWrites = false;
        createDatabase(path, options);
        {
            db::Connection c;
            c.open(path);
            c.executeAndCommit(QStringLiteral(
                "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                "insert into clifacture (nfacture, ntype, datele, client, identite, ville, htaxe, tva, timbre, devise) "
                "values (:i, 1, '2026-01-01', mod(:i, 500) + 1, 'CLIENT NUMERO ' || mod(:i, 500), 'TUNIS', "
                ":i * 1.5, :i * 0.285, 1, 'TND'); i = i + 1; end end")
                                   .arg(rowCount));
            c.close();
        }
        module = std::make_unique<TDataservice>(path, nullptr);
    }
};

Base& base()
{
    static Base b;
    return b;
}

ListScreenDecl invoiceList(bool documentList)
{
    ListScreenDecl d;
    d.className = QStringLiteral("TFrmFacture");
    d.caption = QStringLiteral("Factures Clients");
    d.dataset = QStringLiteral("ifacture");
    d.table = QStringLiteral("CLIFACTURE");
    d.columns = {{QStringLiteral("NFACTURE"), QStringLiteral("N° Facture")},
                 {QStringLiteral("DATELE"), QStringLiteral("Date")},
                 {QStringLiteral("IDENTITE"), QStringLiteral("Client")},
                 {QStringLiteral("HTAXE"), QStringLiteral("Hors Taxes")},
                 {QStringLiteral("TOTAL"), QStringLiteral("Total")}};
    d.documentList = documentList;
    return d;
}

void openAndPaint(benchmark::State& state, bool documentList)
{
    TDataservice& module = *base().module;
    db::Dataset& invoices = module.dataset(QStringLiteral("ifacture"));
    int fetched = 0;
    for (auto _ : state) {
        ListScreen screen(invoiceList(documentList), invoices);
        screen.resize(1200, 800);
        screen.show();
        screen.grid()->viewport()->repaint(); // the first screenful drawn
        QCoreApplication::processEvents();
        fetched = invoices.rowCount();
        screen.hide();
    }
    state.counters["rows_fetched"] = fetched;
}

void BM_ListScreenFirstScreen(benchmark::State& state)
{
    openAndPaint(state, false);
}
BENCHMARK(BM_ListScreenFirstScreen)->Unit(benchmark::kMillisecond);

void BM_DocumentListOnLastRow(benchmark::State& state)
{
    openAndPaint(state, true);
}
BENCHMARK(BM_DocumentListOnLastRow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAreaTableRules();
    benchmark::Initialize(&argc, argv);
    base();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
