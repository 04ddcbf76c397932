// The cluster tool: start over the selection, pick-up, the carried move with its turns, the
// drop in one batch of the board, the cancel and the way back to the selection tool.
#define ZASSERT_SOURCE "Pcb/ClusterTool"

#include "Pcb/placement/ClusterTool.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectFormat.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Window.h"

namespace {

// Carries the selected objects as copies while the originals stay on the board, and swaps the two
// at the drop. Start fills cluster_ and waits; the press goes through BeginDragAt to BeginMove,
// which clones the members into moving_; Drag and Rotate then change the copies alone. Drop
// unplaces the members and places the copies in one net manager batch, while CancelMove deletes
// the copies. state steers the input handlers, moving_ and movingMembers_ run in parallel, and
// lastPoint_ holds the point the copies were last carried to. EndSequence closes the run by
// handing the members to the selection tool.
constexpr uint32_t kSelectCommand = 32816;
constexpr uint32_t kComponentFormat = 2034;
constexpr uint32_t kNetFormat = 2035;
constexpr uint32_t kObjectFormat = 2033;
constexpr uint32_t kObjectsFormat = 2002;
constexpr uint32_t kDisplacementFormat = 2049;
// Angles count tenths of a degree, 900 being the quarter turn, so the default step of 450 is 45
// degrees.
constexpr int32_t kQuarterTurn = 900;
constexpr int32_t kDefaultRotationStep = 450;
// Refusal of the net manager that fails the whole drop.
constexpr int32_t kFailingRefusal = 7;
// The frame is white and dotted.
constexpr plat::Colour kFrameColour = 0xFFFFFF;
constexpr int32_t kFramePenStyle = 2;

bool IsFixed(const DrawObj* object) {
    return object->IsFixed();
}

bool FrameOnly() {
    return TheDisplayMgr != nullptr && TheDisplayMgr->IsFrameOnlyDragging();
}

AppPoint Snapped(AppPoint point) {
    Design* design = CurrentDesign;
    if (design != nullptr && design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(point, GridMngr::kActiveGrid);
    }
    return point;
}

AppPoint Difference(const AppPoint& a, const AppPoint& b) {
    return AppPoint(a.x - b.x, a.y - b.y);
}

// The flag lets the first rectangle replace the box; uniting it with a default box would bring
// that box's own corners into the result.
void Unite(AppRect& box, bool& first, const GenRect& rect) {
    if (first) {
        static_cast<GenRect&>(box) = rect;
        first = false;
    } else {
        box.Union(rect);
    }
}

// All four comparisons are strict: in a workspace from 0 to 1000 a right edge of 999 fits and 1000
// does not. Without a design nothing fits, so moves are refused.
bool InsideWorkspace(const GenRect& box) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        return false;
    }
    const AppRect& workspace = design->layerMgr->GetWorkspace();
    return box.left > workspace.left && box.right < workspace.right &&
           box.bottom > workspace.bottom && box.top < workspace.top;
}

void InvalidateInView(const GenRect& rect) {
    APort* port = CurrentPort;
    AView* view = CurrentView;
    plat::DevRect device;
    if (port == nullptr || view == nullptr || !port->RectToDevice(rect, device)) {
        return;
    }
    const plat::Rect grown{device.left - 1, device.top - 1, device.right + 1, device.bottom + 1};
    view->InvalidateArea(&grown, false);
}

void ReleaseMouse() {
    plat::ReleaseCapture();
    if (AView* view = CurrentView) {
        view->ReleaseCursor();
    }
}

SelectTool* CurrentSelection() {
    return SelectToolOf(CurrentDesign);
}

}  // namespace

ClusterTool::ClusterTool() {
    kind = kClusterKind;
    marker_.SetShown(false);
}

// Ends whatever a move still has open. The copies belong to the tool until PlaceObject accepts
// them; the members in cluster_ are not deleted here.
ClusterTool::~ClusterTool() {
    DeleteMovingCopies();
    if (rubberBanding_) {
        if (PcbNetMgr* nets = CurrentPcbNetMgr()) {
            nets->CancelRubberBand();
        }
    }
    if (moveDrawing_ && CurrentPort != nullptr && CurrentPort->IsDrawing()) {
        CurrentPort->EndDraw();
    }
}

// Both lists are cleared together because BeginMove pairs them by index; the second holds members
// the tool does not own.
void ClusterTool::DeleteMovingCopies() {
    for (DrawObj* copy : moving_) {
        delete copy;
    }
    moving_.clear();
    movingMembers_.clear();
}

