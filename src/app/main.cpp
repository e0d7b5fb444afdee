#include "application.h"
#include "dataservice.h"
#include "placeholder_window.h"

int main(int argc, char** argv)
{
    TalvoApplication app(argc, argv);
    TDataservice dataservice;
    PlaceholderWindow window;
    window.showMaximized();
    return app.exec();
}
