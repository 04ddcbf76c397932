// A parsed session onto the open board, through the net manager inside the command's batch:
// the old routes, vias and test points (with the dimensions linked to them) go, the named
// components move, flip and turn, and the new copper and test points come in. Every step is
// logged; the first failure stops the apply and the command takes back its undo group.
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/select/PcbSelTl.h"
#include "Pcb/session/SESimporter.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/docobjects/Dimensin.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

PcbSelectTool* SelectionOf(PcbDesign& design) {
    return dynamic_cast<PcbSelectTool*>(design.selectTool);
}

void ClearSelection(PcbDesign& design) {
    if (PcbSelectTool* tool = SelectionOf(design)) {
        tool->DeselectAll(false, true, nullptr);
    }
}

// What the removal takes of a layer's objects: lines and arcs of signal layers, vias of the
// multi-layer index and test points of the other non-signal layers.
bool IsOldRoute(const PcbLayer& layer, const DrawObj& obj) {
    const int32_t kind = obj.GetKind();
    if (layer.IsSignal()) {
        return kind == ObjKind::kLine || kind == ObjKind::kArc;
    }
    if (layer.IsPlane()) {
        return false;
    }
    return layer.GetNumber() == 0 ? kind == ObjKind::kVia : kind == ObjKind::kTestPoint;
}

}  // namespace

bool SESimporter::InsideWorkspace(const DrawObj& obj) const {
    const PcbLayerMgr* layers = design_.GetPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    const AppRect& space = layers->GetWorkspace();
    const AppRect& box = obj.GetBounds();
    return box.left > space.left && box.bottom > space.bottom && box.right < space.right &&
           box.top < space.top;
}

bool SESimporter::LocationInside(const AppPoint& at) const {
    const PcbLayerMgr* layers = design_.GetPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    const AppRect& space = layers->GetWorkspace();
    return at.x > space.left && at.y > space.bottom && at.x < space.right && at.y < space.top;
}

void SESimporter::Redraw(DrawObj* obj) const {
    if (drawing_) {
        DrawObjectNow(obj);
    }
}

void SESimporter::MarkNetDirty(int32_t netIndex) {
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    if (netIndex <= 0 || nets == nullptr) {
        return;
    }
    if (PcbNet* net = nets->GetPcbNet(netIndex); net != nullptr && net->GetPcbGraph() != nullptr) {
        net->GetPcbGraph()->MarkAllDirty();
    }
}

void SESimporter::FlushChanges() {
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    if (nets != nullptr) {
        nets->RefreshCopperPours();
        nets->PostNetsChanged();
    }
    if (ObserverMgr* observers = design_.GetObserverMgr(); observers != nullptr) {
        observers->Flush();
    }
}

bool SESimporter::Apply() {
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    if (nets == nullptr || design_.GetPcbLayerMgr() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    Log("# Updating current design component placement and routes.\n");
    ClearSelection(design_);
    drawing_ = CurrentPort != nullptr && CurrentPort->BeginDraw();
    if (RemoveRoutes()) {
        FlushChanges();
    }
    bool ok = true;
    if (UpdatePlacement(ok)) {
        FlushChanges();
    }
    if (ok) {
        ok = AddRoutes() && AddTestPoints();
    }
    FlushChanges();
    if (drawing_) {
        CurrentPort->EndDraw();
        drawing_ = false;
    }
    return ok;
}

bool SESimporter::RemoveRoutes() {
    Log("# Removing existing routes, test points, and their associated dimensions from current "
        "design.\n");
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    std::vector<DrawObj*> old;
    for (Layer* base : design_.GetPcbLayerMgr()->GetLayers()) {
        auto* layer = dynamic_cast<PcbLayer*>(base);
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
            if (IsOldRoute(*layer, *obj)) {
                old.push_back(obj);
            }
        }
    }
    // The fixed state stays with each object: the undo group puts it back as it was. Each net
    // that lost copper is marked changed once, when its copper is gone: marking every member
    // again after each removal walked a net once per object taken off it, and nothing reads
    // the marks before the batch ends.
    std::vector<int32_t> dirty;
    std::vector<bool> seen;
    for (DrawObj* obj : old) {
        RemoveLinkedDimensions(obj);
        const int32_t netIndex = obj->GetNetIndex();
        DrawObj* ref = obj;
        if (!nets->UnplaceAndHide(ref)) {
            ZASSERT_FAILED();
            continue;
        }
        if (netIndex > 0) {
            const auto slot = static_cast<size_t>(netIndex);
            if (slot >= seen.size()) {
                seen.resize(slot + 1, false);
            }
            if (!seen[slot]) {
                seen[slot] = true;
                dirty.push_back(netIndex);
            }
        }
    }
    for (const int32_t netIndex : dirty) {
        MarkNetDirty(netIndex);
    }
    return !old.empty();
}

