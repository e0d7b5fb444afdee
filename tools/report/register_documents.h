#pragma once

// Registers every document that talvo-admin writes by its number (one line per kind of document).
void registerAllDocumentCommands();