// --- start ---

bool ClusterTool::AnyFixedSelected() {
    SelectTool* select = CurrentSelection();
    if (select == nullptr) {
        return false;
    }
    for (const DrawObj* object : select->GetSelection()) {
        if (IsFixed(object)) {
            return true;
        }
    }
    return false;
}

// An empty or missing selection counts as all fixed, which makes Start give up without a separate
// test.
bool ClusterTool::AllFixedSelected() {
    SelectTool* select = CurrentSelection();
    if (select == nullptr || select->GetSelection().IsEmpty()) {
        return true;
    }
    for (const DrawObj* object : select->GetSelection()) {
        if (!IsFixed(object)) {
            return false;
        }
    }
    return true;
}

// Runs from the selection to the waiting state. A refusal happens before the selection or the
// current tool is touched.
bool ClusterTool::Start(int32_t mode) {
    SelectTool* select = CurrentSelection();
    if (select == nullptr || TheMainFrame == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A mix of fixed and free objects goes on after OK: the fixed ones join the cluster, but
    // SetAsideFixed keeps them out of the move.
    if (AnyFixedSelected() && WarningBox(kButtonsOkCancel, kFixedWarning) != kAnswerOkYes) {
        return false;
    }
    if (AllFixedSelected()) {
        return false;
    }
    orderMode_ = mode;
    ZASSERT(!select->GetSelection().IsEmpty());
    const std::vector<DrawObj*> selected = select->GetSelection().ToVector();
    // The cluster holds the selection while the tool is current: the selection tool lets go
    // of the members, whose copies take their place at the drop.
    select->DeselectAll(false, true, nullptr);
    // UpdateStatus writes only while this tool is the design's current one, so the tool is set
    // before RebuildFrame calls it.
    TheMainFrame->SetTool(this, static_cast<int32_t>(kCommand));
    state = kWaiting;
    for (DrawObj* object : selected) {
        AddObject(object, false);
    }
    RebuildFrame();
    SelectCursorVariant(true);
    SetPromptId(kPromptWaiting);
    return true;
}

// True also covers objects passed over as hidden or on a disabled layer; false is kept for a null
// object, a set flag or an unknown layer.
bool ClusterTool::AddObject(DrawObj* object, bool flag) {
    if (object == nullptr || flag) {
        ZASSERT_FAILED();
        return false;
    }
    if (!object->IsVisible()) {
        return true;
    }
    Design* design = CurrentDesign;
    Layer* layer = design != nullptr && design->layerMgr != nullptr
                       ? design->layerMgr->GetLayer(object->GetLayer())
                       : nullptr;
    if (layer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A layer's flag is its enabled flag; the Multi layer holds what lies on every layer.
    if (object->GetLayer() != 0 && layer->GetFlag() == 0) {
        return true;
    }
    // Handles belong to a cluster of one. When the second member arrives, the first gives its
    // handles up, with drawing opened only for that step.
    if (cluster_.size() == 1) {
        APort* port = CurrentPort;
        const bool drawing = port != nullptr && port->BeginDraw();
        cluster_.front()->HideHandles();
        cluster_.front()->CanEditHandles(false);
        if (drawing) {
            port->EndDraw();
        }
    }
    cluster_.push_back(object);
    object->SetSelected(true);
    DrawObjectNow(object);
    return true;
}

// --- the frame and the reference point ---

void ClusterTool::ForgetFrame() {
    frame_.reset();
}

void ClusterTool::HideMarker() {
    if (marker_.IsShown()) {
        marker_.Erase();
    }
    marker_.SetShown(false);
}

void ClusterTool::RebuildFrame() {
    if (cluster_.empty()) {
        ForgetFrame();
        HideMarker();
        return;
    }
    // Rotate refuses to work until this is set; EndSequence clears it.
    clusterBuilt_ = true;
    if (cluster_.size() == 1) {
        DrawObj* single = cluster_.front();
        single->HideHandles();
        single->CanEditHandles(false);
        single->CanEditHandles(true);
        single->ShowHandles();
    }
    const AppRect box = MembersBox();
    frame_ = std::make_unique<DragRect>(box.left, box.bottom, kFrameColour, kFramePenStyle);
    frame_->MoveCorner(box.right, box.top);
    referencePoint_ = ComputeReferencePoint();
    if (referencePoint_ != nullptr) {
        UpdateStatus();
    }
}

// A shown marker widens the box, so the frame encloses it even when it lies outside the members.
AppRect ClusterTool::MembersBox() const {
    AppRect box;
    bool first = true;
    for (const DrawObj* member : cluster_) {
        Unite(box, first, member->GetBounds());
    }
    if (marker_.IsShown()) {
        Unite(box, first, marker_.GetBounds());
    }
    return box;
}

// The first that applies wins: the shown marker, the own point of a single member, the middle of
// the frame. The last two are snapped to the grid, the marker's point is taken as it is.
std::unique_ptr<AppPoint> ClusterTool::ComputeReferencePoint() {
    if (marker_.IsShown()) {
        return std::make_unique<AppPoint>(marker_.GetPoint());
    }
    AppPoint point;
    if (cluster_.size() == 1 && cluster_.front()->GetReferencePoint(point)) {
        return std::make_unique<AppPoint>(Snapped(point));
    }
    if (frame_ == nullptr) {
        return nullptr;
    }
    const AppRect& box = frame_->GetBounds();
    // The shift halves the sum: edges 100 and 301 give 200 before snapping.
    return std::make_unique<AppPoint>(
        Snapped(AppPoint((box.left + box.right) >> 1, (box.bottom + box.top) >> 1)));
}

void ClusterTool::FrameMembers() {
    if (cluster_.empty()) {
        ForgetFrame();
        return;
    }
    const AppRect box = MembersBox();
    if (frame_ == nullptr) {
        frame_ = std::make_unique<DragRect>(box.left, box.bottom, kFrameColour, kFramePenStyle);
        frame_->MoveCorner(box.right, box.top);
        return;
    }
    // Hidden before the rectangle changes, so the old outline is taken off at its old place.
    frame_->Hide();
    frame_->SetRect(box);
    frame_->Show();
}

void ClusterTool::UpdateStatus() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->GetCurrentTool() != this) {
        return;
    }
    SetStatusText("");
    if (cluster_.size() == 1) {
        DrawObj* member = cluster_.front();
        if (member->GetKind() == ObjKind::kPattern) {
            const std::string name = member->GetNameString();
            SetStatusText(FormatSelectText(kComponentFormat, {name}));
            return;
        }
        PcbNetMgr* nets = CurrentPcbNetMgr();
        Net* net = member->GetNetIndex() > 0 && nets != nullptr
                       ? nets->GetNet(member->GetNetIndex())
                       : nullptr;
        const std::string none;
        if (net != nullptr) {
            const std::string name = net->GetNameString();
            SetStatusText(FormatSelectText(kNetFormat, {name}));
        } else {
            SetStatusText(FormatSelectText(kObjectFormat, {1, none}));
        }
        return;
    }
    const std::string none;
    SetStatusText(FormatSelectText(kObjectsFormat, {static_cast<int32_t>(cluster_.size()), none}));
}

