// The silk screen clearance check: silk objects (components' silk graphics and attributes
// among them) against the pads and vias of the copper layer of their side.
#define ZASSERT_SOURCE "Pcb/DrcMgr"
#include "Pcb/drc/DrcMgr.h"

#include <string>

#include "Pcb/drc/DrcViolation.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/layers/PcbLiter.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/LocIter.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Pairs silk objects with nearby pads and vias and records those that come too close. CheckSilk
// drives the run, taking objects off a work list and handing each to CheckSilkObject, which splits
// a pattern into its silk items and visible silk attributes and sends each through itself again.
// For a single object, CheckSilkAgainstPads fills a list of pair records, and each record becomes
// a kSilk violation before it is deleted.
constexpr uint32_t kSilkProgress = 2635;

bool IsSilkLayer(int32_t layer) {
    return layer == PcbLayerMgr::kTopSilk || layer == PcbLayerMgr::kBottomSilk;
}

// The silk-to-pad rule of the design; false when it is missing or negative.
bool SilkClearance(int32_t& value) {
    auto* rules = CurrentDesign != nullptr ? dynamic_cast<PcbRulesMgr*>(CurrentDesign->rulesMgr)
                                           : nullptr;
    // The value is compared only after GetDesignRule has filled it. Zero is accepted, so a rule of
    // 0 still runs the check, while -1 turns it off.
    return rules != nullptr &&
           rules->GetDesignRule(DrcMgr::kSilkRule, value, PcbRulesMgr::kTypeDisplayUnit) &&
           value >= 0;
}

PcbLayerMgr* SilkLayers() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbLayerMgr*>(CurrentDesign->layerMgr)
                                    : nullptr;
}

}  // namespace

// The clearance is fetched here only to decide whether to run; the pad search reads it again for
// itself.
void DrcMgr::CheckSilk(CancelDlg* cancel) {
    int32_t clearance = 0;
    if (!SilkClearance(clearance)) {
        return;
    }
    ResetMarks(nullptr, false);
    MorvelSList objects;
    CollectSilkObjects(objects);
    const int32_t total = objects.GetCount();
    int32_t done = 0;
    // These are objects of the design, so popping them does not delete them, unlike the pair
    // records in CheckSilkObject.
    while (auto* object = static_cast<DrawObj*>(objects.PopFirst())) {
        if (cancel != nullptr) {
            const MessageArg args[] = {++done, total};
            cancel->SetStatusText(FormatMessage(LoadResString(kSilkProgress).c_str(), args).c_str());
            // Polled before the object is tested, so a cancel at 5 of 20 leaves four objects
            // tested. The break still reaches the mark reset and the emptying of the list below.
            if (PollCancelled(cancel)) {
                break;
            }
        }
        CheckSilkObject(object);
    }
    ResetMarks(nullptr, false);
    objects.TruncateFrom(nullptr);
}

void DrcMgr::CollectSilkObjects(MorvelSList& list) {
    if (IsOnline()) {
        GetChangedObjects().ForEach([&](DrawObj* object) {
            if (IsSilkLayer(object->GetLayer())) {
                list.Append(object);
            }
        });
        return;
    }
    PcbLayerMgr* layers = SilkLayers();
    if (layers == nullptr) {
        return;
    }
    // The 0 ends the list of kinds. Patterns come from the multi-layer's index, and
    // CheckSilkObject picks out their silk parts later.
    static const int32_t patternKinds[] = {ObjKind::kPattern, 0};
    const struct {
        int32_t layer;
        const int32_t* kinds;
    } passes[] = {{PcbLayerMgr::kMultiLayer, patternKinds},
                  {PcbLayerMgr::kTopSilk, nullptr},
                  {PcbLayerMgr::kBottomSilk, nullptr}};
    for (const auto& pass : passes) {
        const PcbLayer* layer = layers->GetPcbLayer(pass.layer);
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* object = it.StartAll(pass.kinds); object != nullptr; object = it.Next()) {
            list.Append(object);
        }
    }
}

void DrcMgr::CheckSilkObject(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (const auto* pattern = dynamic_cast<const Pattern*>(object)) {
        std::vector<DrawObj*> parts;
        for (DrawObj* item : pattern->Items()) {
            if (IsSilkLayer(item->GetLayer())) {
                parts.push_back(item);
            }
        }
        for (Attr* attr : pattern->Attrs()) {
            if (attr != nullptr && IsSilkLayer(attr->GetLayer()) &&
                attr->GetVisibility() != DrawObj::kHidden) {
                parts.push_back(attr);
            }
        }
        for (DrawObj* part : parts) {
            CheckSilkObject(part);
        }
        return;
    }
    MorvelSList records;
    // No dialog is passed, so a cancel takes effect between work list objects and not part way
    // through one.
    CheckSilkAgainstPads(object, records, nullptr);
    ViolationList& silk = *GetViolationList(kSilk);
    while (auto* record = static_cast<DrcViolation*>(records.PopFirst())) {
        AddPairViolation(kSilk, 82, *record, ViolationSpot(record->first, record->second), silk);
        delete record;
    }
}

void DrcMgr::CheckSilkAgainstPads(DrawObj* object, MorvelSList& list, CancelDlg* cancel) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // An object on any other layer gets 0, which leaves the layer null below and ends the check
    // without a record.
    const int32_t copper = object->GetLayer() == PcbLayerMgr::kTopSilk
                               ? PcbLayerMgr::kTop
                               : (object->GetLayer() == PcbLayerMgr::kBottomSilk ? PcbLayerMgr::kBottom
                                                                                 : 0);
    int32_t clearance = 0;
    PcbLayerMgr* layers = SilkLayers();
    const PcbLayer* layer = layers != nullptr && copper != 0 ? layers->GetPcbLayer(copper) : nullptr;
    if (layer == nullptr || !SilkClearance(clearance)) {
        return;
    }
    // Growing the bounds by the clearance also finds pads that lie outside the object but too
    // near: bounds from 1000 to 2000 with a clearance of 100 are searched from 900 to 2100.
    // CheckPair then judges each candidate.
    const AppRect search = GrownRect(object->GetBounds(), clearance);
    static const int32_t padKinds[] = {ObjKind::kPad, ObjKind::kVia, 0};
    PcbLiter it(layer->GetLocator(), copper, true);
    for (DrawObj* pad = it.StartTouching(search, padKinds); pad != nullptr; pad = it.Next()) {
        if (pad == object) {
            continue;
        }
        CheckPair(object, pad, copper, list, cancel, true);
        if (cancel != nullptr && cancel->Cancelled()) {
            break;
        }
    }
}
