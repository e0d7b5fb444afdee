// Client invoices over 200,000 stored invoices: posting one line of a 50-line invoice through the
// data module's datasets (numbering, insert, commit, the line and the header read back with the
// totals the database keeps) against the bare server interface doing the same insert and the
// same select of the header, with the engine inside the process and through a server of the
// bench's own; and opening the invoice list.
#include "areas.h"
#include "create_database.h"
#include "dataservice.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "facture_screens.h"
#include "list_screen.h"
#include "private_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int invoiceCount = 200000;
constexpr int lineCount = 50;
constexpr int invoice = 1; // the one with 50 lines

struct Base {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TDataservice> module;

    // The database file, or its name through a server: "127.0.0.1/port:file".
    explicit Base(const std::function<QString(const QString&)>& nameOf = {})
    {
        path = nameOf ? nameOf(dir.filePath("bench.fdb")) : dir.filePath("bench.fdb");
        CreateOptions options;
        options.schemaDir = defaultSchemaDir();
        options.forcedWrites = false;
        createDatabase(path, options);
        {
            db::Connection c;
            c.open(path);
            c.executeAndCommit(QStringLiteral(
                "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                "insert into clifacture (nfacture, ntype, datele, client, identite, ville, htaxe, tva, timbre, "
                "regle, remise, tvareel, baseretenue, mtretenue, retenueon, devise) "
                "values (:i, 1, '2026-01-01', mod(:i, 500) + 1, 'CLIENT NUMERO ' || mod(:i, 500), 'TUNIS', "
                "0, 0, 1, 0, 0, 0, 0, 0, '1', 'TND'); i = i + 1; end end")
                                   .arg(invoiceCount));
            c.executeAndCommit(QStringLiteral(
                "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                "insert into clifacturedetail (nfacture, lg, article, designation, quantite, prix, remise, tva, "
                "tvareel, retenue) values (%2, :i, 'CONSEIL', 'Conseil juridique', 1, 100, 0, 19, 19, 1.5); "
                "i = i + 1; end end")
                                   .arg(lineCount)
                                   .arg(invoice));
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

Base& serverBase()
{
    static PrivateServer server;
    if (!server.isRunning())
        qFatal("%s", qPrintable(server.error()));
    static Base b([](const QString& file) { return server.databaseName(file); });
    return b;
}

// The same line, posted through the datasets; the header's totals read as a screen shows them.
struct DatasetPost {
    db::Dataset& invoices;
    db::Dataset& lines;

    explicit DatasetPost(Base& b)
        : invoices(b.module->dataset(QStringLiteral("ifacture"))), lines(b.module->dataset(QStringLiteral("ifacturedetail")))
    {
        invoices.close();
        invoices.open(); // the invoice is the first row
        lines.close();
        lines.setParam(0, invoice);
        lines.open();
    }
    double post()
    {
        lines.append();
        lines.setValue(QStringLiteral("ARTICLE"), QStringLiteral("CONSEIL"));
        lines.setValue(QStringLiteral("DESIGNATION"), QStringLiteral("Conseil juridique"));
        lines.setValue(QStringLiteral("QUANTITE"), 1.0);
        lines.setValue(QStringLiteral("PRIX"), 100.0);
        lines.setValue(QStringLiteral("TVA"), 19.0);
        lines.setValue(QStringLiteral("TVAREEL"), 19.0);
        lines.setValue(QStringLiteral("RETENUE"), 1.5);
        lines.post();
        return invoices.value(QStringLiteral("TOTAL")).toDouble() + invoices.value(QStringLiteral("NETAPAYER")).toDouble();
    }
    void removeIt() { lines.remove(); } // back to 50 lines
};

// The bare interface: the insert and the select of the header prepared once, the insert in its
// own committed transaction, the header read as the program reads it.
struct BarePost {
    db::Connection connection;
    Firebird::ThrowStatusWrapper status{Firebird::fb_get_master_interface()->getStatus()};
    Firebird::IStatement* insert = nullptr;
    Firebird::IStatement* header = nullptr;
    Firebird::IStatement* remove = nullptr;
    Firebird::IMessageMetadata* headerMeta = nullptr;
    std::string headerRow;

    explicit BarePost(Base& b)
    {
        connection.open(b.path);
        Firebird::IAttachment* a = connection.attachment();
        Firebird::ITransaction* t = connection.transaction();
        insert = a->prepare(&status, t, 0,
                            QStringLiteral("insert into clifacturedetail (nfacture, lg, article, designation, quantite, "
                                           "prix, remise, tva, tvareel, retenue) values (%1, %2, 'CONSEIL', "
                                           "'Conseil juridique', 1, 100, 0, 19, 19, 1.5)")
                                .arg(invoice)
                                .arg(lineCount + 1)
                                .toUtf8()
                                .constData(),
                            1, 0);
        remove = a->prepare(&status, t, 0,
                            QStringLiteral("delete from clifacturedetail where nfacture = %1 and lg = %2")
                                .arg(invoice)
                                .arg(lineCount + 1)
                                .toUtf8()
                                .constData(),
                            1, 0);
        header = a->prepare(&status, t, 0,
                            QStringLiteral("select * from clifacture where nfacture = %1").arg(invoice).toUtf8().constData(),
                            1, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        headerMeta = header->getOutputMetadata(&status);
        headerRow.assign(headerMeta->getMessageLength(&status), '\0');
    }
    ~BarePost()
    {
        headerMeta->release();
        for (Firebird::IStatement* s : {insert, header, remove})
            s->free(&status);
        status.dispose();
    }
    void run(Firebird::IStatement* statement)
    {
        Firebird::ITransaction* t = connection.writeTransaction();
        statement->execute(&status, t, nullptr, nullptr, nullptr, nullptr);
        connection.commit();
    }
    int post()
    {
        run(insert);
        Firebird::IResultSet* rs = header->openCursor(&status, connection.transaction(), nullptr, nullptr, headerMeta, 0);
        int n = 0;
        while (rs->fetchNext(&status, headerRow.data()) == Firebird::IStatus::RESULT_OK)
            ++n;
        rs->close(&status);
        return n;
    }
    void removeIt() { run(remove); }
};

double median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : double(v[v.size() / 2]);
}

// Both ways in turn, in one run, so that a busy machine weighs on both alike; the medians of the
// posts, so that a post that waited for another program's burst does not tip the figure.
void postOneLine(benchmark::State& state, Base& b)
{
    DatasetPost datasets(b);
    BarePost bare(b);
    for (int i = 0; i < 5; ++i) { // statements prepared, caches warm
        datasets.post();
        datasets.removeIt();
        bare.post();
        bare.removeIt();
    }
    std::vector<qint64> datasetNs, bareNs;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        benchmark::DoNotOptimize(datasets.post());
        datasetNs.push_back(clock.nsecsElapsed());
        state.PauseTiming();
        datasets.removeIt();
        state.ResumeTiming();

        clock.start();
        benchmark::DoNotOptimize(bare.post());
        bareNs.push_back(clock.nsecsElapsed());
        state.PauseTiming();
        bare.removeIt();
        state.ResumeTiming();
    }
    state.counters["datasets_ms"] = median(datasetNs) / 1e6;
    state.counters["bare_ms"] = median(bareNs) / 1e6;
    state.counters["vs_bare"] = median(datasetNs) / median(bareNs);
}

void BM_PostOneLineOfA50LineInvoice(benchmark::State& state)
{
    postOneLine(state, base());
}
BENCHMARK(BM_PostOneLineOfA50LineInvoice)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PostOneLineThroughAServer(benchmark::State& state)
{
    postOneLine(state, serverBase());
}
BENCHMARK(BM_PostOneLineThroughAServer)->Unit(benchmark::kMillisecond)->Iterations(200);

// "Factures Clients" opened, its first screenful painted, and closed again.
void BM_OpenTheInvoiceList(benchmark::State& state)
{
    db::Dataset& invoices = base().module->dataset(QStringLiteral("ifacture"));
    int fetched = 0;
    for (auto _ : state) {
        std::unique_ptr<ListScreen> list(createFactureList());
        list->resize(1200, 800);
        list->show();
        list->grid()->viewport()->repaint();
        QCoreApplication::processEvents();
        fetched = invoices.rowCount();
        list->close();
    }
    state.counters["rows_fetched"] = fetched;
}
BENCHMARK(BM_OpenTheInvoiceList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAreaTableRules();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
