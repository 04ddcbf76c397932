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
#include "bench/MemoryBlockStream.h"
#include "cmn/database/Layer.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "fuzz/DrawingSupport.h"
#include "gen/GenStr.h"
#include "platform/framework/MessageBox.h"
#include "platform/resources/ResourceText.h"

namespace {

using BlockStream = bench::MemoryBlockStream;

void Silent(const char*, int32_t) {}

// The schematic's resources and fonts, current for the whole run.
struct Scene {
    Scene() {
        SetAssertionCallback(Silent);
        std::string error;
        module = plat::LoadResourceModuleFile(ZENTOR_RES_DIR "/SelvaneENU.res", &error);
        if (module != nullptr) {
            plat::SetCurrentResourceModule(module.get());
        }
        plat::SetMessageBoxPolicy(&boxes);
        finder.SetFontFolder(ZENTOR_RES_DIR "/fonts");
        SetEnvFontFinder(&finder);
        SetEnvStrokeFontMgr(&fonts);
    }
    std::unique_ptr<plat::ResourceModule> module;
    fuzz::YesBoxes boxes;
    FontFinder finder;
    Morvel3FontMgr fonts;
};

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
