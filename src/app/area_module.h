#pragma once

// What one area adds to the program, from its registration unit (src/<area>/<area>_module.cpp).
// Each part only registers, and runs when the composition root (src/shell/areas.cpp) calls it:
// nothing depends on the order of static initialisation. A part an area has not is null.
struct AreaModule {
    const char* name;
    void (*tableRules)(); // registerTableRules: the data module applies them to the datasets it makes
    void (*screens)();    // registerScreen: the main window opens them by class name
    void (*commands)();   // registerReportCommand, registerDocumentCommand: what talvo-admin writes
};
