#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every failure of the data layer. For a database failure the message is the server's own text,
// which is what the user is shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace db
