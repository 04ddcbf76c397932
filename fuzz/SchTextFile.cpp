// The schematic's text design import over arbitrary bytes: scanner, parser and the schematic
// actions, from memory into a fresh schematic each time, finished when the read was clean.
// Whatever the read built stays consistent: every filed object that names a net names one
// that exists.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/AsciiFuzzSupport.h"
#include "fuzz/SchematicScene.h"

namespace {

constexpr int32_t kLastSheet = 999;

void CheckFiledNets(SchDesign& design) {
    SheetMgr* sheets = design.GetSheetMgr();
    SchNetMgr* nets = design.GetSchNetMgr();
    if (sheets == nullptr || nets == nullptr) {
        return;
    }
    const auto check = [&](DrawObj* obj) {
        const int32_t id = obj->GetNetIndex();
        if (id > 0 && nets->GetNet(id) == nullptr) {
            std::fprintf(stderr, "an object of kind %d names net %d, which does not exist\n",
                         obj->GetKind(), id);
            std::abort();
        }
    };
    for (int32_t number = 1; number <= kLastSheet; ++number) {
        Sheet* sheet = sheets->GetSheet(number);
        if (sheet == nullptr || sheet->GetLocator() == nullptr) {
            continue;
        }
        const Locator* index = sheet->GetLocator();
        index->GetTree().ForEachObject(check);
        for (DrawObj* obj : index->GetSideList()) {
            check(obj);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    static const bool registry = [] {
        InitAttributeRegistry();
        return true;
    }();
    (void)registry;
    auto design = std::make_unique<SchDesign>();
    CurrentDesign = design.get();
    design->OnNewDocument();
    ImportSchTextFromMemory(*design, reinterpret_cast<const char*>(data), size,
                            std::make_unique<asciifuzz::NullLog>());
    CheckFiledNets(*design);
    design.reset();
    CurrentDesign = nullptr;
    return 0;
}
