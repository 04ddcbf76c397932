// Opens a whole schematic file from bytes the way the viewer does: a fresh schematic document,
// current while it reads, through the document's open (its managers, the first-line dispatch
// and the binary schematic reader), with the viewer's resources and fonts; refused or failed
// files show their message to boxes that answer at once.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "Sch/document/SchDesign.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SchematicScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    static const bool registry = [] {
        InitAttributeRegistry();
        return true;
    }();
    (void)registry;
    static const std::string path = "/tmp/zentor-fuzz-sch-" + std::to_string(getpid()) + ".sch";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    {
        auto design = std::make_unique<SchDesign>();
        CurrentDesign = design.get();
        design->OnOpenDocument(path);
        CurrentDesign = nullptr;
    }
    std::remove(path.c_str());
    return 0;
}
