// The shell's folder browser as the option dialogs use it: the folder the user picked, or
// nothing when cancelled. It runs through the framework's file dialog policy; headless every
// browse is cancelled.
#pragma once

#include <optional>
#include <string>

namespace plat {
class Window;
}

// The title is left out when empty. A picked file stands for its folder.
std::optional<std::string> BrowseForFolder(const plat::Window* owner, const std::string& title);

// The text without the path separators at its end.
std::string WithoutTrailingSeparators(std::string text);
