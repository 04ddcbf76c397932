// The board polygon base's interactive side: placing corner by corner, the handles of corners,
// edge middles and fillets, the one running handle edit with its backup, and the outline
// drawing with the fillet marks.
#define ZASSERT_SOURCE "Pcb/VPcbPolyObj"
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/database/Design.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Placement and handle edits change the corner polygon and then call SyncOutline, so the outline
// is always regenerated rather than edited. Placement runs BeginDrag, then any mix of DragTo,
// AddPlacementVertex and RemovePlacementVertex, then EndDrag, with the last corner serving as the
// rubber band until EndDrag drops it. A handle edit runs BeginMove, MoveBy and EndMove and keeps
// its corner index, handle kind and backup in file-level variables, so one edit must end before
// the next begins. EndMove accepts a corner edit or copies the backup back.
int32_t gEditIndex = -1;
// Meaningful only while gEditIndex is 0 or more; EndMove resets the index but leaves the old kind
// standing.
int32_t gEditHandleKind = 0;
// The corners as they were when a handle edit began.
std::unique_ptr<FilletPoly> gEditBackup;

constexpr uint32_t kFilletStatusFormat = 12508;

int32_t FilletRadiusStep() {
    return TheEnvironment != nullptr ? TheEnvironment->GetFilletRadiusStep() : 0;
}

// The list holds its handles as plain pointers, so each one is cast back to Handle and deleted
// before the list itself goes. The caller's pointer dangles afterwards and has to be cleared, as
// CreateEditHandles does.
void FreeHandles(MorvelArray* list) {
    while (list->GetCount() > 0) {
        delete static_cast<Handle*>(list->PopLast());
    }
    delete list;
}

// Hides the current view's cursor picture for the life of the object.
class HiddenCursor {
public:
    HiddenCursor() : shell_(GetDrawObjShellHooks()) {
        shown_ = shell_ != nullptr && shell_->ShowViewCursor(CurrentView, false);
    }
    // Passes back what the hide call returned, so that result decides whether the cursor shows
    // again.
    ~HiddenCursor() {
        if (shell_ != nullptr) {
            shell_->ShowViewCursor(CurrentView, shown_);
        }
    }
    HiddenCursor(const HiddenCursor&) = delete;
    HiddenCursor& operator=(const HiddenCursor&) = delete;

private:
    DrawObjShellHooks* shell_;
    bool shown_ = false;
};

}  // namespace

int32_t VPcbPolyObj::GetEditIndex() {
    return gEditIndex;
}

bool VPcbPolyObj::HasEditBackup() {
    return gEditBackup != nullptr;
}

void VPcbPolyObj::ResetEditState() {
    gEditIndex = -1;
    gEditHandleKind = 0;
    gEditBackup.reset();
}

// --- building the corners ---

bool VPcbPolyObj::SetPolygon(const AppPoly& source, bool normalise) {
    // The direction is settled before SyncOutline, so the outline comes from the final corner
    // order. Fillet editing is switched off along with the shape change; SetRectangle leaves it as
    // it was.
    cornerPoly.SetPlainPolygon(source);
    filletEdit = 0;
    if (normalise) {
        cornerPoly.MakeCounterClockwise();
    }
    SyncOutline();
    UpdateBounds();
    return true;
}

bool VPcbPolyObj::SetRectangle(const AppPoint& corner1, const AppPoint& corner2) {
    cornerPoly.SetRect(corner1, corner2);
    SyncOutline();
    UpdateBounds();
    return true;
}

// A point equal to the first or last corner is skipped but still reported as success, so a closed
// ring given as A B C A ends up as the three corners A B C. The bounds are not updated here.
bool VPcbPolyObj::AddVertex(const AppPoint& point) {
    const int32_t n = cornerPoly.GetCount();
    const bool repeats = polygon.GetCount() >= 1 &&
                         (point == cornerPoly[0] ||
                          (polygon.GetCount() >= 2 && n > 0 && point == cornerPoly[n - 1]));
    if (repeats) {
        return true;
    }
    const bool appended = cornerPoly.AppendCorner(point);
    SyncOutline();
    return appended;
}

// --- placing ---

