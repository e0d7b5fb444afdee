#pragma once

// The screens of the fleet the main window opens by name: trucks, trailers, staff, truck types, daily reports.
void registerFleetScreens();
