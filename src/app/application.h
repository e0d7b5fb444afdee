#pragma once

#include <QApplication>

class QTranslator;

// The application, with the handler that shows any error escaping an event: a failed action
// reports the server's text and leaves the user where they were.
class TalvoApplication : public QApplication {
public:
    TalvoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Qt's own French texts for the standard dialogs and buttons (file, print and page set-up
// dialogs, "Oui"/"Non"), whatever the workstation's language. Null, with a warning, when the
// translations are not installed.
QTranslator* installQtFrenchTranslations();
