// Headless, a dialog takes its default button and a file dialog the name it proposes. A dialog
// that has no usable answer that way (no default button, a default the dialog refuses, no
// proposed name) leaves its command undone: it is told on standard error and counted here, so
// that the program can end with a status that says a command was not carried out.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// Writes "<dialog>: not carried out: <why>" on standard error and counts it.
void ReportUnansweredDialog(const std::string& dialog, const std::string& why);
int32_t UnansweredDialogCount();
// A command that ran and failed at what it was for (an import that stopped on its file), whose
// own message has told why: counted, so that a headless run ends with a status that says so.
void CountFailedCommand();
int32_t FailedCommandCount();

// Back to none (tests), of both counts.
void ResetUnansweredDialogs();

}  // namespace plat
