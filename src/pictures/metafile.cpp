/*
 * Recognises Windows metafiles by their bytes and turns them into SVG, EMF through emf2svg and WMF
 * through libwmf's SVG device. sniff reads little-endian header fields to choose the kind, and
 * metafileToSvg and declaredSizeMm both branch on that kind, so they expect it to come from sniff.
 * A placeable WMF has a 22-byte header before the standard one. That header gives the declared
 * size, and bareWmf strips it.
 */
#include "metafile.h"

#include <QtEndian>

#include <cmath>
#include <cstdlib>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace pictures {
namespace {

constexpr quint32 placeableKey = 0x9AC6CDD7;
constexpr int placeableSize = 22;
constexpr quint32 emfSignature = 0x464D4520; // " EMF"

quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
qint16 s16(const QByteArray& b, int at) { return qFromLittleEndian<qint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 s32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

// Forty bytes are required, the 22-byte placeable header plus the 18-byte standard one, so
// hasWmfHeader can then read past it.
bool isPlaceable(const QByteArray& b) { return b.size() >= placeableSize + 18 && u32(b, 0) == placeableKey; }

// The header every WMF has, after the placeable one when there is one.
bool hasWmfHeader(const QByteArray& b, int at)
{
    if (b.size() < at + 18)
        return false;
    const quint16 type = u16(b, at), words = u16(b, at + 2), version = u16(b, at + 4);
    // Nine 16-bit words match the 18 bytes checked above, so bytes that only resemble a header are
    // refused.
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

QByteArray emfToSvg(const QByteArray& bytes)
{
    generatorOptions options{};
    options.nameSpace = nullptr; // plain <svg> elements, as Qt's renderer reads them
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t length = 0;
    QByteArray copy = bytes; // the converter takes a mutable buffer
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &length, &options);
    // A failed conversion, or one that gives no output, yields an empty array; out is freed either
    // way, since free accepts null.
    QByteArray svg = ok && out ? QByteArray(out, qsizetype(length)) : QByteArray();
    std::free(out);
    return svg;
}

QByteArray wmfToSvg(const QByteArray& bytes)
{
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    // Creation can fail after the API was allocated, so it is destroyed before returning empty.
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QByteArray copy = bytes;
    QByteArray svg;
    wmfD_Rect bbox{};
    // The scan gives the drawing's bounding box, which sizes the SVG device and bounds the play.
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) == wmf_E_None
        && wmf_scan(api, 0, &bbox) == wmf_E_None) {
        float width = 0, height = 0;
        wmf_size(api, &width, &height);
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->Description = nullptr;
        device->bbox = bbox;
        device->width = unsigned(std::ceil(width));
        device->height = unsigned(std::ceil(height));
        const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
        char* buffer = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, device->out, &buffer, &length);
        // Only a zero width or height is refused, because ceil rounds any positive size up, e.g.
        // 0.2 becomes 1.
        if (played && buffer && device->width > 0 && device->height > 0)
            svg = QByteArray(buffer, qsizetype(length)); // the buffer belongs to the library's allocator
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg;
}

} // namespace

Kind sniff(const QByteArray& bytes)
{
    // The bytes must be at least 88 long, with a first word of 1 and the signature at offset 40.
    // The fixed-offset reads in declaredSizeMm therefore stay inside an Emf kind.
    if (bytes.size() >= 88 && u32(bytes, 0) == 1 && u32(bytes, 40) == emfSignature)
        return Kind::Emf;
    if (isPlaceable(bytes) ? hasWmfHeader(bytes, placeableSize) : hasWmfHeader(bytes, 0))
        return Kind::Wmf;
    // Any other non-empty bytes are passed on as a bitmap, for the image decoder to accept or
    // refuse.
    return bytes.isEmpty() ? Kind::Unknown : Kind::Bitmap;
}

QByteArray metafileToSvg(const QByteArray& bytes, Kind kind)
{
    switch (kind) {
    case Kind::Emf:
        return emfToSvg(bytes);
    case Kind::Wmf:
        return wmfToSvg(bytes);
    default:
        return {};
    }
}

QSizeF declaredSizeMm(const QByteArray& bytes, Kind kind)
{
    if (kind == Kind::Emf) {
        // The frame is in hundredths of a millimetre, edges included.
        const double w = s32(bytes, 32) - s32(bytes, 24), h = s32(bytes, 36) - s32(bytes, 28);
        // Example: a frame from 0 to 21000 is 210 mm wide; an inverted or empty frame falls
        // through to an empty size.
        if (w > 0 && h > 0)
            return {w / 100.0, h / 100.0};
    }
    if (kind == Kind::Wmf && isPlaceable(bytes)) {
        // Example: a box 1440 units wide at 1440 units per inch is one inch, 25.4 mm; abs lets a
        // box given right-to-left count too.
        const double perInch = u16(bytes, 14);
        const double w = s16(bytes, 10) - s16(bytes, 6), h = s16(bytes, 12) - s16(bytes, 8);
        if (perInch > 0 && w != 0 && h != 0)
            return {std::abs(w) / perInch * 25.4, std::abs(h) / perInch * 25.4};
    }
    return {};
}

QByteArray bareWmf(const QByteArray& bytes)
{
    return isPlaceable(bytes) ? bytes.mid(placeableSize) : bytes;
}

} // namespace pictures
