#pragma once

#include <QApplication>

// The application, with the handler that shows any error escaping an event: a failed action
// reports the server's text and leaves the user where they were.
class TalvoApplication : public QApplication {
public:
    TalvoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
