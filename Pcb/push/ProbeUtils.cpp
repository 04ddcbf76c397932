// End points, touching ends, orientation and classification of design objects.
#define ZASSERT_SOURCE "Pcb/ProbeUtils"
#include "Pcb/push/ProbeUtils.h"

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "gen/Assert.h"

namespace ProbeUtils {

namespace {

// The sums are made in 64 bits because two large coordinates can exceed 32 bits before the
// halving. The division truncates towards zero, so edges at -3 and 0 give -1.
AppPoint BoundsCentre(const DrawObj* object) {
    const AppRect& box = object->GetBounds();
    return AppPoint(static_cast<int32_t>((int64_t{box.left} + box.right) / 2),
                    static_cast<int32_t>((int64_t{box.bottom} + box.top) / 2));
}

bool IsArc(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kArc;
}

bool OnBoardLayer(const DrawObj* object) {
    return object->GetLayer() == PcbLayerMgr::kBoard;
}

// The class after one more object, 0 when the object or the step is not allowed.
int32_t NextClass(int32_t c, const DrawObj* object, bool alone) {
    // The class so far comes in as c, with 0 standing for the first object. Callers must pass a
    // non-null object, as it is read here without a test.
    switch (object->GetKind()) {
        case ObjKind::kPad:
        case ObjKind::kVia:
            if (c == 0) {
                // A pad or via on its own is plain copper. At the head of a longer group it starts
                // as octilinear traces, so that the lines after it decide: via then 45-degree line
                // stays 1, and a line at another angle turns the group into 2.
                return alone ? kCopper : kOctilinearTraces;
            }
            return c == kOctilinearTraces || c == kCopper ? c : kNoClass;
        case ObjKind::kLine: {
            if (OnBoardLayer(object)) {
                return c == 0 || c == kBoardOutline ? kBoardOutline : kNoClass;
            }
            const bool octilinear = static_cast<const Line*>(object)->IsOrtho45();
            switch (c) {
                case 0:
                case kOctilinearTraces:
                    // One line off the 45-degree directions makes the whole group general copper,
                    // and the kCopper case below keeps it there whatever lines follow.
                    return octilinear ? kOctilinearTraces : kCopper;
                case kCopper:
                    return kCopper;
                case kBoardOutline:
                    return kBoardOutline;
                default:
                    return kNoClass;
            }
        }
        case ObjKind::kArc:
            if (OnBoardLayer(object)) {
                return c == 0 || c == kBoardOutline ? kBoardOutline
                       : c == kOctilinearTraces     ? kCopper
                                                    : kNoClass;
            }
            return c == kBoardOutline                                  ? kBoardOutline
                   : c == 0 || c == kOctilinearTraces || c == kCopper ? kCopper
                                                                       : kNoClass;
        case ObjKind::kCopperPour:
        case ObjKind::kPcbPoly:
            return c == 0 || c == kOctilinearTraces || c == kCopper ? kCopper : kNoClass;
        case ObjKind::kLineKeepout:
            return c == 0 || c == kLineKeepouts ? kLineKeepouts : kNoClass;
        case ObjKind::kPolyKeepout:
            return c == 0 || c == kPolygonKeepouts ? kPolygonKeepouts : kNoClass;
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
            return c == 0 || c == kTexts ? kTexts : kNoClass;
        default:
            return kNoClass;
    }
}

}  // namespace

bool IsLine(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kLine;
}

bool IsPadOrVia(const DrawObj* object) {
    return object != nullptr &&
           (object->GetKind() == ObjKind::kPad || object->GetKind() == ObjKind::kVia);
}

// Points from this method and EndPoint are compared exactly by the callers below, with no
// tolerance. A pad or via gives the same point from both, so neither of its ends can be told from
// the other.
AppPoint StartPoint(const DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    if (IsLine(object)) {
        return static_cast<const Line*>(object)->StartPoint();
    }
    if (IsPadOrVia(object)) {
        return static_cast<const PadVia*>(object)->location;
    }
    if (IsArc(object)) {
        return static_cast<const MorvelArc*>(object)->PathStart();
    }
    return BoundsCentre(object);
}

AppPoint EndPoint(const DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    if (IsLine(object)) {
        return static_cast<const Line*>(object)->EndPoint();
    }
    if (IsPadOrVia(object)) {
        return static_cast<const PadVia*>(object)->location;
    }
    if (IsArc(object)) {
        return static_cast<const MorvelArc*>(object)->PathEnd();
    }
    return BoundsCentre(object);
}

Abstract45Line FromLine(const Line& line) {
    return Abstract45Line(line.StartPoint(), line.EndPoint());
}

// Layer 0 fits any layer, so it neither sets the common layer nor breaks it: layers 0, 2, 0, 2
// pass and 0, 2, 3 fail. Nets have no such exception: each is compared with the first object's
// net, even when that is 0.
bool SameNetAndLayer(const std::vector<DrawObj*>& objects, bool checkNet) {
    const DrawObj* first = nullptr;
    int32_t layer = 0;
    for (const DrawObj* obj : objects) {
        if (obj == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (first == nullptr) {
            first = obj;
        }
        if (checkNet && obj->GetNetIndex() != first->GetNetIndex()) {
            return false;
        }
        if (obj->GetLayer() == 0) {
            continue;
        }
        if (layer == 0) {
            layer = obj->GetLayer();
        } else if (obj->GetLayer() != layer) {
            return false;
        }
    }
    return true;
}

int32_t ClassifyObjects(const std::vector<DrawObj*>& objects, bool checkNet) {
    // This test also turns away lists with a null entry, which NextClass relies on when it reads
    // each object.
    if (!SameNetAndLayer(objects, checkNet)) {
        return kNoClass;
    }
    int32_t c = kNoClass;
    for (const DrawObj* obj : objects) {
        c = NextClass(c, obj, objects.size() == 1);
        // The return has to come at once, because kNoClass is also the starting value 0: carrying
        // on would let the next object begin a fresh class and hide the mixture. An empty list
        // never enters the loop and ends as kNoClass.
        if (c == kNoClass) {
            return kNoClass;
        }
    }
    return c;
}

// With byFirst, 1 means a's end point and -1 its start; without it, 1 means b's start and -1 its
// end. The result 1 is tested first and wins when both ends touch. For a (0,0)-(10,0) and b
// (10,5)-(10,0), byFirst gives 1 and the other form gives -1.
int32_t TouchingEnd(const DrawObj* a, const DrawObj* b, bool byFirst) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    const AppPoint aStart = StartPoint(a);
    const AppPoint aEnd = EndPoint(a);
    const AppPoint bStart = StartPoint(b);
    const AppPoint bEnd = EndPoint(b);
    if (byFirst) {
        if (bStart == aEnd || bEnd == aEnd) {
            return 1;
        }
        return bStart == aStart || bEnd == aStart ? -1 : 0;
    }
    if (bStart == aEnd || bStart == aStart) {
        return 1;
    }
    return bEnd == aEnd || bEnd == aStart ? -1 : 0;
}

void ReverseLine(DrawObj* object) {
    if (!IsLine(object)) {
        return;
    }
    auto* line = static_cast<Line*>(object);
    // Both points are copied before either end is written; otherwise the second write could read
    // the end just changed.
    const AppPoint start = line->StartPoint();
    const AppPoint end = line->EndPoint();
    line->SetFirstEnd(end);
    line->UpdateBounds();
    line->SetSecondEnd(start);
    line->UpdateBounds();
}

// The pair is ordered: a comes first and b follows, so a line in place a should finish at the
// shared point and a line in place b should begin there. At most one line is turned in a call, and
// points must match exactly.
bool OrientPair(DrawObj* a, DrawObj* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsPadOrVia(a)) {
        if (!IsLine(b)) {
            return false;
        }
        const AppPoint at = static_cast<const PadVia*>(a)->location;
        // The line comes after the pad or via, so it has to lead away from it. With the pad at
        // (0,0), a line (5,0)-(0,0) is turned into (0,0)-(5,0).
        if (EndPoint(b) == at) {
            ReverseLine(b);
            return true;
        }
        return StartPoint(b) == at;
    }
    if (IsPadOrVia(b)) {
        if (!IsLine(a)) {
            return false;
        }
        const AppPoint at = static_cast<const PadVia*>(b)->location;
        // Here the line comes first and has to arrive at the pad or via, the mirror of the case
        // above.
        if (StartPoint(a) == at) {
            ReverseLine(a);
            return true;
        }
        return EndPoint(a) == at;
    }
    if (IsArc(a)) {
        if (!IsLine(b)) {
            return false;
        }
        // Either end of the arc counts as the meeting point, since only the line can be turned to
        // suit.
        if (EndPoint(b) == StartPoint(a) || EndPoint(b) == EndPoint(a)) {
            ReverseLine(b);
        }
        return true;
    }
    if (IsArc(b)) {
        if (!IsLine(a)) {
            return false;
        }
        if (StartPoint(a) == StartPoint(b) || StartPoint(a) == EndPoint(b)) {
            ReverseLine(a);
        }
        return true;
    }
    if (!IsLine(a) || !IsLine(b)) {
        return false;
    }
    // Between two lines, a keeps its direction and only b may be turned: a (0,0)-(10,0) with b
    // (10,5)-(10,0) makes b (10,0)-(10,5). A pair that shares only a's start point is refused.
    if (EndPoint(a) == StartPoint(b)) {
        return true;
    }
    if (EndPoint(a) == EndPoint(b)) {
        ReverseLine(b);
        return true;
    }
    return false;
}

}  // namespace ProbeUtils
