// The dataset against the bare Firebird interface on the same select of 200,000 invoices:
// reaching the first screenful, fetching everything, and the memory the rows take.
#include "create_database.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <fstream>
#include <string>

namespace {

constexpr int rowCount = 200000;
const QString select = QStringLiteral("select * from clifacture order by nfacture");

struct Base {
    QTemporaryDir dir;
    QString path = dir.filePath("bench.fdb");
    db::Connection connection;

    Base()
    {
        CreateOptions options;
        options.schemaDir = defaultSchemaDir();
        options.forcedWrites = false;
        createDatabase(path, options);
        connection.open(path);
        connection.executeAndCommit(QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= %1) do begin "
            "insert into clifacture (nfacture, ntype, datele, client, identite, adresse, ville, cpostal, "
            "mfiscal, mreglement, remise, htaxe, tva, timbre, regle, tvareel, baseretenue, mtretenue, devise) "
            "values (:i, 1, '2026-01-01', mod(:i, 500) + 1, 'CLIENT NUMERO ' || mod(:i, 500), "
            "'RUE DE LA LIBERTE ' || mod(:i, 90), 'TUNIS', '1002', '1234567/A/M/000', 'CHEQUE', 0, "
            ":i * 1.5, :i * 0.285, 1, 0, 0, 0, 0, 'TND'); i = i + 1; end end")
                                         .arg(rowCount));
    }
};

Base& base()
{
    static Base b;
    return b;
}

// Fetches through the server interface alone: prepare, open, fetch into one message buffer.
int bareFetch(int limit)
{
    using namespace Firebird;
    db::Connection& c = base().connection;
    ThrowStatusWrapper status(fb_get_master_interface()->getStatus());
    const QByteArray sql = select.toUtf8();
    IStatement* st = c.attachment()->prepare(&status, c.transaction(), 0, sql.constData(), 1,
                                             IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = st->getOutputMetadata(&status);
    std::string buffer(meta->getMessageLength(&status), '\0');
    IResultSet* rs = st->openCursor(&status, c.transaction(), nullptr, nullptr, meta, 0);
    int n = 0;
    while (n < limit && rs->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK)
        ++n;
    rs->close(&status);
    meta->release();
    st->free(&status);
    status.dispose();
    return n;
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

void BM_FirstScreen_Bare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareFetch(db::Dataset::chunkSize));
}

void BM_FirstScreen_Dataset(benchmark::State& state)
{
    for (auto _ : state) {
        db::Dataset ds(base().connection, "ifacture");
        ds.setSql(select);
        ds.setUpdateTable("CLIFACTURE");
        ds.open();
        benchmark::DoNotOptimize(ds.rowCount());
    }
}

void BM_AllRows_Bare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareFetch(rowCount));
}

void BM_AllRows_Dataset(benchmark::State& state)
{
    for (auto _ : state) {
        const long before = residentKb();
        db::Dataset ds(base().connection, "ifacture");
        ds.setSql(select);
        ds.setUpdateTable("CLIFACTURE");
        ds.open();
        ds.fetchAll();
        if (ds.rowCount() != rowCount)
            state.SkipWithError("missing rows");
        state.counters["rows_MB"] = double(residentKb() - before) / 1024.0;
    }
}

} // namespace

BENCHMARK(BM_FirstScreen_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstScreen_Dataset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllRows_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AllRows_Dataset)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    base();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
