// The force update of a placed pattern: the new pattern takes the old one's place, side,
// graphics choice and connections.
#define ZASSERT_SOURCE "Pcb/PcbFrcUp"
#include "Pcb/objects/PcbFrcUp.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kLayersCreated = 5560;
constexpr uint32_t kOutsideWorkspace = 5563;

// Step 3: the layers the new pattern uses that the board lacks are made; what still has no
// layer leaves the pattern.
void MakeMissingLayers(Pattern& pattern) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    BitArray missing(PcbLayerMgr::kMaxLayers);
    if (layers == nullptr || !missing.Allocate()) {
        ZASSERT_FAILED();
        return;
    }
    pattern.CollectMissingLayers(missing);
    std::set<int32_t> numbers;
    for (int32_t n = PcbLayerMgr::kFixedLayerCount; n < PcbLayerMgr::kMaxLayers; ++n) {
        if (missing.Test(n)) {
            numbers.insert(n);
        }
    }
    if (layers->AddMissingLayers(numbers)) {
        WarningBox(0, kLayersCreated);
    }
    pattern.PurgeMissingLayerItems();
}

bool StrictlyInside(const AppRect& inner, const AppRect& outer) {
    return inner.left > outer.left && inner.right < outer.right && inner.bottom > outer.bottom &&
           inner.top < outer.top;
}

// The shift that brings the low or high edge 100 mil inside, with the grid's snapping
// direction for it (0 none, 1 pulled back from the high edge, 2 pushed up from below 0).
std::pair<int32_t, int32_t> AxisShift(int32_t low, int32_t high, int32_t limit) {
    const int32_t margin = MilsToUnits(100);
    if (low < 0) {
        return {margin - low, 2};
    }
    if (high > limit) {
        return {limit - high - margin, 1};
    }
    return {0, 0};
}

// Step 8: the pattern moved inside the workspace (then snapped in the direction of the
// shift); false when it still does not fit.
bool FitToWorkspace(Pattern& pattern) {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect& space = layers->GetWorkspace();
    if (StrictlyInside(pattern.GetBounds(), space)) {
        return true;
    }
    const AppRect b = pattern.GetBounds();
    const auto [dx, xMode] = AxisShift(b.left, b.right, space.right);
    const auto [dy, yMode] = AxisShift(b.bottom, b.top, space.top);
    pattern.Translate(AppPoint(dx, dy), 0);
    if (const Ortho45Grid* grid = CurrentGrid()) {
        AppPoint snapped = pattern.GetOrigin();
        grid->SnapPointDirectional(snapped, xMode, yMode, -1);
        pattern.Translate(
            AppPoint(snapped.x - pattern.GetOrigin().x, snapped.y - pattern.GetOrigin().y), 0);
    }
    pattern.UpdateBounds();
    return StrictlyInside(pattern.GetBounds(), space);
}

bool MoveNode(PcbNetMgr& mgr, PadVia* pad, int32_t from, int32_t to) {
    // Out of the old net (undo kind 1), into the new one (kind 0); net 0 is none.
    const auto step = [&](int32_t index, bool adding) {
        if (index == 0) {
            return true;
        }
        Net* net = mgr.GetNet(index);
        if (net == nullptr || !(adding ? net->AddNode(pad) : net->RemoveNode(pad))) {
            ZASSERT_FAILED();
            return false;
        }
        const bool recorded = mgr.RecordNodeUndo(adding ? 0 : 1, pad, index);
        ZASSERT(recorded);
        return true;
    };
    return step(from, false) && step(to, true);
}

