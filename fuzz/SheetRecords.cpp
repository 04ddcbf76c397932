// The sheet manager's records read into a fresh schematic design: arbitrary bytes as a record
// stream of 4096-byte blocks, the group's first record (45) taken by the caller as the loader
// does. What reads is written again and must read back with the same sheets and order; a read
// that fails leaves the sheets read so far with the manager, which deletes them.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/MemoryBlockStream.h"
#include "cmn/database/Layer.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SchematicScene.h"
#include "gen/GenStr.h"

namespace {

using BlockStream = bench::MemoryBlockStream;

using Scene = fuzz::SchematicScene;

// A new design, current while it lives.
struct FreshDesign {
    FreshDesign() {
        CurrentDesign = &design;
        made = design.OnNewDocument() && design.GetSheetMgr() != nullptr;
    }
    ~FreshDesign() { CurrentDesign = nullptr; }
    bool Read(std::vector<uint8_t> bytes) {
        BlockStream in(std::move(bytes));
        return made && in.ReadRecord(SheetMgr::kRecordType) && design.GetSheetMgr()->Read(&in);
    }
    SchDesign design;
    bool made = false;
};

// Numbers, names and the display order.
std::vector<std::string> Summary(SheetMgr& sheets) {
    std::vector<std::string> summary;
    for (const Layer* layer : sheets.GetLayers()) {
        summary.push_back(std::to_string(layer->GetNumber()) + ":" + layer->GetNameString());
    }
    for (int32_t i = 0; i <= sheets.LastOrderIndex(); ++i) {
        summary.push_back("#" + std::to_string(sheets.NumberAt(i)));
    }
    summary.push_back("current " + std::to_string(sheets.GetCurrentLayerNumber()));
    return summary;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    std::vector<uint8_t> written;
    std::vector<std::string> first;
    {
        FreshDesign read;
        if (!read.Read(std::vector<uint8_t>(data, data + size))) {
            return 0;
        }
        SheetMgr& sheets = *read.design.GetSheetMgr();
        first = Summary(sheets);
        BlockStream out;
        if (!sheets.Write(&out) || !out.Close()) {
            std::abort();  // what was read cannot be written
        }
        written = out.Take();
    }
    FreshDesign again;
    if (!again.Read(written) || Summary(*again.design.GetSheetMgr()) != first) {
        std::abort();  // what we wrote does not read back as it was
    }
    return 0;
}
