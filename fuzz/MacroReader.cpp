// Fuzz target: the macro scanner and parser with the built-in commands. Every box goes into
// one batch file for the whole run, and inputs that name paths are skipped, so that a macro
// can only create files in the target's own folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "cmn/macros/Macro.h"
#include "cmn/shell/ErrorBx.h"
#include "fuzz/SessionSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::Setup();
    if (std::memchr(data, '/', size) != nullptr) {
        return 0;
    }
    const std::string path = sessionfuzz::WriteInput("input.mac", data, size);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The run works in the target's folder; the fuzzer's own paths are relative to where it
    // was started, so the folder is left again at the end.
    static const std::filesystem::path started = std::filesystem::current_path();
    if (::chdir(folder.c_str()) != 0) {
        return 0;
    }
    BeginMessageRedirect("/dev/null");
    RunMacroFile("input.mac");
    while (IsMessageRedirectActive()) {
        EndMessageRedirect();
    }
    ResetMacroState();
    // What the macro made (batch files) goes.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != "input.mac") {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
    if (::chdir(started.c_str()) != 0) {
        std::abort();
    }
    return 0;
}
