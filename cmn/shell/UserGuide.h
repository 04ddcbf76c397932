// The user's guide as the package installs it, and the Help command that opens it.
#pragma once

#include <string>

namespace plat {
class Window;
}

// Where the guide is installed for a program in the folder: share/doc/zentor/user-guide.md
// under the program's prefix (the folder above it).
std::string UserGuidePath(const std::string& programFolder);

// Help Topics: opens the guide of the running program's prefix with the desktop's program for
// it. Headless nothing else is started: a message says where the guide is. A guide that is not
// installed, or that no program could be started for, is said in a message. True when the
// guide was opened or shown.
bool ShowUserGuide(const plat::Window* owner);
