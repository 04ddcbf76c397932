// The selection tool: construction and destruction, the selection frame, the reference point,
// the status text of the selection and the small helpers of the other parts.
#define ZASSERT_SOURCE "cmn/SelTool"

#include "cmn/select/SelTool.h"

#include <algorithm>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/dialogs/APopupMenu.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelectFormat.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"
#include "platform/framework/Input.h"
#include "platform/framework/Window.h"
#include "platform/resources/ResourceModule.h"

namespace {

constexpr uint32_t kMixedKindsText = 2001;
constexpr uint32_t kSeveralObjectsFormat = 2002;
constexpr uint32_t kObjectsFormat = 2033;
constexpr uint32_t kNetFormat = 2035;
// The buffer the net manager describes a single selected object into.
constexpr int32_t kDescriptionSize = 201;
constexpr int32_t kNoTableSubtype = 6;

// Kinds that the selection cannot rotate or flip.
bool BlocksTransform(const DrawObj* object) {
    const int32_t kind = object->GetKind();
    if (kind == ObjKind::kDrawMetaFile || kind == ObjKind::kDiagram || kind == ObjKind::kDetail) {
        return true;
    }
    if (kind == ObjKind::kDimension || kind == ObjKind::kPcbDimension) {
        // A dimension attached to objects follows them.
        return object->GetDimensionLinkCount() > 0;
    }
    return false;
}

}  // namespace

SelectTool::SelectTool() {
    kind = kSelectKind;
    // The idle prompt, shown when a view brings the tool forward.
    if (const plat::ResourceModule* module = plat::CurrentResourceModule()) {
        if (const std::string* text = module->FindString(kPromptIdle)) {
            prompt = *text;
        }
    }
    referenceMarker_.SetShown(false);
    secondMarker_.SetShown(false);
    pastedNets_.InitWithBuckets(kPastedNetBuckets, true);
}

SelectTool::~SelectTool() {
    // An open text properties dialog closes with its tool.
    if (dialog != nullptr) {
        dialog->Close(false);
        dialog = nullptr;
    }
    popupMenu_.reset();
    // The edit handles of a single selected object belong to the current design.
    Design* design = CurrentDesign;
    if (selection_.GetCount() == 1 && design != nullptr && design->selectTool == this &&
        design->editHandles != nullptr) {
        selection_.First()->CanEditHandles(false);
    }
    // Floating objects of a paste never placed, and moving copies never dropped, are the tool's.
    if (state == kPasteWaiting || state == kPastePlacing || state == kRepeatPlacing) {
        DrawObj* object = nullptr;
        DrawObj* owner = nullptr;
        moving_.Clear();
        while (selection_.PopFirst(object, owner)) {
            delete object;
        }
    }
    DeleteMovingObjects();
    selection_.Clear();
    if (frame_ != nullptr) {
        if (CurrentPort == nullptr) {
            frame_->MarkNotDrawn();
        }
        frame_.reset();
    }
    RestoreBandCursor();
    referencePoint_.reset();
    // The derived tool has reset its own pick cycle; the base's is reset here.
    ResetSharedPickCycle();
}

Design* SelectTool::CurrentDesignOf() {
    return CurrentDesign;
}

int32_t SelectTool::TableSubtype(const DrawObj* object) {
    const auto* table = dynamic_cast<const DrawTable*>(object);
    return table != nullptr ? table->tableType : kNoTableSubtype;
}

bool SelectTool::IsAddKeyDown() {
    const ConfigMgr* config = GetConfigMgr();
    const bool swapped = config != nullptr && config->GetFlag(ConfigMgr::kSwapCtrlShift) != 0;
    return plat::IsAsyncKeyDown(swapped ? plat::kKeyShift : plat::kKeyControl);
}

bool SelectTool::IsItemKeyDown() {
    const ConfigMgr* config = GetConfigMgr();
    const bool swapped = config != nullptr && config->GetFlag(ConfigMgr::kSwapCtrlShift) != 0;
    return plat::IsAsyncKeyDown(swapped ? plat::kKeyControl : plat::kKeyShift);
}

int32_t SelectTool::PickToleranceWorld() {
    const ConfigMgr* config = GetConfigMgr();
    int32_t tolerance = config != nullptr ? config->GetInteger(1) : 3;
    if (CurrentPort != nullptr) {
        CurrentPort->LengthToWorldX(tolerance);
    }
    return tolerance;
}

void SelectTool::RestoreBandCursor() {
    if (CurrentDesign != nullptr && GetCursorShape() == kBandCursorShape) {
        SetCursorShape(savedCursorShape_, CurrentView);
    }
}

DrawObj* SelectTool::StartBlockQuery(LocIter& iter, const AppRect& band, int32_t mode) {
    switch (mode) {
        case 0:
            return iter.StartInside(band);
        case 1:
            return iter.StartOutside(band);
        case 2:
            return iter.StartHitTest(band);
        default:
            ZASSERT_FAILED();
            return nullptr;
    }
}

void SelectTool::HideFrameForChange(APort* port) {
    if (frame_ != nullptr) {
        RestoreBandCursor();
        if (port != nullptr) {
            frame_->Hide();
        }
    }
    referencePoint_.reset();
}

