#pragma once

#include <QByteArray>

namespace db {

class Connection;

// Blob contents through the connection's transaction; ids are the 8 bytes of a message.
QByteArray readBlob(Connection& connection, const unsigned char* id);
void writeBlob(Connection& connection, const QByteArray& data, unsigned char* id);

} // namespace db
