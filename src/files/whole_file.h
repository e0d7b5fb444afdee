#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace files {

// Writes the file at path whole or not at all: into a temporary file beside it, checked, flushed
// to the disk and renamed over path only once every byte is there. Any failure leaves no new
// file (an older file at path stays as it was) and returns false with a French message in
// *error: "Le fichier X n'a pas pu être écrit : le disque est plein."
// The writer returns false when it failed on its own; its device refuses writes past an error.
bool writeWhole(const QString& path, const std::function<bool(QIODevice&)>& writer, QString* error = nullptr);
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// For a library that writes only to a path of its own: it writes a scratch file in the system's
// temporary folder, which then goes to path as above.
bool writeWholeThrough(const QString& path, const std::function<bool(const QString& scratch)>& writer,
                       QString* error = nullptr);

// The French words for a system error number ("le disque est plein").
QString systemReason(int errorNumber);

} // namespace files