void SelectTool::DropFrame() {
    if (frame_ == nullptr) {
        return;
    }
    RestoreBandCursor();
    if (CurrentPort != nullptr) {
        frame_->Hide();
    } else {
        frame_->MarkNotDrawn();
    }
    frame_.reset();
}

void SelectTool::DrawWithCursorHidden(DrawObj* object) {
    const bool wasDrawn = SetAppCursorShown(false);
    DrawObjectNow(object);
    SetAppCursorShown(wasDrawn);
}

void SelectTool::InvalidateRect(const GenRect& rect) const {
    APort* port = CurrentPort;
    AView* view = CurrentView;
    if (port == nullptr || view == nullptr) {
        return;
    }
    plat::DevRect device;
    if (!port->RectToDevice(rect, device)) {
        ZASSERT_FAILED();
        return;
    }
    const plat::Rect r{device.left, device.top, device.right, device.bottom};
    view->InvalidateArea(&r, false);
}

void SelectTool::InvalidateObject(DrawObj* object) const {
    InvalidateRect(object->GetBounds());
}

void SelectTool::RecomputeMixedKinds() {
    mixedKinds_ = 0;
    const DrawObj* first = selection_.First();
    if (first == nullptr) {
        return;
    }
    const int32_t firstKind = first->GetKind();
    int32_t subtype = firstKind == ObjKind::kDrawTable ? TableSubtype(first) : kNoTableSubtype;
    bool isFirst = true;
    for (const DrawObj* object : selection_) {
        if (isFirst) {
            isFirst = false;
            continue;
        }
        if (object->GetKind() != firstKind) {
            mixedKinds_ = 1;
            return;
        }
        if (firstKind == ObjKind::kDrawTable) {
            if (subtype == kNoTableSubtype) {
                subtype = TableSubtype(object);
            } else if (TableSubtype(object) != subtype) {
                mixedKinds_ = 1;
                return;
            }
        }
    }
}

void SelectTool::SelectionExtent::Take(const DrawObj* object) {
    if (BlocksTransform(object)) {
        transformable = false;
    }
    if (first == nullptr) {
        first = object;
        box = object->GetBounds();
    } else if (object != first) {
        box.Union(object->GetBounds());
    }
}

bool SelectTool::UpdateSelectionFrame() {
    if (selection_.IsEmpty()) {
        return UpdateSelectionFrame(SelectionExtent());
    }
    SelectionExtent extent;
    for (const DrawObj* object : selection_) {
        extent.Take(object);
    }
    return UpdateSelectionFrame(extent);
}

bool SelectTool::UpdateSelectionFrame(const SelectionExtent& extent) {
    if (selection_.IsEmpty()) {
        frame_.reset();
        if (referenceMarker_.IsShown()) {
            referenceMarker_.Erase();
            referenceMarker_.SetShown(false);
            return true;
        }
        return false;
    }
    mixedKinds_ = 0;
    transformable_ = extent.transformable ? 1 : 0;
    DrawObj* first = selection_.First();
    GenRect box = extent.box;
    if (selection_.GetCount() == 1) {
        first->HideHandles();
        first->CanEditHandles(false);
        first->CanEditHandles(true);
        const bool wasDrawn = SetAppCursorShown(false);
        first->ShowHandles();
        SetAppCursorShown(wasDrawn);
    }
    RecomputeMixedKinds();
    if (referenceMarker_.IsShown()) {
        box.Union(referenceMarker_.GetBounds());
    }
    RestoreBandCursor();
    frame_.reset();
    frame_ = std::make_unique<DragRect>(box.left, box.bottom, kFrameColour, kFramePenStyle);
    frame_->MoveCorner(box.right, box.top);
    referencePoint_ = ComputeReferencePoint();
    if (referencePoint_ == nullptr) {
        return false;
    }
    if (state == kLocateWaiting) {
        ShowLocateStatus();
    } else {
        ShowSelectionStatus();
    }
    return true;
}

void SelectTool::ShowSelectionStatus() {
    Design* design = CurrentDesignOf();
    if (design == nullptr || design->selectTool != this) {
        return;
    }
    SetStatusText("");
    const int32_t count = selection_.GetCount();
    if (count == 0) {
        return;
    }
    const std::string prefix = mixedKinds_ != 0 ? LoadSelectText(kMixedKindsText) : "";
    if (count > 1) {
        SetStatusText(FormatSelectText(kSeveralObjectsFormat, {count, prefix}));
        return;
    }
    DrawObj* object = selection_.First();
    char description[kDescriptionSize] = {};
    if (design->netMgr != nullptr &&
        design->netMgr->DescribeObject(object, description, kDescriptionSize)) {
        SetStatusText(description);
        return;
    }
    if (object->GetNetIndex() != 0 && design->netMgr != nullptr) {
        if (Net* net = design->netMgr->GetNet(object->GetNetIndex())) {
            const std::string name = net->GetNameString().substr(0, 200);
            SetStatusText(FormatSelectText(kNetFormat, {name}));
            return;
        }
    }
    SetStatusText(FormatSelectText(kObjectsFormat, {1, prefix}));
}