// Step 10: each connected pad of the old pattern hands its net to the new pad of its pin.
std::vector<PadVia*> CarryConnections(PcbNetMgr& mgr, const Pattern& oldPattern,
                                      const Pattern& newPattern, const Cmponent* component,
                                      bool& changed) {
    std::vector<PadVia*> carried;
    const std::vector<PadVia*> pads = oldPattern.Pads();
    for (PadVia* pad : pads) {
        const int32_t net = pad->GetNetIndex();
        if (net == 0) {
            continue;
        }
        MoveNode(mgr, pad, net, 0);
        const CmpPin* pin =
            component != nullptr ? component->GetPinForPadNumber(pad->padNumber) : nullptr;
        PadVia* mate = pin != nullptr && pin->GetDesignator() != nullptr
                           ? newPattern.FindPadByPinDes(pin->GetDesignator())
                           : nullptr;
        if (mate == nullptr) {
            changed = true;
            continue;
        }
        carried.push_back(mate);
        MoveNode(mgr, mate, mate->GetNetIndex(), net);
    }
    return carried;
}

// Step 11: pads joined inside the component (pins of the same negative number) follow the
// net of the carried pad, the last carried first.
void JoinInternalConnections(PcbNetMgr& mgr, const std::vector<PadVia*>& carried,
                             const Pattern& newPattern, const Cmponent& component, bool& changed) {
    for (auto it = carried.rbegin(); it != carried.rend(); ++it) {
        const CmpPin* own = component.GetPinForPadNumber((*it)->padNumber);
        const int32_t number = own != nullptr ? own->pinEquivalence : 0;
        const int32_t net = (*it)->GetNetIndex();
        if (number >= 0 || net == 0) {
            continue;
        }
        for (PadVia* other : newPattern.Pads()) {
            const CmpPin* pin = component.GetPinForPadNumber(other->padNumber);
            if (other == *it || pin == nullptr || pin->pinEquivalence != number) {
                continue;
            }
            changed = true;
            const int32_t otherNet = other->GetNetIndex();
            if (otherNet != 0 && otherNet != net) {
                MoveNode(mgr, other, otherNet, net);
            }
        }
    }
}

}  // namespace

bool ForceUpdatePattern(Pattern* oldPattern, Pattern* newPattern, const Cmponent* component,
                        bool& changed, const char* refDes) {
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* mgr = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr;
    if (oldPattern == nullptr || newPattern == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (design->dimensionMgr != nullptr) {
        design->dimensionMgr->DropPatternLinks(oldPattern);
    }
    const std::string name = refDes != nullptr ? std::string(refDes) : oldPattern->GetNameString();
    newPattern->SetName(name.c_str());
    MakeMissingLayers(*newPattern);

    const uint8_t byOrientation = oldPattern->GetOrientationGraphicsEnabled();
    newPattern->SetOrientationGraphicsEnabled(byOrientation);
    if (byOrientation == 0) {
        const std::string wanted = oldPattern->GetCurrentGraphicsName();
        for (const auto& [graphicsName, graphics] : newPattern->AllGraphics()) {
            if (StrCompareNoCase(graphicsName.c_str(), wanted.c_str()) == 0) {
                newPattern->SetCurrentGraphics(graphicsName);
                break;
            }
        }
    }
    if (oldPattern->GetRotation() != 0) {
        newPattern->Rotate(oldPattern->GetRotation(), nullptr, 0);
    }
    if (oldPattern->Side() != 0) {
        newPattern->Flip(nullptr, 0);
    }
    newPattern->SetLayer(0);
    newPattern->UpdateBounds();
    newPattern->Translate(oldPattern->GetOrigin(), 0);
    newPattern->UpdateBounds();
    if (!FitToWorkspace(*newPattern)) {
        ErrorBox(0, kOutsideWorkspace);
        return false;
    }

    const bool removed = mgr->RemoveObject(oldPattern) && mgr->RecordObjectUndo(1, oldPattern);
    ZASSERT(removed);
    const bool added = mgr->AddObject(newPattern) && mgr->RecordObjectUndo(0, newPattern);
    ZASSERT(added);

    const std::vector<PadVia*> carried =
        CarryConnections(*mgr, *oldPattern, *newPattern, component, changed);
    // The new pads' pins are those of the component the new pattern was built for.
    const Cmponent* built = newPattern->GetComponent();
    if (built == nullptr) {
        built = component;
    }
    if (built != nullptr) {
        JoinInternalConnections(*mgr, carried, *newPattern, *built, changed);
    }
    return true;
}
