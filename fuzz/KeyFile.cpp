// Fuzz target: key files read into a fresh keyboard manager with the schematic viewer's two
// command groups. Errors are reported to quiet boxes and skipped; an internal assertion is a
// finding, and the macro slots may never grow past what a binding can address.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cmn/macros/KeyFile.h"
#include "cmn/macros/Macro.h"
#include "cmn/shell/KeybdMgr.h"
#include "fuzz/SessionSupport.h"
#include "gen/Assert.h"

namespace {

// A few commands of each group, named by the schematic viewer's module.
const uint32_t kMenuCommands[] = {32769, 32770, 32773, 32798, 0};
const uint32_t kMenuNames[] = {14201, 14202, 14205, 14239, 0};
const uint32_t kKeyCommands[] = {33000, 33001, 33004, 33006, 0};
const uint32_t kKeyNames[] = {14400, 14401, 14404, 14406, 0};

void LoadSchematicModule() {
    static bool done = [] {
        std::string error;
        static std::unique_ptr<plat::ResourceModule> module =
            plat::LoadResourceModuleFile(ZENTOR_RES_DIR "/SelvaneENU.res", &error);
        if (module == nullptr) {
            std::fprintf(stderr, "no resource module: %s\n", error.c_str());
            std::abort();
        }
        plat::SetCurrentResourceModule(module.get());
        static sessionfuzz::QuietBoxes boxes;
        plat::SetMessageBoxPolicy(&boxes);
        SetAssertionCallback(sessionfuzz::AbortOnAssertion);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadSchematicModule();
    const std::string path = sessionfuzz::WriteInput("input.key", data, size);
    KeybdMgr keys(kMenuCommands, kMenuNames, kKeyCommands, kKeyNames);
    // Twice, as a user choosing the file again: the second reading reuses the emptied slots.
    for (int round = 0; round < 2; ++round) {
        if (!keys.SetKeyFile(path)) {
            std::abort();
        }
        if (keys.MacroSlotCount() > KeybdMgr::kMacroSlotLimit || !MacroFileName().empty()) {
            std::abort();
        }
    }
    ResetMacroState();
    return 0;
}
