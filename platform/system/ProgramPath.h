// The running program's own file and the current folder.
#pragma once

#include <string>

namespace plat {

// Full path of the program file; empty when the system does not tell.
std::string ProgramFilePath();
// The folder part of ProgramFilePath(), without a trailing slash.
std::string ProgramFolder();
// The current working folder; empty when it cannot be read.
std::string CurrentFolder();

}  // namespace plat
