#pragma once

// The composition root: the one list of the program's areas (areas.cpp). Each call registers what
// the areas give, through their registration units; a second call changes nothing.
void registerAreas();           // everything: the program, and the tests of the whole program
void registerAreaTableRules();  // the rules of the tables alone, before a data module is made
void registerAreaCommands();    // the reports and documents alone, for talvo-admin
