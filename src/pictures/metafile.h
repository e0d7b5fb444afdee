#pragma once

#include <QByteArray>
#include <QSizeF>

// Windows metafiles, the letterhead format of offices coming from older programs.
namespace pictures {

enum class Kind { Unknown, Bitmap, Wmf, Emf };

// What the bytes are, by their content rather than a file name.
Kind sniff(const QByteArray& bytes);

// The metafile as SVG, which Qt draws as vectors; empty when the file cannot be read.
QByteArray metafileToSvg(const QByteArray& bytes, Kind kind);

// The size the metafile declares for itself, in millimetres; empty when it declares none.
QSizeF declaredSizeMm(const QByteArray& bytes, Kind kind);

// A WMF without its 22-byte placeable header: rich text embeds the bare records.
QByteArray bareWmf(const QByteArray& bytes);

} // namespace pictures
