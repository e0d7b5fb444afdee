// The main window of the README: logged in, the invoices open inside it.
#include "areas.h"
#include "main_window_fixture.h"
#include "pictures.h"

TEST_F(Pictures, MainWindow)
{
    registerAreas();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    main.window().resize(1400, 900);
    ASSERT_NE(main.open(" Factures Clients"), nullptr);
    save(&main.window(), "main-window.png");
}
