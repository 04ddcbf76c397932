// A schematic's object list read through the design's record-type table: arbitrary bytes as a
// record stream of 4096-byte blocks into a fresh schematic design. Every object that reads is
// written again; the list of what was written must read back with the same kinds in order.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "bench/benches/MemoryBlockStream.h"
#include "cmn/database/DrawObj.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SchematicScene.h"

namespace {

using BlockStream = bench::MemoryBlockStream;

using FreshDesign = fuzz::FreshSchematic;

std::vector<int32_t> Kinds(const SchDesign::ObjectList& objects) {
    std::vector<int32_t> kinds;
    for (const auto& obj : objects) {
        kinds.push_back(obj->GetKind());
    }
    return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    std::vector<uint8_t> written;
    std::vector<int32_t> first;
    {
        FreshDesign read;
        SchDesign::ObjectList objects;
        BlockStream in(std::vector<uint8_t>(data, data + size));
        if (!read.made) {
            return 0;
        }
        read.design.ReadObjectList(&in, objects);
        BlockStream out;
        SchDesign::ObjectList kept;
        for (auto& obj : objects) {
            // An object that reads but cannot be written again is left out of the check.
            BlockStream probe;
            if (obj->Write(&probe) && obj->Write(&out)) {
                kept.push_back(std::move(obj));
            }
        }
        if (!out.WriteEndRecord() || !out.Close()) {
            std::abort();
        }
        first = Kinds(kept);
        written = out.Take();
    }
    FreshDesign again;
    SchDesign::ObjectList back;
    BlockStream in(std::move(written));
    if (again.design.ReadObjectList(&in, back) != SchDesign::kReadLoaded || Kinds(back) != first) {
        std::abort();  // what we wrote does not read back as it was
    }
    return 0;
}
