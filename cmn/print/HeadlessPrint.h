// Headless, a print output dialog is answered with its Print button; the print leaves the dialog
// open for another, and nobody is left to close it.
#pragma once

#include <functional>
#include <string>

// Runs the print of the dialog's Print button (answering whether its output was written) and
// tells whether the dialog is now to close as its Close button closes it, which is only
// headless. Headless, a print that wrote nothing is told as not carried out, with the printer's
// reason when it gave one.
bool PrintButtonEndsDialog(const std::string& dialog, const std::function<bool()>& print);
