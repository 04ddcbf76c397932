// Patterns from pattern blocks: their pads from nested pad blocks, their texts, attributes
// and graphics, and the library component whose pins map onto the pads.
#define ZASSERT_SOURCE "Pcb/PcbDxfInMgr"
#include <cmath>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dxf/PcbDxfInMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/ContextMgr.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "etc/PadPinMap.h"

namespace {

// Builds a pattern from a DXF block and gives it a library component. MakePattern converts the
// block's entities into one working list, sending nested inserts through ConvertPatternInsert,
// which tries each as a pad first, and then hands the list over to a new pattern. MakeComponent
// runs on a finished pattern, because it numbers the pads and creates one pin for each.
constexpr const char* kRefDesPrefix = "U";

}  // namespace

// Adds either one pad or, when MakePad refuses the block, its plain geometry. Once EnterBlock has
// succeeded, every return must pass a LeaveBlock.
bool PcbDxfInMgr::ConvertPatternInsert(const DxfInsert& insert, DxfObjectList& objects) {
    const DxfBlock* block = reader_.FindBlock(insert.blockName);
    if (block == nullptr || !EnterBlock(*block)) {
        return false;
    }
    PadVia* pad = nullptr;
    bool converted = MakePad(*block, insert.xScale, pad);
    if (converted) {
        AppPoint at;
        if (!ConvertPoint(insert.at, at)) {
            // The pad is not in the list yet, so nothing else would free it.
            delete pad;
            LeaveBlock(*block);
            return false;
        }
        pad->SetLocation(at);
        pad->UpdateBounds();
        DxfObjectList one = {pad};
        // The pad is moved to the insertion point first and then turned about that same point, so
        // the rotation changes its direction and not its place.
        RotateObjects(one, insert.rotation, insert.at.x, insert.at.y);
        objects.push_back(pad);
    } else {
        // In the block's own coordinates.
        if (log_ != nullptr) {
            LogEntityResMessage(kMsgNoNestedPad, insert.id);
        }
        converted = DxfInMgr::ConvertEntities(*block, objects, false, 1.0);
    }
    LeaveBlock(*block);
    return converted;
}

// Success with a null pattern means that the block gave no objects, so callers must test the
// pointer as well as the result.
bool PcbDxfInMgr::MakePattern(const DxfBlock& block, Pattern*& pattern) {
    pattern = nullptr;
    DxfObjectList working;
    bool converted = true;
    for (const auto& entity : block.entities) {
        if (entity->GetKind() == DxfKind::kInsert) {
            converted = ConvertPatternInsert(static_cast<const DxfInsert&>(*entity), working);
        } else {
            converted = ConvertEntity(*entity, working, false);
        }
        // One failed entity or too many objects gives up the whole pattern, and what was converted
        // so far is deleted.
        if (!converted || OverObjectLimit()) {
            DeleteDxfObjects(working);
            return false;
        }
    }
    if (working.empty()) {
        return true;
    }
    auto made = std::make_unique<Pattern>();
    made->SetOrigin(AppPoint(0, 0));
    made->EnsureCurrentGraphics();
    made->SetCompTypeAttr(block.name.c_str());
    // A name of 31 characters or more is refused: the pattern stays without one.
    made->SetPatternName(block.name.c_str());
    for (DrawObj* obj : working) {
        bool added = false;
        if (obj->GetKind() == ObjKind::kPad) {
            auto* pad = static_cast<PadVia*>(obj);
            // Zero marks the pad as not yet numbered; MakeComponent assigns the numbers from 1.
            pad->padNumber = 0;
            added = made->AddPad(pad);
        } else if (obj->GetKind() == ObjKind::kAttr) {
            added = made->AddAttr(static_cast<Attr*>(obj));
        } else {
            added = made->AddItem(obj);
        }
        // The pattern owns what it accepted. A refused object has no other owner, so it is deleted
        // here and the pattern goes on without it.
        if (!added) {
            delete obj;
        }
    }
    working.clear();
    made->UpdateBounds();
    CountObject();
    pattern = made.release();
    return true;
}

// Needs the component type that MakePattern stored from the block name. The pads are numbered
// before the lookup, so a pattern that reuses a component gets its pad numbers too.
bool PcbDxfInMgr::MakeComponent(Pattern& pattern) {
    auto* design = dynamic_cast<PcbDesign*>(CurrentDesign);
    auto* nets = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr;
    const std::optional<std::string> type = pattern.GetCompTypeAttr();
    if (nets == nullptr || !type) {
        return false;
    }
    // The pads are numbered in list order, pin n going to pad n.
    const std::vector<PadVia*>& pads = pattern.Pads();
    int16_t number = 0;
    for (PadVia* pad : pads) {
        pad->padNumber = ++number;
    }
    // Every insert of the block places the one library component.
    if (const Cmponent* existing = nets->FindLibComponent(type->c_str())) {
        pattern.SetComponentIndex(existing->GetIndex());
        return true;
    }
    const auto index = static_cast<int16_t>(nets->GetFreeLibComponentIndex());
    auto component = std::make_unique<Cmponent>(index);
    if (!component->SetName(type->c_str()) || !component->SetRefDesPrefix(kRefDesPrefix)) {
        return false;
    }
    pattern.SetComponentIndex(index);
    component->AttachPattern(pattern.GetPatternNameString().c_str(),
                             static_cast<int32_t>(pads.size()));
    for (PadVia* pad : pads) {
        number = pad->padNumber;
        auto pin = std::make_unique<CmpPin>();
        const std::string designator = pad->GetPadNameText();
        // A pad without a name takes its number, so the third unnamed pad gives pin "3". The
        // temporary string lives until the call has returned.
        pin->SetDesignator(designator.empty() ? std::to_string(number).c_str() : designator.c_str());
        pin->SetPartNumber(0);
        pin->SetSymbolPinNumber(0);
        if (!component->AddPin(pin.get())) {
            return false;
        }
        // The component owns the pin from here on; before AddPin succeeds, the unique_ptr frees it
        // on an early return.
        pin.release();
        // Pad numbers start at 1 but the map at 0, so pad 3 is entered as 2 and 2.
        component->SetPinOfPad(number - 1, number - 1);
    }
    if (!nets->AddLibComponent(component.get())) {
        return false;
    }
    component.release();
    return true;
}
