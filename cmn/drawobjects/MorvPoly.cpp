// The plain polygon drawing object: cloning, placing, vertex editing and its menu.
#include "cmn/drawobjects/MorvPoly.h"

#include <memory>

#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// The polygon as it was when a vertex edit began; null while none is open.
std::unique_ptr<AppPoly> gPolygonBackup;

}  // namespace

bool MorvelPoly::HasVertexBackup() {
    return gPolygonBackup != nullptr;
}

// Drops an open edit without putting the old polygon back; RestoreBackup would have to run first
// for that.
void MorvelPoly::ResetEditState() {
    gPolygonBackup.reset();
    SetGrabbedVertex(-1);
}

MorvelPoly::MorvelPoly() {
    SetKind(ObjKind::kPoly);
}

MorvelPoly::MorvelPoly(const MorvelPoly& other) = default;

MorvelPoly::~MorvelPoly() = default;

// The caller owns the copy; null means that the fields could not be copied.
DrawObj* MorvelPoly::Clone() const {
    auto* copy = new MorvelPoly();
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool MorvelPoly::ApplyPrototype(const DrawObj* prototype) {
    return prototype != nullptr && prototype->GetKind() == ObjKind::kPoly;
}

APopupMenu* MorvelPoly::GetPopupMenu() {
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kLineArcMenuIds) : nullptr;
}

// --- placing ---

bool MorvelPoly::BeginDrag(const AppPoint& point) {
    ZASSERT(dragging == 0);
    ZASSERT(polygon.GetCount() == 0);
    polygon.Append(point);  // the first corner
    polygon.Append(point);  // the corner that follows the cursor
    dragging = 1;
    Draw(0, 0);
    return true;
}

bool MorvelPoly::DragTo(const AppPoint& point) {
    ZASSERT(CurrentView != nullptr);
    ZASSERT(dragging != 0);
    const int32_t n = polygon.GetCount();
    if (n < 2) {
        ZASSERT_FAILED();
        return true;
    }
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    // The cursor is hidden while the picture changes and afterwards gets back the state it had,
    // which may have been hidden already.
    const bool cursorShown = shell != nullptr && shell->ShowViewCursor(CurrentView, false);
    // Has to come before SetVertex: the XOR picture only disappears when exactly the same outline
    // is drawn again.
    Erase();
    polygon.SetVertex(point, n - 1);
    Draw(0, 0);
    if (shell != nullptr) {
        shell->ShowViewCursor(CurrentView, cursorShown);
    }
    return true;
}

bool MorvelPoly::EndDrag(const AppPoint&) {
    ZASSERT(dragging != 0);
    // Must run while dragging is still set and the moving corner is still in the polygon, or the
    // outline would not match the one on screen.
    Draw(0, 0);  // XOR: takes the rubber-band picture away
    polygon.RemoveLast();
    dragging = 0;
    // Three placed corners plus the moving one make four, and three are left here, the least
    // accepted. A refused polygon keeps its old bounds and direction.
    if (polygon.GetCount() < 3 || HasSelfIntersection()) {
        return false;
    }
    UpdateBounds();
    MakeCounterClockwise();
    return true;
}

// --- moving ---

bool MorvelPoly::BeginMove(const AppPoint& point, const AppPoint&, const AppRect*) {
    ZASSERT(dragging == 0);
    dragging = 1;
    SetGrabbedVertex(-1);
    AppPoint handlePoint;
    int32_t index = -1;
    bool isVertex = false;
    // Without a handle under the point no vertex is grabbed and no backup is made; MoveBy and
    // EndMove then shift the whole polygon.
    if (!FindEditHandleAt(point, &handlePoint, &index, &isVertex)) {
        return true;
    }
    SetGrabbedVertex(index);
    ZASSERT(gPolygonBackup == nullptr);
    gPolygonBackup = std::make_unique<AppPoly>();
    // Copied before a midpoint vertex is inserted, so that undoing the edit removes that vertex
    // too.
    if (!polygon.CopyTo(*gPolygonBackup)) {
        gPolygonBackup.reset();
        return false;
    }
    if (!isVertex) {
        // The edge's midpoint handle grows a new vertex after the edge's first vertex.
        polygon.InsertAt(handlePoint, index + 1);
        SetGrabbedVertex(index + 1);
    }
    return true;
}

// Each call adds its offset to the polygon as it stands, so offsets are steps from the previous
// call. A grabbed vertex ignores the offset and goes to the point itself.
bool MorvelPoly::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect*) {
    const int32_t grabbed = GetGrabbedVertex();
    if (grabbed == -1) {
        polygon.Translate(offset.x, offset.y);
    } else {
        polygon.SetVertex(point, grabbed);
    }
    UpdateBounds();
    return true;
}

void MorvelPoly::RestoreBackup() {
    if (gPolygonBackup != nullptr) {
        gPolygonBackup->CopyTo(polygon);
    }
}

bool MorvelPoly::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect*) {
    const int32_t grabbed = GetGrabbedVertex();
    bool restored = false;
    if (grabbed == -1) {
        polygon.Translate(offset.x, offset.y);
    } else {
        const int32_t n = polygon.GetCount();
        // The neighbours wrap around the closed outline. With n = 4, vertex 0 has 1 and 3, vertex
        // 3 has 0 and 2, and vertex 1 has 0 and 2.
        const int32_t first = grabbed == 0 ? 1 : grabbed == n - 1 ? 0 : grabbed - 1;
        const int32_t second = grabbed == 0 ? n - 1 : grabbed == n - 1 ? n - 2 : grabbed + 1;
        const AppPoint a = polygon[first];
        const AppPoint b = polygon[second];
        if (point != a && point != b) {
            polygon.SetVertex(point, grabbed);
            restored = HasSelfIntersection();
        } else if (n > 3) {
            // Dropped on a neighbour: the vertex goes, and one of two coinciding neighbours.
            polygon.RemoveAt(grabbed);
            if (a == b) {
                // Removing the grabbed vertex moved the later ones down by one. With n = 5 and
                // vertex 0 grabbed, second was 4 and is now 3.
                polygon.RemoveAt(second > grabbed ? second - 1 : second);
            }
            // With n = 4 and coinciding neighbours only two vertices are left, so the edit is
            // undone.
            restored = polygon.GetCount() < 3 || HasSelfIntersection();
        } else {
            // A triangle cannot lose a vertex.
            restored = true;
        }
        if (restored) {
            RestoreBackup();
        }
        ZASSERT(gPolygonBackup != nullptr);
        // Released whether the edit was kept or undone, since BeginMove asserts that no backup is
        // left over.
        gPolygonBackup.reset();
    }
    UpdateBounds();
    dragging = 0;
    SetGrabbedVertex(-1);
    return !restored;
}
