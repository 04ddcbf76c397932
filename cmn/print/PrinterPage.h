// The printer port a print job starts with: the document started on the printer the setup
// chose, the device rectangle the printable page in pixels and the world rectangle the same
// page in design units.
#pragma once

#include <memory>

class PrintPort;

// Null, with nothing left open, when no printer can be had or the page cannot be mapped.
std::unique_ptr<PrintPort> OpenPrinterPage(const char* documentName);
