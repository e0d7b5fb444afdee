#pragma once

#include <QString>
#include <functional>

// The one way errors reach the user: a message box with the text (for a database error, the
// server's own text). Tests and the command-line tool replace the sink.
void reportError(const QString& message);
using ErrorSink = std::function<void(const QString&)>;
ErrorSink setErrorSink(ErrorSink sink); // returns the previous sink
