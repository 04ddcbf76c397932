// Opens a whole schematic file from bytes the way the viewer does: a fresh schematic document,
// current while it reads, through the document's open (its managers, the first-line dispatch
// and the binary schematic reader), with the viewer's resources and fonts; refused or failed
// files show their message to boxes that answer at once.
#include <cstdint>

#include "Sch/document/SchDesign.h"
#include "cmn/attributes/AttrReg.h"
#include "fuzz/DesignOpenSupport.h"
#include "fuzz/SchematicScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    static const bool registry = [] {
        InitAttributeRegistry();
        return true;
    }();
    (void)registry;
    fuzz::OpenAsDesignFile<SchDesign>(data, size, "sch", ".sch");
    return 0;
}
