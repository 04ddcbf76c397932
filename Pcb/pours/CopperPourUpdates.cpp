// The pour's side of a batch of board edits: which added and removed objects reach the fill,
// and, at the batch's end, a full repour or a refill of the islands they reach.
#define ZASSERT_SOURCE "Pcb/CuPlow"
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/pours/CopperPlow.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "gen/Assert.h"

namespace {

// Closed rectangles: a shared edge counts.
bool Overlap(const AppRect& a, const AppRect& b) {
    // If a.right and b.left are both 100, the first test is 100 <= 100 and the two still overlap.
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// Whether the object reaches the pour on its layer: only these go to the fill image.
bool Reaches(const CopperPour& pour, const DrawObj* object) {
    if (object == nullptr || object == &pour) {
        return false;
    }
    if (object->GetLayer() != pour.GetLayer() && object->GetLayer() != PcbLayerMgr::kMultiLayer) {
        return false;
    }
    const int32_t kind = object->GetKind();
    // Bounds are not enough for pads and vias: one on the multi-layer may have no shape on the
    // pour's layer.
    if (kind == ObjKind::kPad || kind == ObjKind::kVia) {
        return Overlap(object->GetBounds(), pour.GetBounds()) &&
               static_cast<const PadVia*>(object)->HasShapeOnLayer(pour.GetLayer());
    }
    if (kind == ObjKind::kPattern) {
        return pour.PatternTouchesPour(static_cast<const Pattern*>(object));
    }
    return Overlap(object->GetBounds(), pour.GetBounds());
}

}  // namespace

// Opens a batch, and a second call while one is open changes nothing. A pour without a fill
// reports success but stays closed, so the added and removed objects that follow are ignored.
bool CopperPour::BeginIncrementalUpdate() {
    if (incrementalOpen != 0) {
        return true;
    }
    CancelIncrementalUpdate();
    if (image == nullptr) {
        return true;
    }
    incrementalOpen = 1;
    return image->EnsurePourLayer();
}

// Tests the pads and items one by one, so a pattern whose parts all lie clear of the pour does not
// count even if its overall box overlaps. Null entries are reported and skipped.
bool CopperPour::PatternTouchesPour(const Pattern* pattern) const {
    if (pattern == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const auto padReaches = [&](const PadVia* pad) {
        return Overlap(pad->GetBounds(), bounds) && pad->HasShapeOnLayer(layer);
    };
    for (const PadVia* pad : pattern->Pads()) {
        if (pad == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (padReaches(pad)) {
            return true;
        }
    }
    for (const DrawObj* item : pattern->Items()) {
        if (item == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // A via is judged by its shape on the pour's layer, other items by their own layer number.
        if (item->GetKind() == ObjKind::kVia) {
            if (padReaches(static_cast<const PadVia*>(item))) {
                return true;
            }
        } else if (item->GetLayer() == layer && Overlap(item->GetBounds(), bounds)) {
            return true;
        }
    }
    return false;
}

// An ignored object returns true; false means that the image could not record it.
bool CopperPour::OnObjectAdded(DrawObj* object) {
    if (image == nullptr || incrementalOpen == 0 || !Reaches(*this, object)) {
        return true;
    }
    return image->AddChangedObstacle(object);
}

bool CopperPour::OnObjectRemoved(DrawObj* object) {
    if (image == nullptr || incrementalOpen == 0 || !Reaches(*this, object)) {
        return true;
    }
    return image->AddRemovedObstacle(object);
}

// A pending full repour outranks tracked changes, as it does in EndIncrementalUpdate.
int32_t CopperPour::GetUpdateState() const {
    if (fillState == kRepourPending) {
        return kRepourPending;
    }
    return image != nullptr && image->HasChanges() ? kChangesPending : 0;
}

// Closes the batch in one of two ways. With a full repour pending, the tracked changes are dropped
// first, since the whole fill is made anew. Otherwise only the islands the changes reach are
// refilled.
bool CopperPour::EndIncrementalUpdate() {
    if (fillState == kRepourPending) {
        CancelIncrementalUpdate();
        Repour(false, false);
        fillState = 0;
        return true;
    }
    bool ok = true;
    if (image != nullptr && incrementalOpen != 0) {
        ok = image->Refill();
        incrementalOpen = 0;
        // An image without islands is not kept, the same rule that Read follows.
        if (image->GetIslandCount() == 0) {
            ClearFill();
        }
        UpdateBounds();
    }
    fillState = 0;
    return ok;
}

// Drops what was tracked and leaves the fill alone. Without an open batch it has no effect.
void CopperPour::CancelIncrementalUpdate() {
    if (image != nullptr && incrementalOpen != 0) {
        image->ClearChanges();
    }
    incrementalOpen = 0;
}

// Each call builds a new plow from this pour; RepourIsland takes one per island.
std::unique_ptr<CopperPlow> CopperPour::CreatePlow() const {
    return std::make_unique<CopperPlow>(*this);
}

void CopperPour::ResetForNonSignalLayer() {
    // Only the bits: a backoff read from the file stays what it was.
    backoffFromRules = 0;
}
