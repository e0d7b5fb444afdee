#include "metafile_samples.h"

#include <QList>
#include <QtEndian>

namespace {

struct Bytes {
    QByteArray b;
    void u16(int v) { append<quint16>(quint16(v)); }
    void u32(qint64 v) { append<quint32>(quint32(v)); }
    void f32(float v) { append<float>(v); }
    void raw(const QByteArray& bytes) { b += bytes; }
    template <typename T>
    void append(T v)
    {
        char le[sizeof(T)];
        qToLittleEndian(v, le);
        b.append(le, sizeof(T));
    }
};

// One WMF record: its size in 16-bit words, its function, its parameters.
void wmfRecord(Bytes& out, int function, const QList<int>& params, const QByteArray& tail = {})
{
    out.u32(3 + params.size() + tail.size() / 2);
    out.u16(function);
    for (int p : params)
        out.u16(p);
    out.raw(tail);
}

} // namespace

QByteArray sampleWmf()
{
    // Logical units of a tenth of a millimetre: the frame is 400 x 200.
    Bytes records;
    wmfRecord(records, 0x020B, {0, 0});                        // SETWINDOWORG y, x
    wmfRecord(records, 0x020C, {200, 400});                    // SETWINDOWEXT y, x
    wmfRecord(records, 0x02FA, {0, 8, 0, 0x0000, 0x0000});     // CREATEPENINDIRECT solid, 0.8 mm, black
    wmfRecord(records, 0x012D, {0});                           // SELECTOBJECT pen
    wmfRecord(records, 0x02FC, {1, 0, 0, 0});                  // CREATEBRUSHINDIRECT hollow
    wmfRecord(records, 0x012D, {1});                           // SELECTOBJECT brush
    wmfRecord(records, 0x041B, {190, 390, 10, 10});            // RECTANGLE bottom, right, top, left
    QByteArray face("Helvetica");
    face.resize(32, '\0');
    wmfRecord(records, 0x02FB, {-90, 0, 0, 0, 700, 0, 0, 0, 0}, face); // CREATEFONTINDIRECT 9 mm bold
    wmfRecord(records, 0x012D, {2});                           // SELECTOBJECT font
    QByteArray text("TALVO");
    text.append('\0');
    wmfRecord(records, 0x0521, {5}, text + QByteArray::fromRawData("\x37\x00\x46\x00", 4)); // TEXTOUT top 55, left 70
    wmfRecord(records, 0x0000, {});                            // EOF

    Bytes header;
    header.u16(1);      // in memory
    header.u16(9);      // header words
    header.u16(0x0300);
    header.u32(9 + records.b.size() / 2);
    header.u16(3);      // objects
    header.u32(3 + 9 + 16);
    header.u16(0);

    Bytes placeable;
    placeable.u32(0x9AC6CDD7);
    placeable.u16(0);
    for (int v : {0, 0, 400, 200})
        placeable.u16(v);
    placeable.u16(254); // units per inch: tenths of a millimetre
    placeable.u32(0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.b.constData() + i);
    placeable.u16(checksum);
    return placeable.b + header.b + records.b;
}

QByteArray sampleEmf()
{
    // A reference device of 3.2 pixels per millimetre: the frame is 128 x 64 pixels.
    Bytes records;
    auto record = [&](int type, const Bytes& body) {
        records.u32(type);
        records.u32(8 + body.b.size());
        records.raw(body.b);
    };
    Bytes pen;
    pen.u32(1);                                 // handle
    pen.u32(0);                                 // solid
    pen.u32(3), pen.u32(0);                     // width
    pen.u32(0x000000);
    record(38, pen);                            // CREATEPEN
    Bytes select;
    select.u32(1);
    record(37, select);                         // SELECTOBJECT pen
    Bytes noBrush;
    noBrush.u32(0x80000005);
    record(37, noBrush);                        // SELECTOBJECT stock hollow brush
    Bytes rect;
    for (int v : {3, 3, 125, 61})
        rect.u32(v);
    record(43, rect);                           // RECTANGLE
    Bytes font;
    font.u32(2);
    for (qint64 v : {-29, 0, 0, 0, 700})
        font.u32(v);
    font.raw(QByteArray(8, '\0'));
    QByteArray face(reinterpret_cast<const char*>(QStringLiteral("Helvetica").utf16()), 18);
    face.resize(64, '\0');
    font.raw(face);
    record(82, font);                           // EXTCREATEFONTINDIRECTW
    Bytes selectFont;
    selectFont.u32(2);
    record(37, selectFont);
    Bytes text;
    for (int v : {20, 10, 110, 45})
        text.u32(v);                            // bounds
    text.u32(1);                                // compatible graphics mode
    text.f32(1), text.f32(1);
    text.u32(22), text.u32(17);                 // top left of the text
    text.u32(5);                                // characters
    text.u32(76);                               // string offset from the record's start
    text.u32(0);
    for (int v : {0, 0, -1, -1})
        text.u32(v);
    text.u32(88);                               // spacing offset
    QByteArray chars(reinterpret_cast<const char*>(QStringLiteral("TALVO").utf16()), 10);
    chars.resize(12, '\0');
    text.raw(chars);
    for (int i = 0; i < 5; ++i)
        text.u32(18);
    record(84, text);                           // EXTTEXTOUTW
    Bytes eof;
    eof.u32(0), eof.u32(16), eof.u32(20);
    record(14, eof);

    Bytes header;
    header.u32(1);
    header.u32(88);
    for (int v : {0, 0, 127, 63})
        header.u32(v);                          // bounds, pixels
    for (int v : {0, 0, 4000, 2000})
        header.u32(v);                          // frame, hundredths of a millimetre
    header.u32(0x464D4520);
    header.u32(0x10000);
    header.u32(88 + records.b.size());
    header.u32(1 + 8);                          // records
    header.u16(3), header.u16(0);               // handles
    header.u32(0), header.u32(0), header.u32(0);
    header.u32(1024), header.u32(768);          // reference device, pixels
    header.u32(320), header.u32(240);           // and millimetres
    return header.b + records.b;
}
