// The rubber bands of a schematic net: which wires follow a moving member (an end, or the
// whole wire between two moving objects), the zero-length wires started where a moving
// member leaves an object that stays, and the later steps of the move handed to the net's
// rubber-band manager.
#define ZASSERT_SOURCE "Sch/SchNet"

#include <memory>
#include <new>

#include "Sch/app/SchEnvironment.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/nets/SchRubberMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/MorvelObj.h"
#include "gen/Assert.h"

namespace {

constexpr int32_t kPlaceholderKind = ObjKind::kDrawObj;

// The point a moving pin, junction, bus entry, port pin or port connects at (a port's own
// point); false for any other kind.
bool MovingPoint(const DrawObj& obj, AppPoint& out) {
    // A wire is refused because it has two ends, which BeginRubber takes one at a time. For a
    // double port only the first of its two points counts.
    ConnectionPoints points;
    if (obj.GetKind() == ObjKind::kWire || !GetConnectionPoints(obj, points) ||
        points.count == 0) {
        return false;
    }
    out = points.at[0];
    return true;
}

bool IsPointMember(int32_t kind) {
    return kind == ObjKind::kPin || kind == ObjKind::kJunction || kind == ObjKind::kBusEntry ||
           kind == ObjKind::kPortPin || kind == ObjKind::kPort;
}

}  // namespace

// Looks for something that stays behind at the point, on the sheet of the excepted object: first
// among the nodes, then the other members, then the ports. junctionsOnly narrows the second pass
// alone, to dots and bus entries, so pins and ports are found either way and a staying wire is
// not. Null means nothing found, or a null exception object.
DrawObj* SchNet::FindUnselectedAtPoint(const DrawObj* except, const AppPoint& point,
                                       bool junctionsOnly) {
    if (except == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const int32_t sheet = except->GetLayer();
    auto candidate = [&](DrawObj* obj) {
        return obj != except && !obj->IsSelected() && IsConnectionPoint(*obj, point, sheet);
    };
    for (DrawObj* m = GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->IsNetNode() && m->GetKind() != kPlaceholderKind && candidate(m)) {
            return m;
        }
    }
    for (DrawObj* m = GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->IsNetNode()) {
            continue;
        }
        // The first pass has taken the pins that are nodes, so a pin met here is in the list
        // without being a node; it is reported and passed over.
        if (m->GetKind() == ObjKind::kPin) {
            ZASSERT_FAILED();
            continue;
        }
        const bool dot = m->GetKind() == ObjKind::kJunction || m->GetKind() == ObjKind::kBusEntry;
        if ((!junctionsOnly || dot) && candidate(m)) {
            return m;
        }
    }
    for (SchPort* port : Ports()) {
        if (candidate(port)) {
            return port;
        }
    }
    return nullptr;
}

// Tells whether some moving member besides the given one holds the point of a staying wire. The
// wire must be unselected and the object selected.
bool SchNet::OtherSelectedAtPoint(const Wire* wire, const DrawObj* obj, const AppPoint& point) {
    if (wire == nullptr || wire->IsSelected() || obj == nullptr || !obj->IsSelected()) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t sheet = wire->GetLayer();
    for (DrawObj* m = GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (!m->IsSelected() || m->GetKind() == kPlaceholderKind) {
            continue;
        }
        // A pin counts even when it is the given object itself. A zero-length wire at a moving pin
        // would therefore answer true, which is why StretchWiresAtPoint tests for differing ends
        // before it lets the whole wire follow.
        const bool pin = m->GetKind() == ObjKind::kPin;
        if ((pin || (m != wire && m != obj)) && IsConnectionPoint(*m, point, sheet)) {
            return true;
        }
    }
    return false;
}

