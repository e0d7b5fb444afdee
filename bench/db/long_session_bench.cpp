// A day of work in one session: 15,000 posts (5,000 new clients, one client changed 5,000 times,
// 5,000 more new clients). Prints the time of a new client's post at the start and at the end, the
// oldest snapshot against the next transaction, and the back versions left in the clients table
// (fbstat -r).
#include "areas.h"
#include "create_database.h"
#include "dataservice.h"
#include "db/connection.h"
#include "db/statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Both batches of new clients take this count, so times ends with 15,000 entries in a fixed order:
// 0 to 4,999 the first new clients, 5,000 to 9,999 the changes, 10,000 to 14,999 the second new
// clients.
constexpr int newClients = 5000; // before and after the changes
constexpr int changes = 5000;
// mean(from) averages times[from] up to times[from + sample - 1], so every from it is given must
// leave 1,000 entries after it.
constexpr int sample = 1000;

// The gap is the next transaction less the oldest snapshot. If mon$database yields no row, nothing
// is printed.
void printCounters(db::Connection& c, const char* when)
{
    db::Statement st(c, QStringLiteral("select mon$oldest_snapshot, mon$oldest_active, mon$next_transaction "
                                       "from mon$database"));
    st.open();
    if (st.next())
        std::printf("%s: oldest snapshot %lld, oldest active %lld, next transaction %lld (gap %lld)\n", when,
                    st.value(0).toLongLong(), st.value(1).toLongLong(), st.value(2).toLongLong(),
                    st.value(2).toLongLong() - st.value(0).toLongLong());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerAreaTableRules();
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.fdb");
    CreateOptions options;
    options.schemaDir = defaultSchemaDir();
    options.forcedWrites = false;
    createDatabase(path, options);

    std::vector<double> times;
    // One slot per post, in the order the three loops below push them.
    times.reserve(2 * newClients + changes);
    {
        TDataservice module(path, nullptr);
        db::Dataset& clients = module.dataset(QStringLiteral("iclient"));
        clients.open();
        QElapsedTimer timer;
        auto addClients = [&](int from) {
            for (int i = from; i < from + newClients; ++i) {
                timer.start();
                clients.append();
                clients.setValue(QStringLiteral("IDENTITE"), QStringLiteral("CLIENT %1").arg(i));
                clients.post();
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
        };
        addClients(0);
        // Every edit below lands on this first row, so the one client takes all 5,000 changes and
        // each post leaves a back version behind it.
        clients.first();
        for (int i = 0; i < changes; ++i) {
            timer.start();
            clients.edit();
            clients.setValue(QStringLiteral("TELEPHONE"), QString::number(71000000 + i));
            clients.post();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        addClients(newClients);
        // Read while the session that made the posts is still open.
        printCounters(module.connection(), "after 15,000 posts, same session");
        auto mean = [&](size_t from) {
            double sum = 0;
            for (size_t i = from; i < from + sample; ++i)
                sum += times[i];
            return sum / sample;
        };
        // mean(times.size() - sample) is mean(14,000), the last 1,000 new clients. Below,
        // mean(newClients) is the first 1,000 changes and mean(newClients + changes - sample),
        // mean(9,000), is the last 1,000.
        std::printf("new client's post: first %d %.3f ms each, last %d %.3f ms each\n", sample, mean(0), sample,
                    mean(times.size() - sample));
        std::printf("change of one client: first %d %.3f ms each, last %d %.3f ms each\n", sample, mean(newClients),
                    sample, mean(newClients + changes - sample));
        auto timeMax = [](db::Connection& c, const char* who) {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 100; ++i) {
                db::Statement max(c, QStringLiteral("select max(client) from client"));
                max.open();
                max.next();
            }
            // Total nanoseconds over 100 runs, divided by 1e6 for milliseconds and by 100 for one
            // run, so by 1e8: 250,000,000 ns gives 2.5 ms each.
            std::printf("numbering query through %s: %.3f ms each\n", who, double(t.nsecsElapsed()) / 1e8);
        };
        timeMax(module.connection(), "the session's reading transaction");
        // The same query through a connection that has none of the session's transactions, for
        // comparison.
        db::Connection fresh;
        fresh.open(path);
        timeMax(fresh, "a new connection");
        fresh.close();
        // A reader passing over the changed row, as the next list opening does.
        db::Statement read(module.connection(), QStringLiteral("select count(*) from client"));
        read.open();
        read.next();
    }
    // Runs after the block, once the module, its datasets and the reader have gone out of scope.
    QProcess stat;
    stat.start(QStringLiteral("fbstat"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("CLIENT"), path});
    // Waits up to 60 seconds. If fbstat cannot start or runs longer, little or no output is read
    // and little or nothing is printed.
    stat.waitForFinished(60000);
    for (const QByteArray& line : stat.readAllStandardOutput().split('\n'))
        if (line.contains("versions") || line.contains("Primary pointer"))
            std::printf("fbstat: %s\n", line.trimmed().constData());
    return 0;
}
