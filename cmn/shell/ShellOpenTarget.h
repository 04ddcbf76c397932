// Which documents and addresses that a design names may be handed to the desktop's opener.
// The opener would take a leading "-" as its own option and would run a local program or a
// desktop entry, so a design could start programs of its choice: those are refused.
#pragma once

#include <string>

// True for an empty target, one starting with "-", a local ".desktop" file and a local file
// that may be executed (a plain path or a "file:" address); other addresses are allowed.
bool IsRefusedOpenTarget(const std::string& target);