// --- fixed members ---

void ClusterTool::SetAsideFixed() {
    // Fixed members leave cluster_ for the length of a move, so the cloning and unplacing loops do
    // not meet them. erase returns the next position, hence no step in that branch.
    setAside_.clear();
    for (auto it = cluster_.begin(); it != cluster_.end();) {
        if (IsFixed(*it)) {
            (*it)->SetSelected(false);
            setAside_.push_back(*it);
            it = cluster_.erase(it);
        } else {
            ++it;
        }
    }
}

void ClusterTool::RestoreFixed() {
    // The fixed ones return at the end of cluster_. With one moved member and two fixed ones the
    // size goes from 1 to 3, and the handles of the single member have to go.
    const size_t before = cluster_.size();
    for (DrawObj* object : setAside_) {
        object->SetSelected(true);
        cluster_.push_back(object);
    }
    setAside_.clear();
    if (before == 1 && cluster_.size() > 1) {
        cluster_.front()->HideHandles();
        cluster_.front()->CanEditHandles(false);
    }
}

// --- input ---

bool ClusterTool::OnMouseMove(const AppPoint& point, bool, int32_t inside) {
    if (inside == 0) {
        return false;
    }
    switch (state) {
        case kMoving:
            Drag(point, true);
            return true;
        case kIdle:
        case kWaiting:
            return true;
        default:
            ZASSERT_FAILED();
            return false;
    }
}

