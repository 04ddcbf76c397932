// The click pick of the shared selection tool: the topmost object under the press point on the
// current layer, then on layer 0; schematic symbols only when nothing else is hit; repeated
// clicks at one place step through the overlapping objects; the add key toggles single objects
// and the item key steps through the items of one object.
//
// The walk is kept as the number of objects already offered in its stage, and the layer's
// index is asked again at every click: an index iteration held open between clicks would keep
// the index from changing and could outlive the design it belongs to. A walk started in
// another design or view, or on another current layer, starts again.
#define ZASSERT_SOURCE "cmn/SelTool"

#include <cstdlib>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

constexpr int32_t kPickSymbolKind = ObjKind::kSymbol;
constexpr int32_t kSymbolOnly[] = {kPickSymbolKind, 0};

struct SharedPickCycle {
    int32_t stage = 0;
    int32_t walkLayer = 0;
    bool lateKindPass = false;
    int32_t repeatCount = 1;
    DrawObj* itemOwner = nullptr;
    // The walk: hits already offered in the running stage, over the rectangle it began with.
    int32_t offered = 0;
    AppRect walkRect;
    const Design* design = nullptr;
    const void* view = nullptr;
};

SharedPickCycle gCycle;

void EndWalk() {
    gCycle.stage = 0;
    gCycle.offered = 0;
}

// The next hit of the stage's layer: the query is run again and the hits offered before are
// passed over.
DrawObj* NextHit(Layer* layer) {
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    LocIter iter(layer->GetLocator());
    DrawObj* hit = iter.StartHitTest(gCycle.walkRect, gCycle.lateKindPass ? kSymbolOnly : nullptr);
    for (int32_t skipped = 0; hit != nullptr && skipped < gCycle.offered; ++skipped) {
        hit = iter.Next();
    }
    if (hit != nullptr) {
        ++gCycle.offered;
    }
    return hit;
}

}  // namespace

void ResetSharedPickCycle() {
    gCycle = SharedPickCycle();
}

void SelectTool::Pick(const AppPoint&, bool addKey, bool itemKey, bool reset) {
    if (reset) {
        ResetSharedPickCycle();
        return;
    }
    Design* design = CurrentDesignOf();
    DesignUpdateGuard guard(design);
    DrawObj* toggledOff = nullptr;
    const bool deselected = DeselectAll(addKey, false, &toggledOff);
    const int32_t tolerance = PickToleranceWorld();
    if (gCycle.design != design || gCycle.view != CurrentView) {
        ResetSharedPickCycle();
        gCycle.design = design;
        gCycle.view = CurrentView;
    }
    if (selection_.GetPairCount() > 0 && addKey) {
        DeselectAll(false, true, nullptr);
        toggledOff = nullptr;
        gCycle.design = design;
        gCycle.view = CurrentView;
    } else if (std::abs(dragOrigin_.x - pickPoint_.x) <= tolerance &&
               std::abs(dragOrigin_.y - pickPoint_.y) <= tolerance && deselected) {
        if (itemKey) {
            ++gCycle.repeatCount;
        } else {
            gCycle.repeatCount = 1;
            gCycle.itemOwner = nullptr;
        }
    } else {
        ResetSharedPickCycle();
        gCycle.design = design;
        gCycle.view = CurrentView;
    }
    LayerMgr* layers = design != nullptr ? design->layerMgr : nullptr;
    const int32_t currentNumber = layers != nullptr ? layers->GetCurrentLayerNumber() : 0;
    if (gCycle.walkLayer != currentNumber) {
        gCycle.lateKindPass = false;
        EndWalk();
    }
    gCycle.walkLayer = currentNumber;
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    Layer* current = layers != nullptr ? layers->GetCurrentLayer() : nullptr;
    Layer* multi = layers != nullptr ? layers->GetLayer(0) : nullptr;
    // Two passes over two layers of a bounded index: the walk always ends.
    for (;;) {
        AppRect pickRect;
        GetPickRect(pickPoint_, pickRect);
        DrawObj* candidate = nullptr;
        if (itemKey && gCycle.itemOwner != nullptr) {
            candidate = gCycle.itemOwner;
        } else {
            gCycle.repeatCount = 1;
            switch (gCycle.stage) {
                case 0:
                    if (current == nullptr || current->GetLocator() == nullptr) {
                        ZASSERT_FAILED();
                        break;
                    }
                    gCycle.walkRect = pickRect;
                    gCycle.offered = 0;
                    candidate = NextHit(current);
                    gCycle.stage = 1;
                    break;
                case 1:
                    candidate = NextHit(current);
                    if (candidate == nullptr) {
                        gCycle.offered = 0;
                        if (multi != nullptr && multi->IsDisplayed() && multi != current) {
                            candidate = NextHit(multi);
                        }
                        gCycle.stage = 2;
                    }
                    break;
                case 2:
                    candidate = multi != nullptr && multi != current ? NextHit(multi) : nullptr;
                    break;
                default:
                    ZASSERT_FAILED();
                    break;
            }
            if (current == nullptr || gCycle.stage < 0 || gCycle.stage > 2) {
                EndWalk();
                break;
            }
        }
        if (candidate != nullptr && !candidate->IsSelected()) {
            if (itemKey) {
                DrawObj* item =
                    candidate->FindPartAt(pickPoint_, currentNumber, gCycle.repeatCount);
                if (item != nullptr) {
                    item->SetSelected(true);
                    DrawWithCursorHidden(item);
                    selection_.Add(item, candidate);
                    gCycle.itemOwner = candidate;
                    PostSelectionChanged(item);
                    break;
                }
                gCycle.itemOwner = nullptr;
                continue;
            }
            const bool takenKind = gCycle.lateKindPass || candidate->GetKind() != kPickSymbolKind;
            if (candidate->IsVisible() != 0 && candidate->HitTestRect(pickRect) &&
                candidate != toggledOff && takenKind) {
                candidate->SetSelected(true);
                DrawWithCursorHidden(candidate);
                selection_.Add(candidate, nullptr);
                PostSelectionChanged(candidate);
                break;
            }
            continue;
        }
        if (gCycle.stage == 2 && (candidate == nullptr || candidate->IsSelected())) {
            EndWalk();
            if (!gCycle.lateKindPass) {
                gCycle.lateKindPass = true;
                continue;
            }
            gCycle.lateKindPass = false;
            break;
        }
        if (candidate != nullptr) {
            // Already selected: the pick ends without selecting.
            break;
        }
    }
    UpdateSelectionFrame();
    RecordPick(addKey);
    if (drawing) {
        port->EndDraw();
    }
}
