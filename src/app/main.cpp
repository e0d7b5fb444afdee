/*
 * Builds the application, registers every screen, creates the data service, then shows the
 * maximized main window and runs the event loop.
 */
#include "application.h"
#include "dataservice.h"
#include "frm_main.h"
#include "register_screens.h"

int main(int argc, char** argv)
{
    TalvoApplication::blockEndingSignals();
    TalvoApplication app(argc, argv);
    app.endOnSignals();
    registerAllScreens();
    TDataservice dataservice;
    TFRMMAIN window;
    window.showMaximized();
    return app.exec();
}
