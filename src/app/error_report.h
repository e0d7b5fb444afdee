#pragma once

#include <QString>
#include <functional>

namespace db {
class Error;
}

// The one way errors reach the user: a message box with the French text; for a database error the
// server's own text is under "Détails". Tests and the command-line tool replace the sink, which
// receives the French text.
void reportError(const QString& message);
void reportError(const db::Error& error);
using ErrorSink = std::function<void(const QString&)>;
ErrorSink setErrorSink(ErrorSink sink); // returns the previous sink
