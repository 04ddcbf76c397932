// The fill image's obstacle tracking during a batch of board edits and the refill at its end:
// cutouts whose obstacle went away are dropped, islands near new obstacles poured again inside
// their own outline by a plow.
#define ZASSERT_SOURCE "Pcb/CuPourIm"
#include <algorithm>
#include <memory>
#include <new>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/pours/CopperPlow.h"
#include "Pcb/pours/PourRects.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Half the workspace size. Refill uses it, with both signs, as the start of an inside-out box.
constexpr int32_t kHalf = CopperPour::kWorkspaceHalf;

// A missing index counts as empty. An index with no objects still counts as filled when its side
// list has entries.
bool IsEmptyIndex(const Locator* index) {
    return index == nullptr || (index->GetObjectCount() == 0 && index->GetSideList().empty());
}

// Strict on both axes, so a box shrunk to a line or a point has no area. The inside-out start box
// in Refill fails too, which is how it shows that nothing was added to it.
bool HasArea(const GenRect& r) {
    return r.right > r.left && r.top > r.bottom;
}

// A shared edge is enough to fail, so a rectangle is not inside itself.
bool StrictlyInside(const GenRect& inner, const GenRect& outer) {
    return inner.left > outer.left && inner.right < outer.right && inner.bottom > outer.bottom &&
           inner.top < outer.top;
}

bool PortIsDrawing() {
    return CurrentPort != nullptr && CurrentPort->IsDrawing();
}

// Collects the hits before the caller sees any of them, so callers can change islands or layers
// while they walk the result. A null index gives an empty list.
std::vector<DrawObj*> ObjectsTouching(Locator* index, const AppRect& rect) {
    std::vector<DrawObj*> out;
    if (index == nullptr) {
        return out;
    }
    LocIter it(index);
    for (DrawObj* obj = it.StartTouching(rect); obj != nullptr; obj = it.Next()) {
        out.push_back(obj);
    }
    return out;
}

// The copy of a user layer of the board that an image keeps its changed obstacles on.
PcbLayer* CopyUserLayer(const PcbLayer& source, const AppRect& workspace) {
    auto copy = std::make_unique<PcbLayer>(source.GetType(), source.IsEnabled(), source.GetNumber());
    // The name is cut to 31 characters before it is passed on. If the setup fails, the unique
    // pointer frees the new layer.
    if (!copy->Setup(workspace, source.GetNameString().substr(0, 31).c_str())) {
        return nullptr;
    }
    // From here the caller owns the layer and must hand it to a layer manager or delete it.
    return copy.release();
}

}  // namespace

