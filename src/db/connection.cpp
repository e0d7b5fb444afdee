/*
 * Wraps one Firebird attachment together with two lazily started transactions: a read transaction
 * and a write transaction. attachOrCreate builds the parameter block for attaching, creating or
 * switching forced writes. close commits both transactions and then detaches. Units of work count
 * their nesting depth in workDepth_: commit() is deferred while the depth is above zero, and when
 * the outermost unit ends, everything is rolled back if any unit failed. Xpb builds the parameter
 * blocks for attachments and transactions.
 */
#include "connection.h"

#include "fb.h"

#include <optional>

using namespace Firebird;

namespace db {

namespace {

// One builder's buffer kept alive for the call that reads it.
struct Xpb {
    // kind selects a database or a transaction parameter block. The buffer belongs to the builder,
    // so the Xpb must outlive the call that reads buffer().
    explicit Xpb(unsigned kind)
    {
        fb::call([&](fb::Status& s) { builder = fb::util()->getXpbBuilder(&s, kind, nullptr, 0); });
    }
    ~Xpb() { builder->dispose(); }
    void add(unsigned char tag, const QString& value)
    {
        // Strings go in as UTF-8, matching the UTF-8 file name and connection character set
        // requested in attachOrCreate.
        const QByteArray bytes = value.toUtf8();
        fb::call([&](fb::Status& s) { builder->insertString(&s, tag, bytes.constData()); });
    }
    void add(unsigned char tag, int value)
    {
        fb::call([&](fb::Status& s) { builder->insertInt(&s, tag, value); });
    }
    void add(unsigned char tag)
    {
        fb::call([&](fb::Status& s) { builder->insertTag(&s, tag); });
    }
    unsigned length()
    {
        return fb::call([&](fb::Status& s) { return builder->getBufferLength(&s); });
    }
    const unsigned char* buffer()
    {
        return fb::call([&](fb::Status& s) { return builder->getBuffer(&s); });
    }
    IXpbBuilder* builder = nullptr;
};

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    try {
        // Only db::Error is caught here.
        close();
    } catch (const Error&) {
        // The process is ending; nothing left to tell.
    }
}

void Connection::open(const QString& database, const QString& user, const QString& password)
{
    attachOrCreate(Mode::Attach, database, user, password, true);
}

void Connection::create(const QString& database, bool forcedWrites, const QString& user,
                        const QString& password)
{
    attachOrCreate(Mode::Create, database, user, password, forcedWrites);
}

void Connection::setForcedWrites(const QString& database, bool on, const QString& user, const QString& password)
{
    // A throwaway connection attached in SetForcedWrites mode sends the force-write tag, which
    // changes the file's setting. It is then closed at once.
    Connection c;
    c.attachOrCreate(Mode::SetForcedWrites, database, user, password, on);
    c.close();
}

void Connection::dropDatabase(const QString& database, const QString& user, const QString& password)
{
    Connection c;
    c.open(database, user, password);
    IAttachment* a = c.attachment_;
    fb::call([&](fb::Status& s) { a->dropDatabase(&s); });
    // After a successful drop, no attachment is left to detach, so the pointer is cleared before
    // c's destructor runs close. If the drop throws, the pointer stays and the destructor detaches
    // as usual.
    c.attachment_ = nullptr;
}

void Connection::attachOrCreate(Mode mode, const QString& database, const QString& user,
                                const QString& password, bool forcedWrites)
{
    // An earlier attachment is committed and detached first. If that fails, its error is thrown
    // before anything new is attached.
    close();
    database_ = database;
    Xpb dpb(IXpbBuilder::DPB);
    dpb.add(isc_dpb_utf8_filename); // folder names may hold accented letters
    dpb.add(isc_dpb_user_name, user);
    dpb.add(isc_dpb_password, password);
    dpb.add(isc_dpb_lc_ctype, QStringLiteral("UTF8"));
    dpb.add(isc_dpb_sql_dialect, int(fb::dialect));
    const bool create = mode == Mode::Create;
    if (create) {
        dpb.add(isc_dpb_set_db_charset, QStringLiteral("UTF8"));
        dpb.add(isc_dpb_page_size, 8192);
    }
    // A plain attach keeps the file's own forced-writes setting, so the true passed by open is
    // ignored.
    if (mode != Mode::Attach)
        dpb.add(isc_dpb_force_write, forcedWrites ? 1 : 0);
    const QByteArray name = database.toUtf8();
    IProvider* provider = fb::master()->getDispatcher();
    try {
        attachment_ = fb::call([&](fb::Status& s) {
            return create ? provider->createDatabase(&s, name.constData(), dpb.length(), dpb.buffer())
                          : provider->attachDatabase(&s, name.constData(), dpb.length(), dpb.buffer());
        });
    } catch (Error& e) {
        provider->release();
        // Messages about the file or the server name it (a name beyond reason shortened).
        switch (e.kind()) {
        case ErrorKind::NotADatabase:
        case ErrorKind::FileMissing:
        case ErrorKind::NoPermission:
        case ErrorKind::Unreachable:
        case ErrorKind::HeldByAnotherProgram:
            // A name of 300 characters or fewer is shown whole. A name of 400 characters becomes
            // its first 150, an ellipsis and its last 150, which makes 301 characters.
            e.setMessage(messageFor(e.kind(), database.size() <= 300
                                                  ? database
                                                  : database.left(150) + QStringLiteral("…") + database.right(150)));
            break;
        default:
            break;
        }
        throw;
    }
    provider->release();
    // Unique in the process, so that nothing cached for an earlier attachment is taken for this one.
    static int attachments = 0;
    // For example, the first attach gives generation 1 and a reopen gives 2. Datasets compare this
    // number to know their prepared statements are stale.
    generation_ = ++attachments;
}

// Commits what is pending, then detaches even if the commit failed; the commit's error is the one
// reported.
void Connection::close()
{
    std::optional<Error> failure;
    // The unit-of-work depth is reset so that a closed connection has no deferred commit left to
    // run.
    workDepth_ = 0;
    workFailed_ = false;
    for (ITransaction** slot : {&write_, &read_}) {
        if (!*slot)
            continue;
        // The slot is cleared before the commit, so a failure never leaves a pointer to a
        // transaction that has already been released. A successful commit frees the interface, and
        // a failed one is released by hand.
        ITransaction* t = *slot;
        *slot = nullptr;
        try {
            fb::call([&](fb::Status& s) { t->commit(&s); });
        } catch (const Error& e) {
            if (!failure)
                failure = e;
            t->release();
        }
    }
    if (attachment_) {
        IAttachment* a = attachment_;
        attachment_ = nullptr;
        try {
            fb::call([&](fb::Status& s) { a->detach(&s); });
        } catch (const Error& e) {
            if (!failure)
                failure = e;
            a->release();
        }
    }
    if (failure)
        throw *failure;
}

bool Connection::isOpen() const
{
    return attachment_ != nullptr;
}

IAttachment* Connection::attachment() const
{
    // The message names the database last given to open or create.
    if (!attachment_)
        throw Error(QStringLiteral("La base de données n'est pas ouverte (%1).").arg(database_));
    return attachment_;
}

ITransaction* Connection::start(bool writing)
{
    IAttachment* a = attachment();
    Xpb tpb(IXpbBuilder::TPB);
    tpb.add(writing ? isc_tpb_write : isc_tpb_read);
    tpb.add(isc_tpb_read_committed);
    tpb.add(isc_tpb_rec_version);
    if (writing) {
        // Two workstations adding lines to one document both update its header: the second waits
        // for the first's short transaction instead of being refused at once.
        tpb.add(isc_tpb_wait);
        tpb.add(isc_tpb_lock_timeout, lockWaitSeconds);
    } else {
        // A read transaction never waits on locks. It is read-only and read-committed, and reads
        // newer record versions.
        tpb.add(isc_tpb_nowait);
    }
    return fb::call([&](fb::Status& s) { return a->startTransaction(&s, tpb.length(), tpb.buffer()); });
}

ITransaction* Connection::transaction()
{
    // While a write transaction is open, reads use it so that they see its uncommitted rows.
    // Otherwise the read transaction is started once and kept until close.
    if (write_)
        return write_;
    if (!read_)
        read_ = start(false);
    return read_;
}

ITransaction* Connection::writeTransaction()
{
    if (!write_)
        write_ = start(true);
    return write_;
}

void Connection::commit()
{
    // Inside a unit of work this does nothing. write_ is cleared only after the commit succeeds,
    // so after a failure it stays open for rollback.
    if (!write_ || workDepth_ > 0)
        return;
    fb::call([&](fb::Status& s) { write_->commit(&s); });
    write_ = nullptr;
}

void Connection::rollback()
{
    if (!write_)
        return;
    ITransaction* t = write_;
    // The slot is cleared first, so a failed rollback never leaves a released transaction behind.
    write_ = nullptr;
    try {
        fb::call([&](fb::Status& s) { t->rollback(&s); });
    } catch (const Error&) {
        t->release(); // the server has let it go with the connection
    }
}

void Connection::beginWork()
{
    if (workDepth_ == 0) {
        // Only the outermost unit commits the pending work, so a later rollback undoes only what
        // was done inside the unit.
        commit();
        workFailed_ = false;
    }
    ++workDepth_;
}

void Connection::endWork(bool keep)
{
    // With no unit open, nothing happens, for instance after close has reset the depth.
    if (workDepth_ == 0)
        return;
    if (!keep)
        workFailed_ = true;
    // Nested units only lower the depth and record a failure. The outcome is decided when the
    // depth reaches zero.
    if (--workDepth_ > 0)
        return;
    if (workFailed_) {
        workFailed_ = false;
        rollback();
        // For example, an outer unit holds an inner one that is destroyed without commit(). The
        // inner end sets workFailed_ and the depth drops from 2 to 1. The outer commit() then
        // drops it to 0, rolls back and throws. When the outermost unit itself failed, it rolls
        // back quietly instead.
        if (keep)
            throw Error(QStringLiteral("Une partie du travail a échoué : rien n'a été enregistré."));
        return;
    }
    commit();
}

UnitOfWork::UnitOfWork(Connection& connection) : connection_(connection)
{
    connection_.beginWork();
}

UnitOfWork::~UnitOfWork()
{
    // This path passes keep as false, so it rolls back without raising the unit's own error.
    if (!done_)
        connection_.endWork(false);
}

void UnitOfWork::commit()
{
    // done_ is set before endWork, so that if endWork throws, the destructor does not end the unit
    // a second time.
    done_ = true;
    connection_.endWork(true);
}

void Connection::executeAndCommit(const QString& sql)
{
    IAttachment* a = attachment();
    const QByteArray text = sql.toUtf8();
    // This uses a transaction of its own with default parameters, separate from the read and write
    // transactions. On failure it is rolled back and the error is passed on.
    ITransaction* t = fb::call([&](fb::Status& s) { return a->startTransaction(&s, 0, nullptr); });
    try {
        fb::call([&](fb::Status& s) {
            a->execute(&s, t, text.size(), text.constData(), fb::dialect, nullptr, nullptr, nullptr, nullptr);
        });
    } catch (...) {
        fb::call([&](fb::Status& s) { t->rollback(&s); });
        throw;
    }
    fb::call([&](fb::Status& s) { t->commit(&s); });
}

} // namespace db