void SESimporter::RemoveLinkedDimensions(DrawObj* obj) {
    DimensionMgr* mgr = design_.dimensionMgr;
    if (mgr == nullptr || obj->GetDimensionLinkCount() == 0) {
        return;
    }
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < obj->GetDimensionLinkCount(); ++i) {
        int32_t id = -1;
        if (obj->GetDimensionLink(i, &id)) {
            ids.push_back(id);
        }
    }
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    for (int32_t id : ids) {
        Dimension* dimension = mgr->At(id);
        if (dimension == nullptr) {
            obj->RemoveDimensionLink(id);
            continue;
        }
        for (int32_t r = 0; r < dimension->ReferenceCount(); ++r) {
            if (DrawObj* ref = dimension->GetReferenceAt(r); ref != nullptr) {
                ref->RemoveDimensionLink(id);
                dimension->SetReferenceAt(r, nullptr);
            }
        }
        mgr->Forget(dimension);
        DrawObj* gone = dimension;
        if (!nets->UnplaceAndHide(gone)) {
            ZASSERT_FAILED();
        }
    }
}

bool SESimporter::UpdatePlacement(bool& success) {
    success = true;
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    DimensionMgr* dimensions = design_.dimensionMgr;
    bool changed = false;
    for (const SesPlacement& place : placements_) {
        auto* pattern = dynamic_cast<Pattern*>(nets->FindComponent(place.refDes.c_str()));
        if (pattern == nullptr) {
            Log("# Error - Component " + place.refDes +
                " referenced in import file does not exist in current PCB design.\n");
            success = false;
            return changed;
        }
        const AppPoint origin = pattern->GetOrigin();
        const AppPoint move(place.x - origin.x, place.y - origin.y);
        const bool moved = move.x != 0 || move.y != 0;
        const bool flipped = (pattern->Side() == 0) == (place.side != 0);
        const int32_t oldRotation = pattern->GetRotation();
        const bool rotated = place.rotation != oldRotation;
        // A component left where it is needs no copy.
        if (!moved && !flipped && !rotated) {
            continue;
        }
        std::unique_ptr<Pattern> copy(dynamic_cast<Pattern*>(pattern->Clone()));
        if (copy == nullptr) {
            ZASSERT_FAILED();
            success = false;
            return changed;
        }
        if (moved) {
            copy->Translate(move, 0);
        }
        if (flipped) {
            copy->Flip(nullptr, 0);
        }
        if (rotated) {
            copy->SetRotation((place.rotation % 3600 + 3600) % 3600);
        }
        const int32_t turn = place.rotation > oldRotation ? place.rotation - oldRotation
                                                          : place.rotation - oldRotation + 3600;
        Log("# Updating placement location for component " + place.refDes + ".\n");
        copy->UpdateBounds();
        if (!InsideWorkspace(*copy)) {
            Log("# Error - Modified placement location causes component " + place.refDes +
                " to falls outside of workspace extents!\n");
            success = false;
            return changed;
        }
        const bool linked = dimensions != nullptr && pattern->GetDimensionLinkCount() > 0;
        if (linked) {
            dimensions->DetachObject(pattern);
        }
        DrawObj* old = pattern;
        if (!nets->UnplaceAndHide(old) || !nets->PlaceObject(copy.get(), 1, 1)) {
            ZASSERT_FAILED();
            success = false;
            return changed;
        }
        Pattern* placed = copy.release();
        Redraw(placed);
        changed = true;
        if (linked) {
            // The dimensions measuring the component follow its move, turn and flip.
            dimensions->AttachObject(placed);
            dimensions->SetTransform(turn % 3600, placed->GetOrigin(), flipped);
            if (PcbSelectTool* tool = SelectionOf(design_)) {
                tool->Select(placed, nullptr);
            }
            dimensions->FollowTransform(move);
            ClearSelection(design_);
            dimensions->ResetTransform();
        }
    }
    if (!changed) {
        Log("# No component placement locations modified. No placement updates required.\n");
    }
    return changed;
}

