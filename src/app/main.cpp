#include "application.h"
#include "dataservice.h"
#include "frm_main.h"
#include "register_screens.h"

int main(int argc, char** argv)
{
    TalvoApplication app(argc, argv);
    registerAllScreens();
    TDataservice dataservice;
    app.endOnSignals();
    TFRMMAIN window;
    window.showMaximized();
    return app.exec();
}
