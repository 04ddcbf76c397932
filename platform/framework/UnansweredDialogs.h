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
// Back to none (tests).
void ResetUnansweredDialogs();

}  // namespace plat
