// The window system a program runs with: Qt when there is a display (or Qt's offscreen
// platform was asked for), headless otherwise or when the command line says --headless.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Backend.h"

namespace plat {

enum class BackendKind { Headless, Qt };

// The environment is read through the lookup (null for a variable that is not set).
BackendKind PickBackend(const std::vector<std::string>& arguments,
                        const std::function<const char*(const char*)>& environment);

// The backend of the program's arguments and environment, installed as the current one.
// "--headless" is taken out of the arguments, so that the program's own command line never
// sees it.
std::unique_ptr<Backend> ChooseBackend(int& argc, char** argv);

}  // namespace plat