bool ClusterTool::OnLButtonDown(const AppPoint& point, bool inside) {
    if (!inside) {
        return false;
    }
    // The press picks the cluster up and the release drops it; a press while idle or already
    // moving is taken without effect.
    switch (state) {
        case kIdle:
        case kMoving:
            return true;
        case kWaiting:
            BeginDragAt(point);
            buttonDown_ = 1;
            if (Design* design = CurrentDesign) {
                design->RecordRelativePoint(point);
            }
            return true;
        default:
            ZASSERT_FAILED();
            return false;
    }
}

bool ClusterTool::OnLButtonUp(const AppPoint& point, bool inside) {
    switch (state) {
        case kIdle:
        case kWaiting:
            EndSequence(point);
            return true;
        case kMoving: {
            // Drag first brings the copies to the raw point, then Drop carries them the remaining
            // distance to the grid.
            Drag(point, true);
            const bool dropped = Drop(Snapped(point), true, true);
            state = kIdle;
            // Has to come last: it deletes the tool, so the answer is held in a local.
            EndSequence(point);
            return dropped;
        }
        default:
            ZASSERT_FAILED();
            return false;
    }
}

bool ClusterTool::OnRButtonUp(const AppPoint& point, bool inside) {
    if (!inside || state == kIdle) {
        return false;
    }
    switch (state) {
        case kMoving:
            // CancelMove leaves the state at kIdle, so the call of OnLButtonUp below only ends the
            // sequence and drops nothing.
            if (!CancelMove(Snapped(point))) {
                return false;
            }
            return OnLButtonUp(point, inside);
        case kWaiting:
            SelectCursorVariant(false);
            SetPromptId(kPromptIdle);
            return OnLButtonUp(point, inside);
        default:
            ZASSERT_FAILED();
            return false;
    }
}

bool ClusterTool::OnKeyDown(KeyInfo key) {
    if (key.Test(KeyInfo::kCtrl) || key.Test(KeyInfo::kAlt)) {
        return false;
    }
    const bool shift = key.Test(KeyInfo::kShift);
    int32_t kindOfTurn = -1;
    // R is a quarter turn, Shift+R the configured step and F a flip; these are the values 1, 0 and
    // 2 that Rotate switches on.
    if (key.key == 'R') {
        kindOfTurn = shift ? 0 : 1;
    } else if (key.key == 'F' && !shift) {
        kindOfTurn = 2;
    }
    if (kindOfTurn < 0) {
        return false;
    }
    // At rest a turn is a complete small move of its own, while during a move only the copies are
    // turned.
    if (state == kIdle && !cluster_.empty()) {
        RotateAtRest(kindOfTurn);
        return true;
    }
    if (state == kMoving) {
        ZASSERT(CurrentPort != nullptr && CurrentPort->IsDrawing());
        Rotate(kindOfTurn);
        return true;
    }
    return false;
}

