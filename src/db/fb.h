#pragma once

// Access to the Firebird client library; internal to the data layer.
#include <firebird/Interface.h>

#include "error.h"

#include <QByteArray>

namespace db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// Status wrapper whose failures throw Firebird::FbException; translate() turns one into db::Error.
using Status = Firebird::ThrowStatusWrapper;

[[noreturn]] void raise(const Firebird::FbException& e);
Error errorOf(Firebird::IStatus* status); // kind and French message from the status's codes
QString errorText(Firebird::IStatus* status);

// Runs f(status) and converts a Firebird failure into db::Error with the server's text.
template <typename F>
auto call(F&& f)
{
    Status status(master()->getStatus());
    struct Disposer {
        Status& s;
        ~Disposer() { s.dispose(); }
    } disposer{status};
    try {
        return f(status);
    } catch (const Firebird::FbException& e) {
        raise(e);
    }
}

// The same on a status the caller keeps: for a call made once a row, where a status of its own
// each time would cost an allocation a row.
template <typename F>
auto callOn(Firebird::IStatus* kept, F&& f)
{
    Status status(kept);
    try {
        return f(status);
    } catch (const Firebird::FbException& e) {
        raise(e);
    }
}

// Text from the server: UTF-8 when it is valid, Latin-1 otherwise.
QString fromServer(const char* data, int size = -1);

// Dialect-1 SQL on every prepare and execute.
constexpr unsigned dialect = 1;
constexpr unsigned charsetUtf8 = 4;

} // namespace db::fb
