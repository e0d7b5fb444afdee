/*
 * Fetches a select through the Firebird interface on the connection's attachment and transaction,
 * row by row into one reused buffer, then frees the cursor, metadata and statement. Stopwatch
 * notes the wall and process CPU time when it is built, and addTo adds the milliseconds spent
 * since then to a Spent.
 */
#include "bare_client.h"

#include <ctime>
#include <string>

namespace bench {

int bareFetch(db::Connection& c, const QString& select, int limit,
              const std::function<void(Firebird::IMessageMetadata*, const unsigned char*)>& eachRow)
{
    using namespace Firebird;
    ThrowStatusWrapper status(fb_get_master_interface()->getStatus());
    const QByteArray sql = select.toUtf8();
    IStatement* st = c.attachment()->prepare(&status, c.transaction(), 0, sql.constData(), 1,
                                             IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = st->getOutputMetadata(&status);
    // Sized from the output metadata's message length; each fetch overwrites it, so a callback
    // must copy whatever it keeps.
    std::string buffer(meta->getMessageLength(&status), '\0');
    IResultSet* rs = st->openCursor(&status, c.transaction(), nullptr, nullptr, meta, 0);
    int n = 0;
    // The limit is checked before each fetch, so a limit of 0 fetches no row and returns 0.
    while (n < limit && rs->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
        if (eachRow)
            eachRow(meta, reinterpret_cast<const unsigned char*>(buffer.data()));
        ++n;
    }
    rs->close(&status);
    meta->release();
    st->free(&status);
    status.dispose();
    return n;
}

double Stopwatch::processMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds and nanoseconds turned into milliseconds: 2 s and 500,000 ns give 2000.5.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Stopwatch::addTo(Spent& s) const
{
    s.wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    s.cpu += processMs() - cpu;
}

} // namespace bench