void ClusterTool::EndSequence(const AppPoint& point) {
    ReleaseMouse();
    clusterBuilt_ = false;
    buttonDown_ = 0;
    Design* design = CurrentDesign;
    if (design == nullptr || TheMainFrame == nullptr || design->selectTool == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    design->SetRelativeOrigin(point);
    const std::vector<DrawObj*> members = cluster_;
    // Making the selection tool current deletes this tool: only locals from here on.
    TheMainFrame->SetTool(design->selectTool, static_cast<int32_t>(kSelectCommand));
    SelectTool* select = SelectToolOf(design);
    if (select == nullptr) {
        return;
    }
    for (DrawObj* member : members) {
        select->AddToSelection(member, false, nullptr);
    }
    select->UpdateSelectionFrame();
}

// --- the carried move ---

bool ClusterTool::BeginDragAt(const AppPoint& point) {
    state = kMoving;
    SelectCursorVariant(false);
    moveStart_ = point;
    // Hidden so that BeginMove sets the marker anew at this move's own point.
    HideMarker();
    if (!BeginMove(point, true)) {
        return false;
    }
    Drag(point, true);
    return true;
}

bool ClusterTool::FrameFits(const AppPoly& frame) const {
    return InsideWorkspace(frame.GetBounds());
}

// The flag is cleared before the port is touched, so a second call or the destructor does not end
// the drawing twice.
void ClusterTool::EndMoveDrawing() {
    if (moveDrawing_) {
        moveDrawing_ = false;
        if (CurrentPort != nullptr && CurrentPort->IsDrawing()) {
            CurrentPort->EndDraw();
        }
    }
}

// Prepares the copies and the display for Drag. Answers false when a needed part is missing or no
// copy could be made.
bool ClusterTool::BeginMove(const AppPoint& point, bool withConnections) {
    APort* port = CurrentPort;
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (port == nullptr || nets == nullptr || cluster_.empty() || frame_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    moveDrawing_ = port->BeginDraw();
    copyCount_ = static_cast<int32_t>(cluster_.size());
    AppRect box;
    static_cast<GenRect&>(box) = frame_->GetBounds();
    HideAppCursor();
    frame_->Hide();
    // Before cloning, so that only free members get copies; the fixed ones return through
    // RestoreFixed in Drop or CancelMove.
    SetAsideFixed();
    ZASSERT(moving_.empty());
    for (DrawObj* member : cluster_) {
        DrawObj* copy = member->Clone();
        if (copy == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Pushed side by side, so that index i names a copy and its member below; a failed clone
        // adds to neither.
        moving_.push_back(copy);
        movingMembers_.push_back(member);
    }
    // Laid out before the copies start their own move, so that each begins from its place in the
    // rows.
    ArrangeClones(OrderClones(), point);
    const bool frameOnly = FrameOnly();
    const bool single = cluster_.size() == 1;
    for (size_t i = 0; i < moving_.size(); ++i) {
        DrawObj* copy = moving_[i];
        DrawObj* member = movingMembers_[i];
        // box grows from the cluster's old frame as the copies join it, and each BeginMove gets
        // the box as far as it has grown.
        box.Union(copy->GetBounds());
        copy->SetSelected(true);
        copy->BeginMove(moveStart_, AppPoint(), &box);
        // Called per pair of member and copy; StartRubberBand follows once, after the whole loop,
        // and only if a pair was taken.
        if (withConnections && copy->GetNetIndex() != 0 && nets->BeginRubberBand(member, copy)) {
            rubberBanding_ = true;
        }
        if (single) {
            member->HideHandles();
            member->CanEditHandles(false);
        }
        copy->CanEditHandles(false);
        if (!frameOnly) {
            DrawObjectNow(copy);
        }
    }
    if (rubberBanding_) {
        nets->StartRubberBand();
    }
    for (DrawObj* object : setAside_) {
        object->SetSelected(true);
    }
    // The marker stands at the reference point of the move.
    if (marker_.IsShown()) {
        referencePoint_ = ComputeReferencePoint();
        marker_.Erase();
        marker_.BeginDrag(*referencePoint_);
        DrawObjectNow(&marker_);
    } else {
        AppPoint at;
        bool own = false;
        // A single copy offers its own reference point; for several, or when it has none, the
        // snapped start point serves.
        if (moving_.size() == 1) {
            moving_.front()->CanEditHandles(true);
            own = moving_.front()->GetReferencePoint(at);
            moving_.front()->CanEditHandles(false);
        }
        if (!own) {
            at = Snapped(moveStart_);
        }
        marker_.SetShown(true);
        marker_.SetStyle(0);
        marker_.BeginDrag(at);
        DrawObjectNow(&marker_);
        referencePoint_ = ComputeReferencePoint();
    }
    if (!moving_.empty()) {
        // Start, last point and cursor all go to the marker, so the next step and the displacement
        // in the status text count from there.
        lastPoint_ = moveStart_ = marker_.GetPoint();
        WarpCursorTo(marker_.GetPoint());
        frame_->Show();
        ShowAppCursor();
        SetPromptId(clusterBuilt_ ? kPromptMoving : kPromptMovingFixed);
        return true;
    }
    // Reached when there is no copy to carry, for instance when SetAsideFixed left no member.
    ShowAppCursor();
    plat::Beep();
    Tool::OnRButtonUp(point, true);
    return false;
}

void ClusterTool::Drag(const AppPoint& point, bool withConnections) {
    if (moving_.size() != cluster_.size() || frame_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    frame_->Hide();
    const AppPoint d = Difference(point, lastPoint_);
    // The shift is tried on a copy of the frame first. A refused point leaves lastPoint_ alone:
    // after (100, 100), a refused (500, 100) and then (120, 100), the step is (20, 0).
    AppPoly moved = *frame_;
    moved.Translate(d.x, d.y);
    if (!FrameFits(moved)) {
        frame_->Show();
        return;
    }
    const bool frameOnly = FrameOnly();
    const AppRect before = frame_->GetBounds();
    AppRect box;
    bool first = true;
    for (DrawObj* copy : moving_) {
        if (!frameOnly) {
            // Erased at the old place before moving, then drawn at the new one; with frame-only
            // dragging the copies are moved but not painted.
            copy->Erase();
        }
        copy->MoveBy(point, d, &before);
        if (!frameOnly) {
            DrawObjectNow(copy);
        }
        Unite(box, first, copy->GetBounds());
    }
    if (PcbNetMgr* nets = CurrentPcbNetMgr();
        nets != nullptr && withConnections && rubberBanding_) {
        nets->MoveRubberBand(d);
    }
    if (marker_.IsShown()) {
        marker_.Erase();
        marker_.MoveBy(point, d, nullptr);
        DrawObjectNow(&marker_);
        Unite(box, first, marker_.GetBounds());
    }
    // Built from the copies' new bounds, not by shifting the old frame, so it follows a change of
    // their extents.
    frame_->SetRect(box);
    frame_->Show();
    // Kept in step with the copies, since Rotate turns about it.
    if (referencePoint_ != nullptr) {
        referencePoint_->x += d.x;
        referencePoint_->y += d.y;
    }
    lastPoint_ = point;
    // Measured from the start of the move, whereas d is only the last step.
    const AppPoint displacement = Difference(point, moveStart_);
    const std::string x = LengthText(displacement.x);
    const std::string y = LengthText(displacement.y);
    SetStatusText(FormatSelectText(kDisplacementFormat, {x, y}));
}

// Replaces the members by their copies. The answer is true on each path, also after a cancelled or
// failed drop.
bool ClusterTool::Drop(const AppPoint& point, bool commit, bool refreshReference) {
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (design == nullptr || nets == nullptr || frame_ == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    BeginWaitCursor();
    frame_->Hide();
    // What is left after the last Drag; on a release this is the pull to the grid.
    const AppPoint d = Difference(point, lastPoint_);
    AppPoly moved = *frame_;
    moved.Translate(d.x, d.y);
    // The frame is tested before the batch opens, so a cancelled drop has not exchanged anything
    // on the board.
    if (!FrameFits(moved)) {
        frame_->Show();
        EndWaitCursor();
        ReleaseMouse();
        ErrorBox(kButtonsOk, kOutsideWorkspace);
        CancelMove(point);
        copyCount_ = 0;
        return true;
    }
    // From here on a way out must pass EndBatch, which closes the batch with either outcome.
    nets->BeginBatch();
    if (DimensionMgr* dimensions = design->dimensionMgr) {
        for (DrawObj* copy : moving_) {
            copy->ClearDimensionLinks();
        }
        (void)dimensions;
    }
    const bool frameOnly = FrameOnly();
    const AppRect frameRect = frame_->GetBounds();
    for (DrawObj* copy : moving_) {
        if (!frameOnly) {
            copy->Erase();
        }
        copy->EndMove(point, d, &frameRect);
    }
    // Ended while members and copies both still exist; the members are unplaced next.
    if (rubberBanding_) {
        nets->EndRubberBand();
        rubberBanding_ = false;
    }
    bool failed = false;
    {
        // Recording is paused for the exchange and resumes when this block ends, so neither the
        // removal nor the placing is recorded.
        EcoRecordingPause noRecording(design->ecoMgr);
        if (cluster_.size() == 1) {
            DrawObj* member = cluster_.front();
            cluster_.clear();
            member->SetSelected(false);
            member->Invalidate(false);
            if (!nets->UnplaceObject(member, 0, 1, 0, true)) {
                ZASSERT_FAILED();
            }
        } else {
            AppRect gone;
            bool first = true;
            for (DrawObj* member : cluster_) {
                member->SetSelected(false);
                // Bounds are read before UnplaceObject, after which the member is not used again;
                // the united box is repainted once for all of them.
                Unite(gone, first, member->GetBounds());
                if (!nets->UnplaceObject(member, 0, 1, 0, true)) {
                    ZASSERT_FAILED();
                }
            }
            cluster_.clear();
            InvalidateInView(gone);
            if (design->layerMgr != nullptr) {
                design->layerMgr->RecomputeExtents();
            }
        }
        const bool single = moving_.size() == 1;
        nets->BeginJoiningAll();
        for (DrawObj* copy : moving_) {
            AppPoint reference;
            if (!copy->GetReferencePoint(reference)) {
                ZASSERT_FAILED();
            } else {
                // Each copy is put on the grid by its own point, so distances between copies can
                // change slightly: a point (103, 98) that snaps to (100, 100) shifts its copy by
                // (-3, 2).
                const AppPoint onGrid = Snapped(reference);
                copy->Translate(Difference(onGrid, reference), 0);
            }
            if (nets->PlaceObject(copy, 1, 1)) {
                // An accepted copy belongs to the board from here on and takes the member's place
                // in cluster_; a refused one is deleted below.
                cluster_.push_back(copy);
                if (single) {
                    copy->CanEditHandles(true);
                }
                DrawObjectNow(copy);
                continue;
            }
            // Other refusals cost just this copy, while this one undoes the whole drop after the
            // loop.
            if (nets->lastFailure == kFailingRefusal) {
                failed = true;
            }
            delete copy;
        }
        nets->EndJoiningAll();
        // Cleared without deleting: the copies are on the board or already deleted, and the
        // destructor deletes whatever the list still holds.
        moving_.clear();
        movingMembers_.clear();
    }
    RestoreFixed();
    nets->RefreshCopperPours();
    if (failed) {
        if (cluster_.size() == 1) {
            cluster_.front()->HideHandles();
            cluster_.front()->CanEditHandles(false);
        }
        // True is the value the normal path passes when it does not commit. The pointers in
        // cluster_ may name copies placed in this batch, so the cluster is emptied straight after.
        nets->EndBatch(true);
        cluster_.clear();
        referencePoint_.reset();
        ForgetFrame();
        HideMarker();
        rotation_ = 0;
        RebuildFrame();
        if (TheViewMgr != nullptr) {
            TheViewMgr->RequestRedraw();
        }
    } else {
        nets->EndBatch(!commit);
    }
    if (!cluster_.empty()) {
        if (marker_.IsShown() && marker_.IsDragging()) {
            marker_.EndMove(point, AppPoint(), nullptr);
        }
        FrameMembers();
        if (refreshReference) {
            referencePoint_ = ComputeReferencePoint();
            ZASSERT(referencePoint_ != nullptr);
        }
    } else {
        referencePoint_.reset();
        ForgetFrame();
        HideMarker();
        rotation_ = 0;
    }
    state = kIdle;
    lastPoint_ = point;
    if (marker_.IsShown()) {
        marker_.Erase();
    }
    EndWaitCursor();
    EndMoveDrawing();
    SetPromptId(kPromptIdle);
    UpdateStatus();
    copyCount_ = 0;
    return true;
}

// The members stayed in place during the move, so a cancel only removes the copies and restores
// the display. It also works without a net manager or a frame.
bool ClusterTool::CancelMove(const AppPoint& point) {
    if (marker_.IsShown()) {
        marker_.Erase();
        if (marker_.IsDragging()) {
            marker_.CompleteMove(point, AppPoint(), nullptr);
        }
        marker_.SetShown(false);
    }
    HideAppCursor();
    if (frame_ != nullptr) {
        frame_->Hide();
    }
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (rubberBanding_ && nets != nullptr) {
        // Cancelled before the copies go, as the rubber band was begun with them.
        nets->CancelRubberBand();
        rubberBanding_ = false;
    }
    const bool frameOnly = FrameOnly();
    const AppRect frameRect = frame_ != nullptr ? frame_->GetBounds() : AppRect();
    for (DrawObj* copy : moving_) {
        if (!frameOnly) {
            copy->Erase();
        }
        copy->CompleteMove(point, AppPoint(), &frameRect);
        copy->SetSelected(false);
        delete copy;
    }
    moving_.clear();
    movingMembers_.clear();
    RestoreFixed();
    if (cluster_.size() == 1) {
        cluster_.front()->CanEditHandles(true);
        DrawObjectNow(cluster_.front());
    }
    FrameMembers();
    if (frame_ != nullptr) {
        frame_->Show();
    }
    state = kIdle;
    ReleaseMouse();
    lastPoint_ = point;
    ShowAppCursor();
    EndMoveDrawing();
    SetPromptId(kPromptIdle);
    copyCount_ = 0;
    return true;
}

void ClusterTool::Rotate(int32_t kindOfTurn) {
    if (!clusterBuilt_ || frame_ == nullptr || referencePoint_ == nullptr) {
        plat::Beep();
        return;
    }
    HideAppCursor();
    frame_->Hide();
    const AppPoint centre = *referencePoint_;
    // As in Drag, the frame is turned on trial, and the copies stay untouched if the result leaves
    // the workspace.
    AppPoly turned = *frame_;
    int32_t angle = 0;
    switch (kindOfTurn) {
        case 0: {
            const ConfigMgr* config = GetConfigMgr();
            angle = config != nullptr ? config->GetRotationStep() : kDefaultRotationStep;
            turned.Rotate(centre, angle);
            break;
        }
        case 1:
            angle = kQuarterTurn;
            turned.RotateQuarterTurns(centre, kQuarterTurn);
            break;
        case 2:
            // A flip leaves angle at 0, so rotation_ does not change.
            turned.MirrorAboutX(centre);
            break;
        default:
            ZASSERT_FAILED();
            frame_->Show();
            ShowAppCursor();
            return;
    }
    if (!FrameFits(turned)) {
        plat::Beep();
        frame_->Show();
        ShowAppCursor();
        return;
    }
    PcbNetMgr* nets = CurrentPcbNetMgr();
    const bool frameOnly = FrameOnly();
    AppRect box;
    bool first = true;
    for (DrawObj* copy : moving_) {
        if (!frameOnly) {
            copy->Erase();
        }
        if (nets != nullptr && copy->GetKind() == ObjKind::kPattern) {
            nets->PrepareComponentTurn(static_cast<Pattern*>(copy), angle, kindOfTurn == 2);
        }
        switch (kindOfTurn) {
            case 0:
                copy->Rotate(angle, &centre, 0);
                break;
            case 1:
                copy->Rotate90(&centre, 0);
                break;
            default:
                copy->Flip(&centre, 0);
                break;
        }
        if (!frameOnly) {
            DrawObjectNow(copy);
        }
        Unite(box, first, copy->GetBounds());
    }
    if (nets != nullptr && rubberBanding_) {
        switch (kindOfTurn) {
            case 0:
                nets->RotateRubberBand(angle, centre);
                break;
            case 1:
                nets->Rotate90RubberBand(centre);
                break;
            default:
                nets->FlipRubberBand(centre);
                break;
        }
    }
    // The marker is not turned: its point is the centre of the turn.
    if (marker_.IsShown()) {
        Unite(box, first, marker_.GetBounds());
    }
    frame_->SetRect(box);
    frame_->Show();
    // A plain sum, not reduced to a full circle: two quarter turns and a step of 450 give 2250.
    rotation_ += angle;
    ShowAppCursor();
}

void ClusterTool::RotateAtRest(int32_t kindOfTurn) {
    if (frame_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const AppRect& box = frame_->GetBounds();
    // The middle of the frame stands in for the press point. BeginMove then moves moveStart_ to
    // the marker and sets lastPoint_ to the same point, so Drop below carries the copies by (0,
    // 0).
    moveStart_ = AppPoint((box.left + box.right) >> 1, (box.bottom + box.top) >> 1);
    state = kMoving;
    if (cluster_.size() == 1) {
        cluster_.front()->HideHandles();
        cluster_.front()->CanEditHandles(false);
    }
    if (BeginMove(moveStart_, true)) {
        Rotate(kindOfTurn);
        Drop(moveStart_, true, false);
    }
}

// --- suspend and resume around a redraw ---

void ClusterTool::Suspend() {
    // A repeated call returns at once, which keeps the copies from being erased twice.
    if (suspended != 0) {
        return;
    }
    suspended = 1;
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (state == kMoving) {
        const bool frameOnly = FrameOnly();
        for (DrawObj* copy : moving_) {
            if (!frameOnly) {
                copy->Erase();
            }
            if (nets != nullptr && rubberBanding_) {
                nets->EraseRubberLines(copy);
            }
        }
    }
    if (frame_ != nullptr) {
        frame_->Hide();
        // The redraw paints over the old outline, so the frame is told that nothing of it is on
        // the screen.
        frame_->MarkNotDrawn();
    }
    if (marker_.IsShown()) {
        marker_.Erase();
    }
}

void ClusterTool::Resume() {
    // Draws back what Suspend took off, the rubber lines before the copy they belong to.
    if (suspended == 0) {
        return;
    }
    suspended = 0;
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (state == kMoving) {
        const bool frameOnly = FrameOnly();
        for (DrawObj* copy : moving_) {
            if (nets != nullptr && rubberBanding_) {
                nets->DrawRubberLines(copy);
            }
            if (!frameOnly) {
                DrawObjectNow(copy);
            }
        }
    }
    if (frame_ != nullptr) {
        frame_->Show();
    }
    if (marker_.IsShown()) {
        DrawObjectNow(&marker_);
    }
}