bool SelectTool::GetSelectionBounds(GenRect& bounds) const {
    if (selection_.IsEmpty()) {
        return false;
    }
    GenRect box = selection_.First()->GetBounds();
    for (const DrawObj* object : selection_) {
        box.Union(object->GetBounds());
    }
    if (referenceMarker_.IsShown()) {
        box.Union(referenceMarker_.GetBounds());
    }
    bounds = box;
    return true;
}

void SelectTool::GetPickRect(const AppPoint& point, AppRect& rect) const {
    int32_t size = 2;
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT(port != nullptr);
    }
    if (port != nullptr) {
        port->LengthToWorldX(size);
    }
    size = std::max(size, 1);
    const int32_t half = size >> 1;
    rect.left = point.x - half;
    rect.bottom = point.y - half;
    rect.right = point.x + half;
    rect.top = point.y + half;
}

std::unique_ptr<AppPoint> SelectTool::ComputeReferencePoint() {
    if (referenceMarker_.IsShown()) {
        return std::make_unique<AppPoint>(referenceMarker_.GetPoint());
    }
    if (selection_.IsEmpty()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto point = std::make_unique<AppPoint>();
    if (selection_.GetCount() != 1 || !selection_.First()->GetReferencePoint(*point)) {
        if (frame_ == nullptr) {
            ZASSERT_FAILED();
            return nullptr;
        }
        const AppRect& box = frame_->GetBounds();
        // Arithmetic halving: a frame from -3 to 0 has its centre at -2.
        point->x = static_cast<int32_t>((static_cast<int64_t>(box.left) + box.right) >> 1);
        point->y = static_cast<int32_t>((static_cast<int64_t>(box.bottom) + box.top) >> 1);
    }
    Design* design = CurrentDesignOf();
    if (design != nullptr && design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(*point, GridMngr::kActiveGrid);
    }
    return point;
}

void SelectTool::SetAsideFixedObjects() {
    for (DrawObj* object : selection_.ToVector()) {
        if (object->GetFixed() != DrawObj::kNotFixed) {
            setAside_.Add(object, selection_.OwnerOf(object));
        }
    }
    for (DrawObj* object : setAside_) {
        selection_.Remove(object);
        object->SetSelected(false);
    }
    RecomputeMixedKinds();
}

void SelectTool::RestoreSetAsideObjects() {
    const int32_t before = selection_.GetCount();
    DrawObj* object = nullptr;
    DrawObj* owner = nullptr;
    while (setAside_.PopFirst(object, owner)) {
        object->SetSelected(true);
        selection_.Add(object, owner);
    }
    if (before == 1 && selection_.GetCount() > 1) {
        DrawObj* first = selection_.First();
        first->HideHandles();
        first->CanEditHandles(false);
    }
    RecomputeMixedKinds();
}

void SelectTool::RemoveFirstObjectHandles() {
    DrawObj* first = selection_.First();
    if (first == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool wasDrawn = SetAppCursorShown(false);
    first->HideHandles();
    SetAppCursorShown(wasDrawn);
    first->CanEditHandles(false);
}

bool SelectTool::HasOwner(DrawObj* object) const {
    ZASSERT(object != nullptr);
    return object != nullptr && selection_.HasOwner(object);
}

void SelectTool::SortPoursByArea(std::vector<DrawObj*>& pours) {
    std::vector<std::pair<double, DrawObj*>> ordered;
    ordered.reserve(pours.size());
    for (DrawObj* pour : pours) {
        if (pour == nullptr || pour->GetKind() != ObjKind::kCopperPour) {
            ZASSERT_FAILED();
        }
        const auto* polygon = dynamic_cast<const VPolyObj*>(pour);
        ordered.emplace_back(polygon != nullptr ? polygon->Area() : 0.0, pour);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < ordered.size(); ++i) {
        pours[i] = ordered[i].second;
    }
}

bool SelectTool::BeginBoardBatch() {
    Design* design = CurrentDesignOf();
    return design != nullptr && design->netMgr != nullptr && design->netMgr->BeginBatch();
}

void SelectTool::EndWait() {
    EndWaitCursor();
    if (capturing_ != 0 && CurrentView != nullptr) {
        plat::SetCapture(CurrentView);
    }
}

void SelectTool::EndBoardBatch(bool undo) {
    Design* design = CurrentDesignOf();
    if (design != nullptr && design->netMgr != nullptr) {
        design->netMgr->EndBatch(undo);
    }
}

bool SelectTool::RemoveFromBoard(DrawObj* object) {
    Design* design = CurrentDesignOf();
    return design != nullptr && design->netMgr != nullptr &&
           GetDesignHooks().RemoveObjectFromDesign(design->netMgr, object);
}

bool SelectTool::PutIntoBoard(DrawObj* object) {
    Design* design = CurrentDesignOf();
    return design != nullptr && design->netMgr != nullptr &&
           GetDesignHooks().AddObjectToDesign(design->netMgr, object);
}