// Gives each staying wire with an end at the point a clone that follows the moving object. Finding
// no such wire is success. After a failure partway, the followers already added remain with the
// manager.
bool SchNet::StretchWiresAtPoint(DrawObj* obj, const AppPoint& point) {
    if (obj == nullptr || !obj->IsSelected()) {
        ZASSERT_FAILED();
        return false;
    }
    if (!IsPointMember(obj->GetKind()) && obj->GetKind() != ObjKind::kWire) {
        ZASSERT_FAILED();
        return false;
    }
    for (DrawObj* m = GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() != ObjKind::kWire || m->IsSelected() || m->IsRubberBand()) {
            continue;
        }
        auto* t = static_cast<Wire*>(m);
        // The object is tested on the wire's own sheet, so a wire at the same coordinates of
        // another sheet is left alone.
        if (!t->HasEndAt(point) || !IsConnectionPoint(*obj, point, t->GetLayer())) {
            continue;
        }
        // For a wire from (0,0) to (100,0) and the point (100,0), the start differs, so the second
        // end follows and the far end is (0,0).
        int32_t end = t->StartPoint() == point ? SchRubberMgr::kFirstEnd
                                               : SchRubberMgr::kSecondEnd;
        std::unique_ptr<Wire> follower(static_cast<Wire*>(t->Clone()));
        if (follower == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        MarkSheetDirty(t->GetLayer());
        // The manager is made only when the first follower needs it; the later steps take a null
        // manager to mean that nothing follows.
        if (rubber == nullptr) {
            auto mgr = std::unique_ptr<SchRubberMgr>(new (std::nothrow) SchRubberMgr);
            if (mgr == nullptr || !mgr->Init()) {
                ZASSERT_FAILED();
                return false;
            }
            rubber = std::move(mgr);
        }
        const AppPoint far = end == SchRubberMgr::kFirstEnd ? t->EndPoint() : t->StartPoint();
        // The whole wire follows when nothing staying holds its far end and another moving member
        // is there. With pins at (0,0) and (100,0) both selected and a wire between them, the far
        // end of the first pin's wire is at the second pin, so both ends must move. A staying pin,
        // dot or port at (100,0) would leave only the near end moving.
        if (FindUnselectedAtPoint(t, far, true) == nullptr && OtherSelectedAtPoint(t, obj, far) &&
            t->StartPoint() != t->EndPoint()) {
            end = SchRubberMgr::kWhole;
        }
        // The clone stays owned here until the manager has accepted it, so a refusal deletes it.
        if (!rubber->Add(obj, follower.get(), t, end)) {
            return false;
        }
        follower.release();
    }
    return true;
}

// Starts a wire with both ends at the point, so that the moving object stays joined to what it
// leaves behind. The manager gets no original wire with it, and the first end is the one that
// follows. A moving wire lends its own width; the point kinds use the environment's.
bool SchNet::StartStretchWire(DrawObj* obj, const AppPoint& point) {
    SchEnvironment* environment = TheSchEnvironment();
    if (obj == nullptr || !obj->IsSelected() || environment == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t width = 0;
    if (IsPointMember(obj->GetKind())) {
        width = environment->GetWireWidth();
    } else if (obj->GetKind() == ObjKind::kWire) {
        width = static_cast<Wire*>(obj)->GetWidth();
    } else {
        ZASSERT_FAILED();
        return false;
    }
    std::unique_ptr<Wire> stub(Wire::WireFromPoints(ObjKind::kWire, point, point, 0, width));
    if (stub == nullptr) {
        return false;
    }
    const int16_t sheet = GetSchSheetHooks().CurrentSheet();
    stub->SetNetIndex(index);
    stub->SetLayer(sheet);
    MarkSheetDirty(sheet);
    if (rubber == nullptr) {
        auto mgr = std::unique_ptr<SchRubberMgr>(new (std::nothrow) SchRubberMgr);
        if (mgr == nullptr || !mgr->Init()) {
            return false;
        }
        rubber = std::move(mgr);
    }
    if (!rubber->Add(obj, stub.get(), nullptr, SchRubberMgr::kFirstEnd)) {
        // A manager made just for this stub must not stay behind empty; one that already holds
        // other followers is kept.
        if (rubber->IsEmpty()) {
            rubber.reset();
        }
        return false;
    }
    stub.release();
    return true;
}

// Decides at each point of the moving object between a new stub and stretched wires. A pin, dot,
// bus entry or port that stays keeps its wires and gets a stub; otherwise the wires at the point
// follow.
bool SchNet::BeginRubber(DrawObj* obj, DrawObj* dragCopy) {
    if (obj == nullptr || dragCopy == nullptr || !obj->IsSelected() || !dragCopy->IsSelected() ||
        obj->GetKind() != dragCopy->GetKind()) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoint point;
    if (MovingPoint(*obj, point)) {
        bool done = true;
        if (FindUnselectedAtPoint(dragCopy, point, true) != nullptr) {
            done = StartStretchWire(obj, point);
            // A moving junction takes the wires at its point along even when something staying is
            // there too, so it needs both the stub and the stretch.
            if (done && obj->GetKind() == ObjKind::kJunction) {
                done = StretchWiresAtPoint(obj, point);
            }
        } else {
            done = StretchWiresAtPoint(obj, point);
        }
        if (!done) {
            ZASSERT_FAILED();
        }
        return done;
    }
    if (obj->GetKind() == ObjKind::kWire) {
        const std::vector<AppPoint> ends = SchRubberMgr::DraggedEnds(*static_cast<Wire*>(obj));
        for (const AppPoint& end : ends) {
            // Each end is judged by itself: one may get a stub while the other stretches wires. A
            // failure at the second end does not undo the first.
            const bool held = FindUnselectedAtPoint(dragCopy, end, true) != nullptr;
            if (!(held ? StartStretchWire(obj, end) : StretchWiresAtPoint(obj, end))) {
                ZASSERT_FAILED();
                return false;
            }
        }
        return true;
    }
    // A symbol adds no followers here, since they are held by its pins. An unexpected kind is
    // reported but still answered with true.
    if (obj->GetKind() != ObjKind::kSymbol) {
        ZASSERT_FAILED();
    }
    return true;
}

namespace {

// The nets of a moving symbol's pins, for the steps a symbol passes on.
template <typename Step>
bool ForEachPinNet(Symbol& symbol, Step step) {
    bool done = true;
    for (Pin* pin : symbol.Pins()) {
        if (pin == nullptr || pin->GetNetIndex() <= 0) {
            continue;
        }
        SchNet* net = FindSchNet(pin->GetNetIndex());
        if (net == nullptr) {
            ZASSERT_FAILED();
            done = false;
            continue;
        }
        // The step stands before done in the condition, so one failing net does not keep the
        // remaining pins from their turn.
        done = step(*net, pin) && done;
    }
    return done;
}

bool IsSymbol(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kSymbol;
}

}  // namespace

namespace {

// The followers of a member drawn or erased; a symbol passes the step to its pins' nets.
bool ShowFollowers(SchRubberMgr* rubber, int32_t netIndex, DrawObj* obj, bool draw) {
    if (rubber == nullptr) {
        return true;
    }
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsSymbol(obj)) {
        // The call comes back to ShowFollowers with a pin, so it goes no deeper than one level.
        return ForEachPinNet(*static_cast<Symbol*>(obj), [draw](SchNet& net, Pin* pin) {
            return draw ? net.DrawRubber(pin) : net.EraseRubber(pin);
        });
    }
    ZASSERT(obj->GetNetIndex() == netIndex);
    return draw ? rubber->Draw(obj) : rubber->Erase(obj);
}

}  // namespace

