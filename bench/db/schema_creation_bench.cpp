// A new workstation's database made while the user waits: the schema alone, and with the
// demonstration data after it, as `talvo-admin create` makes them.
#include "create_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void create(benchmark::State& state, bool demo)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        CreateOptions options;
        options.schemaDir = defaultSchemaDir();
        if (demo)
            options.demoDirs = demoDirs();
        createDatabase(dir.filePath(QStringLiteral("talvoservice.GDB")), options);
    }
}

void BM_SchemaOnly(benchmark::State& state)
{
    create(state, false);
}
BENCHMARK(BM_SchemaOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SchemaAndDemonstrationData(benchmark::State& state)
{
    create(state, true);
}
BENCHMARK(BM_SchemaAndDemonstrationData)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
