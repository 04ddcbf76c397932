// Reads bytes as a DXF drawing and converts it into a fresh board's objects through the
// board's DXF import manager: every layer of the drawing mapped (one in seven not imported),
// its first two blocks named as a pad block and a pattern block, a log kept. Internal
// assertions count as findings.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dxf/PcbDxfInMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SessionSupport.h"
#include "gen/Assert.h"

namespace {

// A log that takes every line and keeps none.
class NullLog : public ReportWriter {
public:
    bool WriteText(const char*) override { return true; }
};

void SetUpOnce() {
    static const bool done = [] {
        sessionfuzz::LoadBoardEnvironment();
        SetAssertionCallback(sessionfuzz::AbortOnAssertion);
        return true;
    }();
    (void)done;
}

void MapEveryLayer(PcbDxfInMgr& mgr, PcbLayerMgr& layers) {
    std::set<std::string, DxfNameLess> names;
    const DxfReader& reader = mgr.GetReader();
    names.insert(reader.LayerNames().begin(), reader.LayerNames().end());
    auto take = [&](const DxfEntityList& list) {
        for (const auto& e : list.entities) {
            names.insert(e->Layer());
        }
    };
    take(reader.Entities());
    for (const auto& block : reader.Blocks()) {
        take(*block);
    }
    int32_t i = 0;
    for (const std::string& name : names) {
        mgr.LayerMap()[name] = i % 7 == 6 ? DxfInMgr::NotImportedName()
                                          : layers.GetLayerName(1 + i % (PcbLayerMgr::kFixedLayerCount - 1));
        ++i;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    auto board = std::make_unique<PcbDesign>();
    CurrentDesign = board.get();
    if (board->OnNewDocument()) {
        NullLog log;
        PcbDxfInMgr mgr;
        mgr.SetLog(&log);
        // Small enough that a multiplying drawing stays quick.
        mgr.SetObjectLimit(20000);
        if (mgr.GetReader().ReadBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
            mgr.TakeFontMap();
            MapEveryLayer(mgr, *board->GetPcbLayerMgr());
            const auto& blocks = mgr.GetReader().Blocks();
            if (!blocks.empty()) {
                mgr.PadBlockNames().push_back(blocks[0]->name);
            }
            if (blocks.size() > 1) {
                mgr.PatternBlockNames().push_back(blocks[1]->name);
            }
            DxfObjectList objects;
            mgr.ConvertEntities(mgr.GetReader().Entities(), objects, true, 1.0);
            DeleteDxfObjects(objects);
        }
    }
    board.reset();
    CurrentDesign = nullptr;
    return 0;
}
