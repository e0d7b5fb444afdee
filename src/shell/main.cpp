#include "application.h"
#include "areas.h"
#include "dataservice.h"
#include "frm_main.h"

int main(int argc, char** argv)
{
    TalvoApplication::blockEndingSignals();
    TalvoApplication app(argc, argv);
    app.endOnSignals();
    registerAreas(); // before the data module, which gives its datasets their tables' rules
    TDataservice dataservice;
    TFRMMAIN window;
    window.showMaximized();
    return app.exec();
}
