// Design configuration files: any bytes as a "design.cfg", opened, asked for its
// cross-reference file and walked for its sheet files with small and large buffers, each name
// looked up on disk as an import does. Internal assertions count as findings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cmn/interchange/WrafdCfg.h"
#include "fuzz/SessionSupport.h"

namespace {

// The schematic viewer's module, which holds the configuration's keywords.
void LoadSchematicResources() {
    static bool done = [] {
        std::string error;
        static std::unique_ptr<plat::ResourceModule> module =
            plat::LoadResourceModuleFile(ZENTOR_RES_DIR "/SelvaneENU.res", &error);
        if (module == nullptr) {
            std::fprintf(stderr, "no resource module: %s\n", error.c_str());
            std::abort();
        }
        plat::SetCurrentResourceModule(module.get());
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadSchematicResources();
    SetAssertionCallback(sessionfuzz::AbortOnAssertion);
    const std::string path = sessionfuzz::WriteInput("design.cfg", data, size);
    WrafdCfg cfg;
    if (!cfg.Open(path.c_str())) {
        return 0;
    }
    char name[260];
    if (cfg.GetXrefFile(name, sizeof name)) {
        WrafdCfg::LocalPath(name);
    }
    char small[4];
    cfg.GetXrefFile(small, sizeof small);
    for (bool found = cfg.FirstSheetFile(name, sizeof name); found;
         found = cfg.NextSheetFile(name, sizeof name)) {
        WrafdCfg::LocalPath(name);
    }
    for (bool found = cfg.FirstSheetFile(small, sizeof small); found;
         found = cfg.NextSheetFile(small, sizeof small)) {
    }
    return 0;
}