bool SESimporter::AddRoutes() {
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    bool ok = true;
    for (SesNetRecord& record : nets_) {
        Net* net = nets->FindNet(record.name.c_str());
        if (net == nullptr) {
            Log("# Error - Net " + record.name +
                " referenced in import file does not exist in current PCB design.\n");
            ok = false;
            break;
        }
        Log("# Adding routes to net " + record.name + ".\n");
        const int32_t netIndex = net->GetIndex();
        // Each list goes in from its last element to its first.
        auto insert = [&](auto& list, const char* outside) {
            while (ok && !list.empty()) {
                std::unique_ptr<DrawObj> obj(list.back().release());
                list.pop_back();
                obj->UpdateBounds();
                if (!InsideWorkspace(*obj)) {
                    std::string message = "# Error - Detected import file ";
                    message += outside;
                    message += " that is outside of workspace extents!\n";
                    Log(message);
                    ok = false;
                    break;
                }
                if (obj->GetKind() == ObjKind::kPad) {
                    continue;  // a via made from a pad style
                }
                obj->SetNetIndex(netIndex);
                if (!nets->PlaceObject(obj.get(), 1, 1)) {
                    ok = false;
                    break;
                }
                Redraw(obj.release());
            }
        };
        insert(record.lines, "line");
        insert(record.arcs, "arc");
        insert(record.vias, "via");
        MarkNetDirty(netIndex);
        if (!ok) {
            break;
        }
    }
    nets_.clear();
    return ok;
}

bool SESimporter::IsPatternTestPoint(const TestPoint& point) const {
    PcbLayerMgr* layers = design_.GetPcbLayerMgr();
    Layer* multi = layers != nullptr ? layers->GetLayer(0) : nullptr;
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return false;
    }
    static constexpr int32_t kPatterns[] = {ObjKind::kPattern, 0};
    LocIter it(multi->GetLocator());
    for (DrawObj* obj = it.StartAtPoint(point.GetPoint(), kPatterns); obj != nullptr;
         obj = it.Next()) {
        auto* pattern = dynamic_cast<Pattern*>(obj);
        if (pattern == nullptr) {
            continue;
        }
        for (DrawObj* item : pattern->Items()) {
            const auto* own = dynamic_cast<const TestPoint*>(item);
            if (own != nullptr && own->side == point.side &&
                own->GetPoint().x == point.GetPoint().x &&
                own->GetPoint().y == point.GetPoint().y) {
                return true;
            }
        }
    }
    return false;
}

bool SESimporter::AddTestPoints() {
    if (testPoints_.empty()) {
        return true;
    }
    Log("# Adding " + std::to_string(testPoints_.size()) + " test points to current design.\n");
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    bool ok = true;
    for (auto& owned : testPoints_) {
        std::unique_ptr<TestPoint> point = std::move(owned);
        point->UpdateBounds();
        if (!LocationInside(point->GetPoint())) {
            Log("# Error - Input test point is outside of workspace extents!\n");
            ok = false;
            break;
        }
        if (IsPatternTestPoint(*point)) {
            continue;
        }
        if (!nets->PlaceObject(point.get(), 1, 1)) {
            ok = false;
            break;
        }
        Redraw(point.release());
    }
    testPoints_.clear();
    return ok;
}
