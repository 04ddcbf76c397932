// The window class registry.
#include "platform/framework/WindowClass.h"

#include <map>

namespace plat {
namespace {

// Keeps a single map of window classes by name, built on first use, where the first registration
// of a name wins.
std::map<std::string, WindowClass, std::less<>>& Registry() {
    static std::map<std::string, WindowClass, std::less<>> classes;
    return classes;
}

}  // namespace

bool RegisterWindowClass(const WindowClass& windowClass) {
    if (windowClass.name.empty()) {
        return false;
    }
    Registry().try_emplace(windowClass.name, windowClass);
    return true;
}

const WindowClass* FindWindowClass(std::string_view name) {
    const auto found = Registry().find(name);
    // Map nodes stay put when others are inserted, so the pointer outlives later registrations.
    return found != Registry().end() ? &found->second : nullptr;
}

}  // namespace plat