bool VPcbPolyObj::BeginDrag(const AppPoint& point) {
    // Placement starts with two equal corners because DragTo and AddPlacementVertex both demand at
    // least two: a fixed one and the one they move.
    ZASSERT(dragging == 0);
    ZASSERT(polygon.GetCount() == 0 && cornerPoly.GetCount() == 0);
    cornerPoly.AppendCorner(point);  // the first corner
    cornerPoly.AppendCorner(point);  // the corner that follows the cursor
    SyncOutline();
    SetDragging(true);
    Draw(0, 0);
    return true;
}

bool VPcbPolyObj::DragTo(const AppPoint& point) {
    ZASSERT(CurrentView != nullptr);
    const int32_t n = cornerPoly.GetCount();
    if (dragging == 0 || polygon.GetCount() < 2 || n < 2) {
        ZASSERT_FAILED();
        return true;
    }
    HiddenCursor cursor;
    // Erasing needs the shape that was last drawn, so it comes before any corner changes.
    Erase();
    cornerPoly.SetCorner(point, n - 1);
    // Moving the last corner changes the edge before it and the closing edge to the first corner,
    // so the corners at both ends of those edges are reset. With n = 5 these are 3, 4 and 0.
    cornerPoly.ResetCorner(n - 2);
    cornerPoly.ResetCorner(n - 1);
    cornerPoly.ResetCorner(0);
    SyncOutline();
    Draw(0, 0);
    return true;
}

bool VPcbPolyObj::AddPlacementVertex(const AppPoint& point) {
    const int32_t n = cornerPoly.GetCount();
    if (dragging == 0 || polygon.GetCount() < 2 || n < 2) {
        ZASSERT_FAILED();
        return false;
    }
    const bool onFirst = point == cornerPoly[0];
    // A click on the first corner or on the last fixed one adds nothing yet counts as success. On
    // the first corner the rubber band is also folded back onto corner n - 2.
    if (onFirst || point == cornerPoly[n - 2]) {
        if (onFirst) {
            cornerPoly.SetCorner(cornerPoly[n - 2], n - 1);
            SyncOutline();
        }
        return true;
    }
    Erase();
    cornerPoly.SetCorner(point, n - 1);
    cornerPoly.ResetCorner(n - 2);
    cornerPoly.ResetCorner(n - 1);
    cornerPoly.ResetCorner(0);
    // The corner just set becomes fixed and a copy of it becomes the new rubber band: from A B B,
    // a click at C gives A B C C.
    const bool appended = cornerPoly.AppendCorner(point);
    SyncOutline();
    Draw(0, 0);
    return appended;
}

bool VPcbPolyObj::RemovePlacementVertex() {
    if (dragging == 0) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t n = cornerPoly.GetCount();
    // The count includes the rubber band, so below three only the first corner is fixed and there
    // is nothing to take back.
    if (n < 3) {
        return false;
    }
    Erase();
    // Expects the rubber band to lie on the last fixed corner. A B C C first loses its last entry,
    // then index 2 is set to B, which leaves A B B: C is gone and the rubber band rests on B.
    if (cornerPoly[n - 1] == cornerPoly[n - 2]) {
        const AppPoint back = cornerPoly[n - 3];
        cornerPoly.RemoveLastCorner();
        cornerPoly.SetCorner(back, n - 2);
        SyncOutline();
    } else {
        ZASSERT_FAILED();
    }
    Draw(0, 0);
    return true;
}

bool VPcbPolyObj::EndDrag(const AppPoint&) {
    ZASSERT(dragging != 0);
    Draw(0, 0);  // XOR: takes the rubber-band picture away
    // The rubber band was never placed, so it goes before the corners are counted: A B B leaves
    // two corners and the placement is rejected.
    cornerPoly.RemoveLastCorner();
    SyncOutline();
    SetDragging(false);
    // A rejected shape keeps its corners as placed, but dragging is already off.
    if (cornerPoly.GetCount() < 3 || HasSelfIntersection()) {
        return false;
    }
    UpdateBounds();
    cornerPoly.MakeCounterClockwise();
    // The corner order may just have been reversed, so the outline is generated once more; the box
    // does not depend on the direction.
    SyncOutline();
    return true;
}