// Finds the image's own counterpart of a board layer and creates it when needed. The layer manager
// is made on first use and kept between batches. The result is null when the board has no such
// layer or the copy cannot be set up, and callers pass that on as failure.
PcbLayer* CopperPourImage::ObstacleLayer(int32_t number) {
    PcbLayerMgr* board = CurrentPcbLayerMgr();
    const PcbLayer* source = board != nullptr ? board->GetPcbLayer(number) : nullptr;
    if (source == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (obstacleLayers == nullptr) {
        // The twelve fixed layers, as a new board has them.
        obstacleLayers = std::make_unique<PcbLayerMgr>();
        for (Layer* layer : obstacleLayers->GetLayers()) {
            if (layer->GetLocator() != nullptr) {
                layer->GetLocator()->SetMarksDesignModified(false);
            }
        }
    }
    PcbLayer* held = obstacleLayers->GetPcbLayer(number);
    // A number the fixed layers do not cover belongs to a user layer, which is copied the first
    // time an obstacle needs it.
    if (held == nullptr) {
        held = CopyUserLayer(*source, obstacleLayers->GetWorkspace());
        if (held == nullptr || !obstacleLayers->AddLayer(held)) {
            // The manager did not take the layer, so it is freed here. Deleting null does nothing,
            // so both failures can share this line.
            delete held;
            return nullptr;
        }
    }
    Locator* objects = held->GetLocator();
    if (objects == nullptr) {
        return nullptr;
    }
    // The obstacles are the board's: listing them here changes no design. The copy spans what
    // the board's layer spans and takes its enabled flag.
    objects->SetMarksDesignModified(false);
    // The workspace changes only while the index is empty; an index that already holds objects
    // keeps the one it has.
    if (IsEmptyIndex(objects) && source->GetLocator() != nullptr &&
        !(objects->GetWorkspace() == source->GetLocator()->GetWorkspace())) {
        objects->SetWorkspace(source->GetLocator()->GetWorkspace());
    }
    // Refreshed on each call, because Refill leaves disabled layers out of the extent of added
    // objects.
    held->SetEnabled(source->IsEnabled());
    return held;
}

// Empties the object lists but keeps the layers, so the next batch can use them again.
void CopperPourImage::EmptyObstacleLayers() {
    if (obstacleLayers == nullptr) {
        return;
    }
    for (Layer* layer : obstacleLayers->GetLayers()) {
        if (layer->GetLocator() != nullptr) {
            layer->GetLocator()->Clear(false);
        }
    }
}

// Prepares the image for a new batch. The lists must already be empty, which ClearChanges and the
// normal end of Refill see to. The copy of the pour's own layer has to exist because Refill looks
// it up directly.
bool CopperPourImage::EnsurePourLayer() {
    if (owner == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (obstacleLayers != nullptr) {
        for (Layer* layer : obstacleLayers->GetLayers()) {
            ZASSERT(IsEmptyIndex(layer->GetLocator()));
        }
    }
    return ObstacleLayer(owner->GetLayer()) != nullptr;
}

// An object that is no obstacle for this pour counts as success. False means that its layer could
// not be provided or that the index refused the object.
bool CopperPourImage::AddChangedObstacle(DrawObj* object) {
    if (object == nullptr || !IsObstacleFor(object)) {
        return true;
    }
    PcbLayer* layer = ObstacleLayer(object->GetLayer());
    if (layer == nullptr) {
        return false;
    }
    changed = true;
    return layer->GetLocator()->Insert(object);
}

// Only the bounds of a removed object are remembered, not the object, so Refill has nothing here
// that points to it. The bounds later select the islands whose holes are checked again.
bool CopperPourImage::AddRemovedObstacle(DrawObj* object) {
    if (object == nullptr || !IsObstacleFor(object)) {
        return true;
    }
    PcbLayer* layer = ObstacleLayer(object->GetLayer());
    if (layer == nullptr) {
        return false;
    }
    const AppRect& b = object->GetBounds();
    if (!changed) {
        removedArea = b;
    } else {
        removedArea = AppRect(AppRect::kCorners, std::min(removedArea.left, b.left),
                              std::min(removedArea.bottom, b.bottom),
                              std::max(removedArea.right, b.right), std::max(removedArea.top, b.top));
    }
    changed = true;
    // Added and removed within the batch: it no longer counts as added.
    layer->GetLocator()->Remove(object);
    return true;
}

// Forgets the batch without pouring anything. Islands and their holes stay as they are.
void CopperPourImage::ClearChanges() {
    EmptyObstacleLayers();
    changed = false;
    removedArea = AppRect();
}

// Tells whether an object on the board still accounts for a hole. It searches the pour's layer and
// then the multi-layer by the hole's bounds, which is only a rough choice, and decides by a test
// that depends on the kind of object. The first match ends the search.
bool CopperPourImage::CutoutExplained(const CopperPourIsland& cutout) const {
    auto* design = dynamic_cast<PcbDesign*>(CurrentDesign);
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr) {
        return false;
    }
    const AppPoly& hole = cutout.GetOutlinePolygon();
    const int32_t pourLayer = owner->GetLayer();
    for (const int32_t number : {pourLayer, static_cast<int32_t>(PcbLayerMgr::kMultiLayer)}) {
        Layer* layer = layers->GetLayer(number);
        for (DrawObj* obj :
             ObjectsTouching(layer != nullptr ? layer->GetLocator() : nullptr, hole.GetBounds())) {
            // The pour must not account for its own holes.
            if (obj == owner || !IsObstacleFor(obj)) {
                continue;
            }
            // An object on the multi-layer counts only if it is a pad or via with a shape on the
            // pour's layer.
            if (number == PcbLayerMgr::kMultiLayer) {
                const auto* pad = dynamic_cast<const PadVia*>(obj);
                if (pad == nullptr || !pad->HasShapeOnLayer(pourLayer)) {
                    continue;
                }
            }
            const int32_t kind = obj->GetKind();
            if (kind == ObjKind::kText || kind == ObjKind::kAttr || kind == ObjKind::kField) {
                const auto* text = dynamic_cast<const MorvelText*>(obj);
                // Text kinds count by their location alone. If that lies outside the hole, the
                // general touch test below is not tried.
                if (text != nullptr && hole.ContainsPoint(text->GetLocation())) {
                    return true;
                }
                continue;
            }
            if (kind == ObjKind::kPolyCutout) {
                const AppPoly& cut = static_cast<const PolyCutout*>(obj)->GetPolygonRef();
                // The count is tested first because the second test reads point 0. A cutout
                // matches when it equals the hole or when its first point lies in it.
                if (cut.GetCount() > 0 && (cut.IsEqual(hole) || hole.ContainsPoint(cut[0]))) {
                    return true;
                }
                continue;
            }
            if (cutout.Touches(obj)) {
                return true;
            }
        }
    }
    return false;
}

void CopperPourImage::DropUnexplainedCutouts() {
    // Only islands touching the area of the removed objects are looked at. The cast relies on this
    // index holding nothing but islands.
    for (DrawObj* obj : ObjectsTouching(&index, removedArea)) {
        auto* island = static_cast<CopperPourIsland*>(obj);
        bool dropped = false;
        // Runs from the last cutout to the first because removal shortens the list. With cutouts
        // 0, 1 and 2, removing 1 moves 2 into its place, and that one has already been checked.
        for (int32_t i = island->GetCutoutCount() - 1; i >= 0; --i) {
            const CopperPourIsland* cutout = island->GetCutout(i);
            if (CutoutExplained(*cutout)) {
                continue;
            }
            // An island inside the hole still needs it.
            const std::vector<DrawObj*> near = ObjectsTouching(&index, cutout->GetBounds());
            // The strict test on bounds keeps the surrounding island from counting, since its box
            // is not inside that of its own hole.
            const bool holdsIsland = std::any_of(near.begin(), near.end(), [&](const DrawObj* o) {
                return StrictlyInside(o->GetBounds(), cutout->GetBounds());
            });
            if (!holdsIsland) {
                island->RemoveCutout(cutout);
                dropped = true;
            }
        }
        if (dropped && PortIsDrawing()) {
            island->Invalidate(false);
        }
    }
}

// Pours the area of one island again with a plow held to its outline and appends the new islands
// to the caller's list. The old island is only read; Refill takes it out once this has succeeded.
// On failure nothing is appended.
bool CopperPourImage::RepourIsland(CopperPourIsland* island,
                                   std::vector<CopperPourIsland*>& replacements) {
    PcbLayer* pourLayer = ObstacleLayer(owner->GetLayer());
    std::unique_ptr<CopperPlow> plow = owner->CreatePlow();
    if (pourLayer == nullptr || plow == nullptr || !plow->SetOutlineFromIsland(island)) {
        return false;
    }
    // The pads and vias the island's spokes start in are tied again afterwards.
    std::vector<DrawObj*>& ties = owner->GetTieList();
    PcbLayerMgr* board = CurrentPcbLayerMgr();
    Layer* multi = board != nullptr ? board->GetLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    for (int32_t i = 0; i < island->GetSpokeCount(); ++i) {
        const ThermalSpoke& s = island->GetSpoke(i);
        // Rounded up so that the square covers the full spoke: a width of 101 gives 51, where
        // plain division would give 50.
        const int32_t half = (s.width + 1) / 2;
        const AppRect square(AppRect::kCorners, s.from.x - half, s.from.y - half, s.from.x + half,
                             s.from.y + half);
        for (DrawObj* obj :
             ObjectsTouching(multi != nullptr ? multi->GetLocator() : nullptr, square)) {
            const auto* pad = dynamic_cast<const PadVia*>(obj);
            PadShapeParams shape;
            // Only pads and vias on the pour's net with a real shape on its layer are tied. The
            // search keeps one that carries several spokes from being listed twice.
            if (pad != nullptr && obj->GetNetIndex() == owner->GetNetIndex() &&
                pad->GetLayerShape(owner->GetLayer(), shape) && shape.width > 0 &&
                shape.height > 0 && std::find(ties.begin(), ties.end(), obj) == ties.end()) {
                ties.push_back(obj);
            }
        }
    }
    // The island's holes are cut exactly: their obstacles are not among the changed ones.
    std::vector<std::unique_ptr<PolyCutout>> holes;
    std::vector<DrawObj*> exact;
    for (int32_t i = 0; i < island->GetCutoutCount(); ++i) {
        auto hole = std::make_unique<PolyCutout>();
        hole->SetLayer(static_cast<int16_t>(owner->GetLayer()));
        hole->SetPolygon(island->GetCutout(i)->GetOutlinePolygon(), true);
        if (pourLayer->GetLocator()->Insert(hole.get())) {
            exact.push_back(hole.get());
            holes.push_back(std::move(hole));
        }
    }
    // The result is kept and tested later, so that the holes leave the layer on failure as well.
    const bool ok = plow->ComputeFill(obstacleLayers.get(), false, false, &exact);
    for (const auto& hole : holes) {
        pourLayer->GetLocator()->Remove(hole.get());
    }
    if (!ok) {
        ties.clear();
        return false;
    }
    // Each call hands over one island until none is left. The caller then owns them and either
    // adds or deletes them.
    while (CopperPourIsland* made = plow->TakeIsland()) {
        replacements.push_back(made);
    }
    for (DrawObj* obj : plow->GetTieList()) {
        ties.push_back(obj);
    }
    return true;
}

// Ends a batch in two stages: holes whose obstacle went away are closed first, then the islands
// near added obstacles are poured again. The normal end clears the tracked changes even when an
// island failed, so the next batch starts empty.
bool CopperPourImage::Refill() {
    if (owner == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The extent of what was added; right and top start at the workspace's low edge, so that
    // boards in negative coordinates get no box that reaches the origin.
    AppRect added;
    // The first real extent replaces each start value: for a left edge of -300 and a right edge of
    // -100, the minimum gives -300 and the maximum gives -100.
    added.left = kHalf;
    added.bottom = kHalf;
    added.right = -kHalf;
    added.top = -kHalf;
    bool anyAdded = false;
    if (obstacleLayers != nullptr) {
        for (Layer* layer : obstacleLayers->GetLayers()) {
            Locator* objects = layer->GetLocator();
            if (IsEmptyIndex(objects)) {
                continue;
            }
            // Set before the tests for enabled and area, so objects on a disabled layer still lead
            // to the thermal step below, although they add nothing to the box.
            anyAdded = true;
            if (!static_cast<PcbLayer*>(layer)->IsEnabled()) {
                continue;
            }
            objects->RecomputeExtent();
            const AppRect& e = objects->GetExtent();
            if (!HasArea(e)) {
                continue;
            }
            added.left = std::min(added.left, e.left);
            added.bottom = std::min(added.bottom, e.bottom);
            added.right = std::max(added.right, e.right);
            added.top = std::max(added.top, e.top);
        }
    }
    // Must come before the repour, because RepourIsland cuts each hole an island still has. A hole
    // left over from a removed obstacle would be cut again.
    if (HasArea(removedArea)) {
        DropUnexplainedCutouts();
    }
    bool ok = true;
    if (anyAdded) {
        if (obstacleLayers->GetLayer(owner->GetLayer()) == nullptr) {
            ZASSERT_FAILED();
            changed = false;
            return false;
        }
        // The search margin brings in islands that lie close to a new obstacle without touching
        // it. The index gives candidates and the hit test then decides.
        const AppRect box = GrownRect(added, owner->GetSearchMargin());
        std::vector<CopperPourIsland*> reached;
        if (HasArea(added)) {
            for (DrawObj* obj : ObjectsTouching(&index, box)) {
                if (obj->HitTestRect(box)) {
                    reached.push_back(static_cast<CopperPourIsland*>(obj));
                }
            }
        }
        const bool shown = PortIsDrawing() &&
                           static_cast<PcbLayer*>(obstacleLayers->GetLayer(owner->GetLayer()))
                               ->IsEnabled();
        std::vector<CopperPourIsland*> setAside;
        std::vector<CopperPourIsland*> collected;
        for (CopperPourIsland* island : reached) {
            // The first failure ends the loop. Islands poured before it are still exchanged for
            // their replacements, while the failed one and those after it stay as they were.
            if (!RepourIsland(island, collected)) {
                ok = false;
                break;
            }
            setAside.push_back(island);
            if (shown) {
                island->Invalidate(false);
            }
        }
        for (CopperPourIsland* island : setAside) {
            // Removal takes the island out of the image but does not free it, so the delete
            // follows.
            RemoveIsland(island);
            delete island;
        }
        for (CopperPourIsland* island : collected) {
            // An island the image refuses still belongs to this method and is freed here.
            if (!AddIsland(island)) {
                delete island;
                continue;
            }
            if (shown) {
                island->Invalidate(false);
            }
        }
        // Runs once the new islands are in place. Unconnected islands are sorted out only after
        // the thermals are tied, and not at all for net 0.
        owner->ConnectThermals();
        if (owner->GetNetIndex() != 0) {
            RemoveUnconnectedIslands();
        }
    }
    EmptyObstacleLayers();
    changed = false;
    removedArea = AppRect();
    return ok;
}
