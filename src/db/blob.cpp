/*
 * Reads and writes blob contents in segments of 32768 bytes through the connection. A read uses
 * transaction(), so it sees the open write transaction when there is one. A write always goes
 * through writeTransaction(), which starts one if needed. Ids are copied between the caller's
 * bytes and an ISC_QUAD. On any failure the blob interface is released and the error is passed on.
 */
#include "blob.h"

#include "connection.h"
#include "fb.h"

#include <cstring>

using namespace Firebird;

namespace db {

QByteArray readBlob(Connection& connection, const unsigned char* id)
{
    ISC_QUAD quad;
    // The id is copied with memcpy rather than cast, because the bytes inside a message need not
    // be aligned for ISC_QUAD.
    std::memcpy(&quad, id, sizeof quad);
    IAttachment* a = connection.attachment();
    ITransaction* t = connection.transaction();
    IBlob* blob = fb::call([&](fb::Status& s) { return a->openBlob(&s, t, &quad, 0, nullptr); });
    QByteArray out;
    char chunk[32768];
    try {
        for (;;) {
            unsigned got = 0;
            const int r = fb::call([&](fb::Status& s) { return blob->getSegment(&s, sizeof chunk, chunk, &got); });
            // RESULT_SEGMENT means only part of a segment fit in the buffer. Both results are
            // appended, and any other result, such as the end of the blob, ends the loop.
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                out.append(chunk, int(got));
            else
                break;
        }
        fb::call([&](fb::Status& s) { blob->close(&s); });
    } catch (...) {
        blob->release();
        throw;
    }
    return out;
}

void writeBlob(Connection& connection, const QByteArray& data, unsigned char* id)
{
    ISC_QUAD quad;
    IAttachment* a = connection.attachment();
    ITransaction* t = connection.writeTransaction();
    IBlob* blob = fb::call([&](fb::Status& s) { return a->createBlob(&s, t, &quad, 0, nullptr); });
    try {
        // For example, 70000 bytes go out as segments of 32768, 32768 and 4464 bytes. Empty data
        // writes no segment, and the blob is still created and closed.
        for (qsizetype at = 0; at < data.size(); at += 32768) {
            const unsigned n = unsigned(qMin<qsizetype>(32768, data.size() - at));
            fb::call([&](fb::Status& s) { blob->putSegment(&s, n, data.constData() + at); });
        }
        fb::call([&](fb::Status& s) { blob->close(&s); });
    } catch (...) {
        blob->release();
        throw;
    }
    // The caller's id is written only after a successful close, so a failed write leaves it
    // unchanged.
    std::memcpy(id, &quad, sizeof quad);
}

} // namespace db
