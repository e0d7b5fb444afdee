#pragma once

#include "edit_screen.h"
#include "list_screen.h"
#include "select_screen.h"

// A clients list and picker declared as a domain screen would declare them.
ListScreenDecl clientListDecl(db::Dataset& clients);
SelectScreenDecl clientPickerDecl();
