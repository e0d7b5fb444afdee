// A main list screen over 200,000 invoices: opening it and painting its first screenful, which
// must not fetch the rest; and a document list, which moves to its last row and so reads them all.
// Each is paired in the same iterations with the bare server interface running the list's own
// select: its first chunk for the main list, every row for the document list (counter vs_bare).
#include "areas.h"
#include "bare_client.h"
#include "create_database.h"
#include "data_grid.h"
#include "dataservice.h"
#include "db/connection.h"
#include "list_screen.h"
#include "row_count_label.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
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

using bench::bareFetch;
using bench::Spent;
using bench::Stopwatch;

// Stops a stopwatch once the grid has drawn its first screenful: the drawing itself is timed, and
// whatever the screen left for later (its row count) is not.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* viewport, const Stopwatch& opening, Spent& into)
        : viewport_(viewport), opening_(opening), into_(into)
    {
        viewport->installEventFilter(this);
    }
    bool done() const { return done_; }
    Stopwatch afterwards; // from the end of the first paint

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != viewport_ || event->type() != QEvent::Paint || done_ || drawing_)
            return false;
        drawing_ = true;
        QCoreApplication::sendEvent(viewport_, event);
        drawing_ = false;
        opening_.addTo(into_);
        afterwards = Stopwatch();
        done_ = true;
        viewport_->removeEventFilter(this);
        return true;
    }

private:
    QWidget* viewport_;
    const Stopwatch& opening_;
    Spent& into_;
    bool done_ = false;
    bool drawing_ = false;
};

// Runs the event loop until done() holds, for two seconds at most.
template <typename Done>
bool pumpUntil(Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

QMdiArea& frame()
{
    static QMdiArea* area = [] {
        auto* a = new QMdiArea;
        a->resize(1200, 800);
        a->show();
        return a;
    }();
    return *area;
}

// Timed: from building the screen, opened as the main window opens it (a maximised child window),
// to its first screenful painted. What the screen does after that (the row count it shows once
// known) is timed apart, as after_paint_cpu_ms.
void openAndPaint(benchmark::State& state, bool documentList)
{
    TDataservice& module = *base().module;
    db::Dataset& invoices = module.dataset(QStringLiteral("ifacture"));
    const QString select = invoices.sql();
    int fetched = 0;
    int opensBeforePaint = 0, opens = 0;
    QObject watcher;
    QObject::connect(&invoices, &db::Dataset::wasReset, &watcher, [&] { opens += invoices.isOpen(); });
    Spent screenTime, bareTime, afterPaint;
    for (auto _ : state) {
        state.PauseTiming();
        Stopwatch bare;
        benchmark::DoNotOptimize(bareFetch(module.connection(), select, documentList ? rowCount : db::Dataset::chunkSize));
        bare.addTo(bareTime);
        opens = 0;
        state.ResumeTiming();

        Stopwatch opening;
        auto* screen = new ListScreen(invoiceList(documentList), invoices);
        FirstPaint painted(screen->grid()->viewport(), opening, screenTime);
        QMdiSubWindow* sub = frame().addSubWindow(screen);
        sub->showMaximized();
        screen->show();
        frame().setActiveSubWindow(sub);
        if (!pumpUntil([&] { return painted.done(); }))
            state.SkipWithError("the grid was never painted");

        state.PauseTiming();
        opensBeforePaint = opens;
        if (!pumpUntil([&] { return !screen->rowCount()->text().isEmpty(); }))
            state.SkipWithError("the row count never showed");
        painted.afterwards.addTo(afterPaint);
        fetched = invoices.rowCount();
        screen->close();
        delete sub;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["rows_fetched"] = fetched;
    state.counters["opens_before_paint"] = opensBeforePaint;
    state.counters["vs_bare"] = screenTime.cpu / bareTime.cpu;
    state.counters["vs_bare_wall"] = screenTime.wall / bareTime.wall;
    state.counters["bare_cpu_ms"] = bareTime.cpu / n;
    state.counters["screen_cpu_ms"] = screenTime.cpu / n;
    state.counters["after_paint_cpu_ms"] = afterPaint.cpu / n;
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