// --- handles ---

bool VPcbPolyObj::CreateEditHandles() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (design->editHandles != nullptr) {
        // The caller deletes the old handles first.
        ZASSERT_FAILED();
        FreeHandles(design->editHandles);
        design->editHandles = nullptr;
        design->editHandleOwner = 0;
    }
    auto* list = new MorvelArray(4);
    design->editHandles = list;
    // An object without corners still gets an empty list and becomes its owner.
    if (cornerPoly.GetCount() > 0 && !cornerPoly.CreateHandles(*list)) {
        design->editHandleOwner = GetSerial();
        return DeleteEditHandles();
    }
    ZASSERT(design->editHandleOwner == 0);
    design->editHandleOwner = GetSerial();
    return true;
}

// Where handles overlap, the order in which CreateHandles filled the list decides. Entries of
// another handle type fail the cast and are skipped, and out may be null when only a yes or no is
// wanted.
bool VPcbPolyObj::HandleAtPoint(const AppPoint& point, FilletPoly::FilletHandle** out) const {
    MorvelArray* list = OwnHandles(*this);
    if (list == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        auto* handle = dynamic_cast<FilletPoly::FilletHandle*>(HandleNo(list, i));
        if (handle != nullptr && handle->Contains(point)) {
            if (out != nullptr) {
                *out = handle;
            }
            return true;
        }
    }
    return false;
}

// --- editing ---

bool VPcbPolyObj::BeginMove(const AppPoint& point, const AppPoint&, const AppRect*) {
    ZASSERT(dragging == 0);
    SetDragging(true);
    gEditIndex = -1;
    FilletPoly::FilletHandle* handle = nullptr;
    if (!HandleAtPoint(point, &handle)) {
        return true;  // the whole object moves
    }
    ZASSERT(gEditBackup == nullptr);
    // The copy is taken before an edge middle inserts its corner, so restoring it removes the
    // grown corner too.
    gEditBackup = std::make_unique<FilletPoly>();
    if (!cornerPoly.CopyTo(*gEditBackup)) {
        gEditBackup.reset();
        return false;
    }
    switch (handle->GetKind()) {
        case FilletPoly::FilletHandle::kEdgeMidpoint:
            // The new corner goes in behind the one that starts the edge. Grabbing the middle
            // handle of corner 2 inserts at 3, and the former corner 3 becomes 4.
            gEditIndex = handle->GetCornerIndex() + 1;
            cornerPoly.InsertCorner(handle->GetPoint(), gEditIndex);
            SyncOutline();
            break;
        case FilletPoly::FilletHandle::kCorner:
        case FilletPoly::FilletHandle::kFillet:
            gEditIndex = handle->GetCornerIndex();
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
    gEditHandleKind = handle->GetKind();
    return true;
}

// The offset is added to where the corners stand now, so offsets of successive calls add up,
// including the one EndMove applies. Corner and fillet edits use the absolute point instead.
bool VPcbPolyObj::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect*) {
    if (gEditIndex < 0) {
        cornerPoly.Translate(offset.x, offset.y);
    } else if (gEditHandleKind == FilletPoly::FilletHandle::kCorner ||
               gEditHandleKind == FilletPoly::FilletHandle::kEdgeMidpoint) {
        cornerPoly.SetCorner(point, gEditIndex);
    } else if (gEditHandleKind == FilletPoly::FilletHandle::kFillet) {
        cornerPoly.SetRadiusFromPoint(gEditIndex, point, FilletRadiusStep());
    } else {
        ZASSERT_FAILED();
    }
    SyncOutline();
    UpdateBounds();
    return true;
}

void VPcbPolyObj::RestoreEditBackup() {
    // The backup stays allocated here; EndMove releases it whatever the outcome.
    if (gEditBackup != nullptr) {
        gEditBackup->CopyTo(cornerPoly);
        SyncOutline();
    }
}