bool SchNet::DrawRubber(DrawObj* obj) {
    return ShowFollowers(rubber.get(), index, obj, true);
}

bool SchNet::EraseRubber(DrawObj* obj) {
    return ShowFollowers(rubber.get(), index, obj, false);
}

bool SchNet::MoveRubber(DrawObj* obj, int32_t dx, int32_t dy) {
    if (rubber == nullptr) {
        return true;
    }
    if (obj == nullptr || !obj->IsSelected()) {
        ZASSERT_FAILED();
        return false;
    }
    // Unlike drawing and erasing, a move is not handed on to the pins' nets; a symbol is answered
    // with true and its pins' followers move by calls made for the pins.
    return IsSymbol(obj) || rubber->MoveBy(obj, dx, dy);
}

namespace {

// The end of a member's move, finished or cancelled; the manager goes once it holds nothing.
template <typename End>
bool EndMove(std::unique_ptr<SchRubberMgr>& rubber, DrawObj* obj, End end) {
    if (rubber == nullptr) {
        return true;
    }
    if (obj == nullptr || !obj->IsSelected()) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsSymbol(obj)) {
        return true;
    }
    const bool done = end(*rubber);
    // Tested whether or not the end succeeded, and only after the result is stored, because the
    // manager that gave it may be destroyed here. Followers of other members keep it alive.
    if (rubber->IsEmpty()) {
        rubber->Clear();
        rubber.reset();
    }
    return done;
}

}  // namespace

bool SchNet::FinishRubber(DrawObj* obj, int32_t a, int32_t b) {
    return EndMove(rubber, obj, [&](SchRubberMgr& mgr) { return mgr.Commit(obj, a, b, index); });
}

bool SchNet::CancelRubber(DrawObj* obj, int32_t a, int32_t b) {
    return EndMove(rubber, obj, [&](SchRubberMgr& mgr) { return mgr.Cancel(obj); });
}

bool SchNet::RotateRubber(DrawObj* obj, int32_t angle, const AppPoint& centre) {
    if (rubber == nullptr) {
        return true;
    }
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Every kind goes to the manager here, a symbol included, whereas the quarter turn and the
    // mirror answer for a symbol themselves.
    return rubber->Rotate(obj, angle, centre);
}

bool SchNet::RotateRubber90(DrawObj* obj, const AppPoint& centre) {
    if (rubber == nullptr) {
        return true;
    }
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return IsSymbol(obj) || rubber->Rotate90(obj, centre);
}

bool SchNet::MirrorRubber(DrawObj* obj, const AppPoint& point) {
    if (rubber == nullptr) {
        return true;
    }
    // This test must come before IsSymbol, which reads the object's kind without checking for
    // null.
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return IsSymbol(obj) || rubber->Mirror(obj, point);
}
