// Two workstations on a private Firebird server import the same ticked transport note into two
// invoices at the same moment: the second waits for the first, then is told the note is billed.
#include "create_database.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/error.h"
#include "db/statement.h"
#include "private_server.h"
#include "transport_invoice_rules.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Runs one statement and commits at once, so each setup row is visible to the second workstation's
// connection before the screens open.
void exec(db::Connection& c, const QString& sql)
{
    db::Statement(c, sql).execute();
    c.commit();
}

// Gives the first column of the first row, or an invalid QVariant when there is no row; `toInt()`
// on that gives 0.
QVariant scalar(db::Connection& c, const QString& sql)
{
    db::Statement q(c, sql);
    q.open();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.closeCursor();
    return v;
}

// One workstation's invoice screen: its invoice current, its lines, and its selector's notes.
struct Screen {
    db::Dataset& invoices;
    db::Dataset& lines;
    // Owned by this screen, while `invoices` and `lines` are references into the module's
    // datasets.
    std::unique_ptr<db::Dataset> notes;

    // Positions the invoice dataset on `invoice`, opens only that invoice's lines, and opens the
    // note selector for client 1, the client of every row inserted below.
    Screen(TDataservice& module, int invoice)
        : invoices(module.dataset(ds::ifacture)), lines(module.dataset(ds::ifacturedetail)),
          notes(module.ownDataset(ds::ITRANSPORT))
    {
        invoices.open();
        EXPECT_TRUE(invoices.locate("NFACTURE", invoice));
        lines.setParam(0, invoice);
        lines.open();
        transportNoteSelectSql(QString(), false).applyTo(*notes);
        notes->setParam(QStringLiteral("client"), 1);
        notes->open();
    }
};

} // namespace

TEST(TransportInvoiceWorkstations, TwoWorkstationsImportingOneNoteBillItOnce)
{
    PrivateServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    QTemporaryDir dir;
    // The database file lives in the temporary directory, which goes away when the test ends.
    const QString name = server.databaseName(dir.filePath("talvoservice.GDB"));
    CreateOptions options;
    options.schemaDir = defaultSchemaDir();
    options.forcedWrites = false;
    createDatabase(name, options);

    // Two data services stand for the two workstations; `a` is the first one's connection.
    TDataservice first(name, nullptr);
    TDataservice second(name, nullptr);
    db::Connection& a = first.connection();
    exec(a, "insert into client (client, identite, retenue) values (1, 'ALPHA', '0')");
    for (int invoice : {7, 8})
        exec(a, QStringLiteral("insert into clifacture (nfacture, ntype, datele, client, identite, exonore, retenueon, "
                               "htaxe, tva, timbre, regle, remise) values (%1, 1, '2026-04-30', 1, 'ALPHA', 0, '0', 0, 0, 0, 0, 0)")
                    .arg(invoice));
    // Note 5 of client 1 is ticked ('O') and not yet billed, so both selectors list it.
    exec(a, "insert into bontransport (numero, datele, client, codeservice, quantite, prix, tva, remise, selection) "
            "values (5, '2026-04-02', 1, 'TR', 2, 100, 7, 0, 'O')");

    Screen one(first, 7);
    Screen two(second, 8);
    ASSERT_EQ(one.notes->rowCount(), 1);
    ASSERT_EQ(two.notes->rowCount(), 1) << "both selectors list the ticked note";

    // The first workstation's import is written but not yet committed when the second one's starts.
    QString refusal;
    qint64 waited = 0;
    {
        // Keeps the first import's writes uncommitted until `held.commit()` below.
        db::UnitOfWork held(a);
        EXPECT_EQ(importTransportNotes(one.lines, *one.notes, one.invoices), 1);
        // The second import runs on its own thread because it blocks while the first transaction
        // is open. On the main thread it would wait for a commit that never comes.
        std::thread other([&] {
            QElapsedTimer clock;
            clock.start();
            try {
                importTransportNotes(two.lines, *two.notes, two.invoices);
            } catch (const db::Error& e) {
                refusal = e.message();
            }
            waited = clock.elapsed();
        });
        // The 800 ms pause makes sure the second import is already waiting. The check `waited >=
        // 700` leaves 100 ms of slack for thread start-up.
        QThread::msleep(800);
        held.commit();
        // Joined before the asserts, so `refusal` and `waited` are written before they are read.
        other.join();
    }
    EXPECT_EQ(refusal, "Le bon de transport N° 5 est déjà facturé (facture N° 7).");
    EXPECT_GE(waited, 700) << "the second waited for the first";
    // Exactly one invoice line refers to note 5, and the note is billed on invoice 7, not 8.
    EXPECT_EQ(scalar(a, "select count(*) from clifacturedetail where numbontransport = 5").toInt(), 1);
    EXPECT_EQ(scalar(a, "select nfacture from bontransport where numero = 5").toInt(), 7);
    EXPECT_EQ(scalar(a, "select count(*) from clifacturedetail where nfacture = 8").toInt(), 0);
    EXPECT_EQ(two.lines.rowCount(), 0) << "the second screen shows its invoice as stored";
}
