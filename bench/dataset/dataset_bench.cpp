// The dataset against the bare Firebird interface on the same select of 200,000 invoices:
// reaching the first screenful, fetching everything (paired with the bare fetch in the same
// iterations: counter vs_bare), and the memory the rows take against the data's own bytes
// (counter bytes_vs_data: each value at its server width, texts without their padding).
#include "bare_client.h"
#include "create_database.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <malloc.h>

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

// What a value takes at its own width: texts without padding or length, numbers and dates as the
// server holds them, a blob by its id, nothing for a null.
size_t dataBytes(Firebird::IMessageMetadata* meta, const unsigned char* msg)
{
    using namespace Firebird;
    ThrowStatusWrapper status(fb_get_master_interface()->getStatus());
    size_t bytes = 0;
    for (unsigned i = 0; i < meta->getCount(&status); ++i) {
        if (*reinterpret_cast<const short*>(msg + meta->getNullOffset(&status, i)))
            continue;
        const unsigned char* p = msg + meta->getOffset(&status, i);
        const unsigned length = meta->getLength(&status, i);
        switch (meta->getType(&status, i) & ~1u) {
        case SQL_TEXT: {
            unsigned n = length;
            while (n > 0 && p[n - 1] == ' ')
                --n;
            bytes += n;
            break;
        }
        case SQL_VARYING:
            bytes += *reinterpret_cast<const unsigned short*>(p);
            break;
        default:
            bytes += length;
        }
    }
    status.dispose();
    return bytes;
}

// The bare client over the list's select; the bytes of the data it read, when asked.
int bareFetch(int limit, size_t* bytes = nullptr)
{
    if (!bytes)
        return bench::bareFetch(base().connection, select, limit);
    return bench::bareFetch(base().connection, select, limit,
                            [bytes](Firebird::IMessageMetadata* meta, const unsigned char* row) {
                                *bytes += dataBytes(meta, row);
                            });
}

// Bytes the allocator has handed out and not taken back.
size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

using bench::Spent;
using bench::Stopwatch;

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

// Timed: the dataset's full fetch. The bare fetch runs in the same iterations, untimed, before it
// and after it in turn.
void BM_AllRows_Dataset(benchmark::State& state)
{
    size_t data = 0;
    bareFetch(rowCount, &data);
    Spent datasetTime, bareTime;
    size_t heap = 0;
    auto timeBare = [&] {
        Stopwatch bare;
        benchmark::DoNotOptimize(bareFetch(rowCount));
        bare.addTo(bareTime);
    };
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each goes first in turn: the second finds in memory what the first read.
        const bool bareFirst = round++ % 2 == 0;
        if (bareFirst)
            timeBare();
        const size_t before = heapInUse();
        state.ResumeTiming();

        Stopwatch fetch;
        db::Dataset ds(base().connection, "ifacture");
        ds.setSql(select);
        ds.setUpdateTable("CLIFACTURE");
        ds.open();
        ds.fetchAll();
        fetch.addTo(datasetTime);

        state.PauseTiming();
        heap = heapInUse() - before;
        if (ds.rowCount() != rowCount)
            state.SkipWithError("missing rows");
        if (!bareFirst)
            timeBare();
        state.ResumeTiming();
    }
    state.counters["rows_MB"] = double(heap) / 1e6;
    state.counters["data_MB"] = double(data) / 1e6;
    state.counters["bytes_vs_data"] = double(heap) / double(data);
    state.counters["vs_bare"] = datasetTime.cpu / bareTime.cpu;
    state.counters["vs_bare_wall"] = datasetTime.wall / bareTime.wall;
}

} // namespace

BENCHMARK(BM_FirstScreen_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstScreen_Dataset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllRows_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AllRows_Dataset)->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    base();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