bool VPcbPolyObj::FinishCornerEdit(const AppPoint& point) {
    const int32_t n = cornerPoly.GetCount();
    const int32_t index = gEditIndex;
    if (index >= n || n < 2) {
        ZASSERT_FAILED();
        return false;
    }
    // Finds both neighbours with wrap-around. For n = 5, index 0 gives 1 and 4, index 4 gives 0
    // and 3, and index 2 gives 1 and 3.
    const int32_t p = index == 0 ? 1 : index == n - 1 ? 0 : index - 1;
    const int32_t q = index == 0 ? n - 1 : index == n - 1 ? n - 2 : index + 1;
    // Taken as copies, because RemoveCorner shifts the corners that the indexes refer to.
    const AppPoint pPoint = cornerPoly[p];
    const AppPoint qPoint = cornerPoly[q];
    if (point != pPoint && point != qPoint) {
        cornerPoly.SetCorner(point, index);
        // The inherited crossing test knows the outline, not the corner polygon, so the outline
        // must be brought up to date first.
        SyncOutline();
        return !HasSelfIntersection();
    }
    if (n <= 3) {
        return false;  // a triangle keeps its corners
    }
    cornerPoly.RemoveCorner(index);
    if (pPoint == qPoint) {
        // The neighbour stood where the other neighbour stands: it goes as well.
        cornerPoly.RemoveCorner(p < index ? p : p - 1);
    }
    SyncOutline();
    // A four-cornered polygon whose two neighbours coincide is down to two corners here, so the
    // edit is refused and EndMove restores it.
    return cornerPoly.GetCount() >= 3 && !HasSelfIntersection();
}

bool VPcbPolyObj::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect*) {
    bool kept = true;
    if (gEditIndex < 0) {
        cornerPoly.Translate(offset.x, offset.y);
        SyncOutline();
    } else {
        if (gEditHandleKind == FilletPoly::FilletHandle::kCorner ||
            gEditHandleKind == FilletPoly::FilletHandle::kEdgeMidpoint) {
            kept = FinishCornerEdit(point);
            if (!kept) {
                RestoreEditBackup();
            }
        } else if (gEditHandleKind == FilletPoly::FilletHandle::kFillet) {
            cornerPoly.SetRadiusFromPoint(gEditIndex, point, FilletRadiusStep());
            SyncOutline();
        } else {
            ZASSERT_FAILED();
        }
        ZASSERT(gEditBackup != nullptr);
        gEditBackup.reset();
    }
    // MoveBy has set the box for each intermediate position, so it is recomputed after either
    // accepting or restoring the corners.
    UpdateBounds();
    SetDragging(false);
    gEditIndex = -1;
    return kept;
}

bool VPcbPolyObj::GetPickText(char* buffer, int32_t length, int32_t) {
    if (gEditIndex < 0 || gEditHandleKind != FilletPoly::FilletHandle::kFillet ||
        buffer == nullptr || length < 1) {
        return false;
    }
    const auto& descriptors = cornerPoly.GetDescriptors();
    if (gEditIndex >= static_cast<int32_t>(descriptors.size())) {
        ZASSERT_FAILED();
        return false;
    }
    const FilletPoly::FilletDescriptor& d = descriptors[static_cast<size_t>(gEditIndex)];
    // A corner without a fillet shows radius 0 instead of failing.
    const int32_t radius = d.IsFilleted() ? d.arc.GetRadius() : 0;
    char format[128];
    std::string text;
    if (!LoadStringToBuffer(kFilletStatusFormat, format, sizeof format) ||
        !ReportFormat(text, format, {UnitsToCString(radius, kUnitDisplay, true).c_str()})) {
        ZASSERT_FAILED();
        return false;
    }
    // Longer text is cut and one byte is kept for the terminator: a length of 8 takes at most 7
    // characters.
    const size_t n = std::min(text.size(), static_cast<size_t>(length - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return true;
}

// --- drawing ---

void VPcbPolyObj::DrawPolygon() {
    ZASSERT(polygon.GetCount() >= 2);
    VPolyObj::DrawPolygon();
    DrawFilletMarks();
}

void VPcbPolyObj::DrawFilletMarks() const {
    // During placement the marks begin only with the third corner, and the rubber band counts as
    // one.
    if ((selected != 0 || dragging != 0) && cornerPoly.GetCount() >= 3) {
        cornerPoly.DrawFilletMarks();
    }
}
