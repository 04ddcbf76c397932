// The board's rules for moving and placing the selection: which layers take pasted objects,
// the change records of component pins, the marker caught on pads and reference points of
// selected components, the copper pours left alone while a component's items move, and the
// board's connections turned with the moving objects.
#define ZASSERT_SOURCE "Pcb/PcbSelTl"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/placement/VisualPlacementAreaManager.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/VPointObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"

namespace {

// Carries the selection through pick-up, snapping, drop, paste and delete by the board's rules.
// BeginDrag clones selection_ into moving_ and the drop works on those copies; a failure half way
// discards them. Pasted objects go through PlaceFloatingObject instead, which settles the layer,
// moves the object and puts it into the board before recording component pins. BeginDrag reads
// state, buttonDown_ and pickPoint_, so callers set these first. Drops, deletions and cancelling
// run the shared SelectTool and add a pour pause or a placement area refresh.
constexpr uint32_t kLayerRefusedMessage = 19088;
constexpr uint32_t kPlaneLayerMessage = 5717;
constexpr uint32_t kTestPointLayerMessage = 21537;
constexpr int32_t kSnapKinds[] = {ObjKind::kPattern, ObjKind::kPad, ObjKind::kVia,
                                  ObjKind::kRefPoint, 0};

// The board's automatic pour update is off for the scope when asked, and as it was after.
class PourUpdatePause {
public:
    // A null design_ means nothing was paused, and the destructor then restores nothing.
    explicit PourUpdatePause(bool pause) : design_(pause ? CurrentPcbDesign() : nullptr) {
        if (design_ != nullptr) {
            // The old value is kept rather than assumed true, so a pause inside another pause
            // leaves the update off until the outer one ends.
            was_ = design_->autoPourUpdate;
            design_->autoPourUpdate = false;
        }
    }
    ~PourUpdatePause() {
        if (design_ != nullptr) {
            design_->autoPourUpdate = was_;
        }
    }
    // A copy's destructor would switch the update back on while the first pause still needs it
    // off.
    PourUpdatePause(const PourUpdatePause&) = delete;
    PourUpdatePause& operator=(const PourUpdatePause&) = delete;

private:
    PcbDesign* design_;
    bool was_ = false;
};

// Null is accepted, so the result of OwnerOf can be passed in unchecked for an object that has no
// owner.
bool IsPattern(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kPattern;
}

// Widened before subtracting and multiplying: a difference of 100,000 already squares to
// 10,000,000,000, more than 32 bits hold.
int64_t DistanceSquared(const AppPoint& a, const AppPoint& b) {
    const int64_t dx = int64_t{a.x} - b.x;
    const int64_t dy = int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

// All four edges count as inside, and bottom is the smaller y because y grows upwards.
bool Contains(const AppRect& box, const AppPoint& p) {
    return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
}

}  // namespace

void PcbSelectTool::RefuseLayer() {
    // One paste can meet the same refusal for many objects, so the message appears once while the
    // flag stays set. The caller decides whether the object is refused as well.
    if (!layerRefusalShown_) {
        layerRefusalShown_ = true;
        ErrorBox(kButtonsOk, kLayerRefusedMessage);
    }
}

// Returns false when the object did not get into the board. Layer checks come before PutIntoBoard,
// so a refused object leaves the board unchanged.
bool PcbSelectTool::PlaceFloatingObject(DrawObj* object, const AppPoint& point,
                                        const AppPoint& offset, const AppRect& frameRect) {
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const auto current = static_cast<int16_t>(layers->GetCurrentLayerNumber());
    const PcbLayer* currentLayer = layers->GetPcbLayer(current);
    const bool nonSignal = currentLayer != nullptr && currentLayer->IsNonSignal();
    const int32_t kindCode = object->GetKind();
    if (kindCode == ObjKind::kDrawMetaFile || kindCode == ObjKind::kDiagram ||
        kindCode == ObjKind::kDetail) {
        // SetLayer may not take the layer, so the result is read back and compared. On a
        // non-signal layer a mismatch is let through.
        object->SetLayer(current);
        if (object->GetLayer() != current && !nonSignal) {
            RefuseLayer();
            return false;
        }
    }
    MoveFloatingObject(object, point, offset, frameRect);
    // Objects on layer 0 keep it even when pasting to the current layer.
    if (pasteToCurrentLayer_ != 0 && object->GetLayer() != 0) {
        // A dimension changes layer only when the current one is non-signal. With layer 1 a signal
        // layer and the dimension on 20, it keeps 20, the mismatch below shows the message, and
        // placing goes on.
        if (kindCode != ObjKind::kPcbDimension || nonSignal) {
            object->SetLayer(current);
        }
        if (object->GetLayer() != current) {
            ZASSERT(current != 0);
            if (!nonSignal) {
                RefuseLayer();
            }
        }
        // An unknown current layer counts as not being a plane layer, so the plane is refused then
        // too.
        if (kindCode == ObjKind::kPlane && (currentLayer == nullptr || !currentLayer->IsPlane())) {
            ErrorBox(kButtonsOk, kPlaneLayerMessage);
            return false;
        }
        if (kindCode == ObjKind::kTestPoint && !nonSignal) {
            ErrorBox(kButtonsOk, kTestPointLayerMessage);
            return false;
        }
    }
    if (!PutIntoBoard(object)) {
        return false;
    }
    // Pins are recorded after the component is in the board; a failed placement leaves no change
    // records behind.
    if (IsPattern(object) && design->ecoMgr != nullptr) {
        PcbNetMgr* nets = design->GetPcbNetMgr();
        const std::string component = object->GetNameString();
        for (PadVia* pad : static_cast<Pattern*>(object)->Pads()) {
            PcbNet* net = pad->GetNetIndex() > 0 && nets != nullptr
                              ? nets->GetPcbNet(pad->GetNetIndex())
                              : nullptr;
            // A pad with net index 0 or less, or whose net is not found, has no connection to
            // record.
            if (net == nullptr) {
                continue;
            }
            char pin[32] = {};
            pad->GetPinDes(pin, sizeof pin);
            design->ecoMgr->RecordNetNodeAdd(net->GetNameString().c_str(), component.c_str(), pin,
                                             true);
        }
    }
    return true;
}

bool PcbSelectTool::DropFloatingSelection(const AppPoint& point, bool rebuildRefPoint) {
    const bool result = SelectTool::DropFloatingSelection(point, rebuildRefPoint);
    // Checked after the shared drop, when selection_ holds what the drop left there. The refresh
    // does not affect the returned result.
    if (selection_.GetCount() == 1 && IsPattern(selection_.First())) {
        RefreshPlacementAreas();
    }
    return result;
}

// The point is both the cursor passed in and the snapped position handed back; when nothing is
// caught it stays unchanged and the result is false.
bool PcbSelectTool::SnapRefPoint(AppPoint& point) {
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    Layer* multi = layers != nullptr ? layers->GetLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return false;
    }
    // Distances are measured from this copy, because offer overwrites point with each better
    // candidate.
    const AppPoint cursor = point;
    int64_t best = INT64_MAX;
    bool snapped = false;
    const auto offer = [&](const AppPoint& candidate) {
        const int64_t distance = DistanceSquared(candidate, cursor);
        // The strict comparison lets the first of equally near candidates win: squared distances
        // 25, 9, 9 end on the second one.
        if (distance < best) {
            best = distance;
            point = candidate;
            snapped = true;
        }
    };
    LocIter iter(multi->GetLocator());
    // A box with equal corners turns the search into a test of what touches the cursor itself.
    const AppRect at(AppRect::kCorners, cursor.x, cursor.y, cursor.x, cursor.y);
    for (DrawObj* found = iter.StartTouching(at, kSnapKinds); found != nullptr;
         found = iter.Next()) {
        if (!found->IsSelected()) {
            continue;
        }
        AppPoint anchor;
        if (IsPattern(found)) {
            const auto* pattern = static_cast<const Pattern*>(found);
            // A component's own reference point is not offered. Its pads, vias and reference
            // points are, and each must have the cursor within its bounds, since touching the
            // component says nothing about which part was hit.
            for (PadVia* pad : pattern->Pads()) {
                if (Contains(pad->GetBounds(), cursor) && pad->GetReferencePoint(anchor)) {
                    offer(anchor);
                }
            }
            for (DrawObj* item : pattern->Items()) {
                const int32_t kindCode = item->GetKind();
                if ((kindCode == ObjKind::kVia || kindCode == ObjKind::kRefPoint) &&
                    Contains(item->GetBounds(), cursor) && item->GetReferencePoint(anchor)) {
                    offer(anchor);
                }
            }
        } else if (found->GetReferencePoint(anchor)) {
            offer(anchor);
        }
    }
    return snapped;
}

