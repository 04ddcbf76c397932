// Choosing the backend.
#include "platform/qt/ChooseBackend.h"

#include <cstdlib>
#include <string_view>

#include "platform/framework/HeadlessBackend.h"
#include "platform/qt/QtBackend.h"

namespace plat {
namespace {
// Decides which backend to build from the command line first and the environment second, then
// hands on the arguments without the switch. The choice is made on a copied list, so the switch
// can afterwards be squeezed out of argv before the Qt backend reads what is left.
constexpr std::string_view kHeadlessSwitch = "--headless";

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}
}  // namespace

BackendKind PickBackend(const std::vector<std::string>& arguments,
                        const std::function<const char*(const char*)>& environment) {
    for (const std::string& argument : arguments) {
        if (argument == kHeadlessSwitch) {
            return BackendKind::Headless;
        }
    }
    const char* platform = environment("QT_QPA_PLATFORM");
    // The prefix also matches a value with options after the platform's name. It needs no display,
    // so it is tested before the display variables.
    if (IsSet(platform) && std::string_view(platform).starts_with("offscreen")) {
        return BackendKind::Qt;
    }
    return IsSet(environment("DISPLAY")) || IsSet(environment("WAYLAND_DISPLAY"))
               ? BackendKind::Qt
               : BackendKind::Headless;
}

std::unique_ptr<Backend> ChooseBackend(int& argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    const BackendKind kind =
        PickBackend(arguments, [](const char* name) { return std::getenv(name); });
    // Compacts argv in place: from {prog, --headless, a}, kept ends at 2, argv[1] becomes a and
    // argv[2] the closing null.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != kHeadlessSwitch) {
            argv[kept++] = argv[i];
        }
    }
    if (kept < argc) {
        argv[kept] = nullptr;
    }
    argc = kept;
    if (kind == BackendKind::Qt) {
        return std::make_unique<QtBackend>(argc, argv);
    }
    return std::make_unique<HeadlessBackend>();
}

}  // namespace plat
