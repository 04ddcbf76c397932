// What the partner viewer pokes to the schematic's cross-probing topic: the first byte gives
// the item's length (0 to 15), that many bytes the item, the rest the data. The design has
// nets and multi-part components on two sheets. No poke may echo anything back, and every
// highlight it leaves is a palette code.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/highlight/SchHighlightTopicObj.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/AColor.h"
#include "fuzz/SchematicScene.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

// What is poked here is applied without a topic: any send is an echo back to the partner.
class EchoRefusingTopic : public SchHighlightTopicObj {
protected:
    bool SendToPartner(const char*, const uint8_t*, int32_t) override {
        std::fprintf(stderr, "a received poke was echoed back\n");
        std::abort();
        return false;
    }
};


using test::SchSheetBuilder;

constexpr size_t kMaxItem = 15;

struct Poked {
    Poked() {
        SetConfigMgr(&config);
        TheDisplayMgr = &display;
        InitAttributeRegistry();
        CurrentDesign = &design;
        if (!design.OnNewDocument()) {
            std::abort();
        }
        SheetMgr* sheets = design.GetSheetMgr();
        auto* two = new Sheet(2);
        if (!two->Open(sheets->GetWorkspace(), "Two") || !sheets->AddSheet(two)) {
            std::abort();
        }
        SchSheetBuilder b(1);
        b.Gate("U1", SchSheetBuilder::Mil(1000, 3000));
        b.Gate("U2", SchSheetBuilder::Mil(1000, 5000), 2);
        Wire* clk = b.WireFrom(SchSheetBuilder::Mil(1000, 1000), SchSheetBuilder::Mil(1000, 1500),
                               0, SchSheetBuilder::NetId("CLK"));
        b.Resistor("R1", SchSheetBuilder::Mil(1000, 1000));
        b.SetSheet(2);
        b.Resistor("R2", SchSheetBuilder::Mil(1000, 1000));
        b.Power("VCC", SchSheetBuilder::Mil(3000, 1000));
        if (clk == nullptr) {
            std::abort();
        }
        SetHighlightTopic(&topic);
    }

    // Every object of both sheets carries no highlight or a palette code.
    void CheckCodes() {
        for (int32_t n : {1, 2}) {
            Sheet* sheet = design.GetSheetMgr()->GetSheet(n);
            LocIter iter(sheet->GetLocator());
            for (DrawObj* object = iter.StartAll(); object != nullptr; object = iter.Next()) {
                if (object->GetHighlightColor(1) > AColor::kStandardCount) {
                    std::fprintf(stderr, "highlight code %d\n", object->GetHighlightColor(1));
                    std::abort();
                }
            }
        }
    }

    fuzz::SchematicScene scene;
    ConfigMgr config;
    SchDisplayMgr display;
    SchDesign design;
    EchoRefusingTopic topic;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Poked poked;
    if (size == 0) {
        return 0;
    }
    const size_t itemLength = std::min<size_t>(data[0] & kMaxItem, size - 1);
    const std::string item(reinterpret_cast<const char*>(data + 1), itemLength);
    const size_t used = 1 + itemLength;
    const uint8_t* value = size > used ? data + used : nullptr;
    poked.topic.OnPoke(item.c_str(), value, static_cast<int32_t>(size - used));
    poked.CheckCodes();
    poked.topic.OnPoke("NONE", nullptr, 0);
    return 0;
}