AppPoint PcbSelectTool::GetPlacementPoint(DrawObj* component) const {
    // Anything but a component is asserted; the lower left corner of its bounds, or a default
    // point for null, still gives the caller a value.
    if (!IsPattern(component)) {
        ZASSERT_FAILED();
        return component != nullptr ? AppPoint(component->GetBounds().left,
                                               component->GetBounds().bottom)
                                    : AppPoint();
    }
    return static_cast<Pattern*>(component)->GetOrigin();
}

bool PcbSelectTool::BeginDragAt(const AppPoint& point) {
    // The previous pick point is saved before the next line overwrites it.
    dragOrigin_ = pickPoint_;
    pickPoint_ = point;
    buttonDown_ = 1;
    const AppPoint cursor = GetCursorWorldPos();
    state = kDragging;
    if (!BeginDrag(point, true)) {
        return false;
    }
    WarpCursorTo(cursor);
    return true;
}

bool PcbSelectTool::BeginDrag(const AppPoint& point, bool plain) {
    // With the button down and the state other than kLocatePlacing, this succeeds without making
    // copies. BeginDragAt's own call takes this way, as it sets both just before.
    if (state != kLocatePlacing && buttonDown_ != 0) {
        return true;
    }
    ZASSERT(moving_.IsEmpty());
    DeleteMovingObjects();
    // The copies move by the drop's offset from the pick point: a located component's origin
    // goes to the drop, a command's turn in place.
    dragOrigin_ = pickPoint_;
    for (DrawObj* object : selection_) {
        DrawObj* copy = object->Clone();
        if (copy == nullptr) {
            DeleteMovingObjects();
            return false;
        }
        copy->SetSelected(true);
        // A part of a component travels inside a new owner, which ReplacePart returns with the
        // copy in the part's place; an object without an owner travels alone.
        DrawObj* owner = selection_.OwnerOf(object);
        DrawObj* newOwner = owner != nullptr ? owner->ReplacePart(object, copy) : nullptr;
        if ((owner != nullptr && newOwner == nullptr) || !moving_.Add(copy, newOwner)) {
            // Once there is a new owner it holds the copy, so only the owner is deleted; deleting
            // both would free the copy twice.
            delete (newOwner != nullptr ? newOwner : copy);
            DeleteMovingObjects();
            return false;
        }
        copy->BeginMove(point, AppPoint(), nullptr);
    }
    movingCount_ = moving_.GetCount();
    return true;
}

bool PcbSelectTool::DropDraggedSelection(const AppPoint& point, bool inDesign,
                                         bool rebuildRefPoint) {
    if (moving_.IsEmpty()) {
        ZASSERT_FAILED();
        return false;
    }
    // The owner is looked up before the drop changes moving_, and the pause lasts until the shared
    // drop has returned.
    PourUpdatePause pours(IsPattern(moving_.OwnerOf(moving_.First())));
    return SelectTool::DropDraggedSelection(point, inDesign, rebuildRefPoint);
}

bool PcbSelectTool::DeleteSelection() {
    if (selection_.IsEmpty()) {
        return true;
    }
    // The first selected object stands for the whole selection here: automatic pouring pauses when
    // that object belongs to a component.
    PourUpdatePause pours(IsPattern(selection_.OwnerOf(selection_.First())));
    return SelectTool::DeleteSelection();
}

void PcbSelectTool::Cancel() {
    SelectTool::Cancel();
    RefreshPlacementAreas();
}

void PcbSelectTool::RefreshPlacementAreas() {
    if (PcbDesign* design = CurrentPcbDesign()) {
        design->GetPlacementAreaManager()->Refresh();
    }
}

void PcbSelectTool::PrepareTurn(DrawObj* object, int32_t angle, bool flip) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets != nullptr && IsPattern(object)) {
        nets->PrepareComponentTurn(static_cast<Pattern*>(object), angle, flip);
    }
}

// Type 0 turns by angle, 1 makes a quarter turn and 2 flips, the last two ignoring angle; each
// works about point. RotateOrFlip uses the same codes.
void PcbSelectTool::TurnMovingConnections(int32_t type, int32_t angle, const AppPoint& point) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr) {
        return;
    }
    switch (type) {
        case 0:
            nets->RotateRubberBand(angle, point);
            break;
        case 1:
            nets->Rotate90RubberBand(point);
            break;
        case 2:
            nets->FlipRubberBand(point);
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
}
