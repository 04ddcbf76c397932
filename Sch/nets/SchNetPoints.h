// Where a schematic net member connects, and the small searches the net passes share: the
// points of a pin end, junction, bus entry, wire, port pin or port, and walks of a sheet's
// index at a point or over a box.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;
class Locator;
class SchNet;
class SchPort;

// At most two connection points: a wire's two ends, a double port's two pins.
struct ConnectionPoints {
    AppPoint at[2];
    int32_t count = 0;
};

// The object's connection points; false (no point) for a kind that has none of its own.
bool GetConnectionPoints(const DrawObj& obj, ConnectionPoints& out);
// The point of a port's first pin (the port's own point) and of its second pin, when it has one.
AppPoint PortFirstPoint(const SchPort& port);
bool PortSecondPoint(const SchPort& port, AppPoint& out);

// The members of a small net that a search of a sheet's index at a point would meet: its
// wires, dots and bus entries by their own boxes, its pins by their symbols' boxes. Looking
// through a few members costs less than the search, whose grids are seldom at hand when one
// net's pass comes to them. Usable only while every member is filed and the net is small; the
// list follows what is filed or taken out.
class NetMembersAtPoint {
public:
    static constexpr int32_t kMostMembers = 64;

    explicit NetMembersAtPoint(const SchNet& net);
    // False when the index must be searched instead.
    bool Usable();
    int32_t NetId() const;
    // The members of the kind on the sheet whose filed box touches the point, in member order.
    template <class Fn>
    void ForEachAt(int32_t sheet, const AppPoint& p, int32_t kind, Fn&& fn) {
        for (const Member& m : members_) {
            if (m.kind == kind && m.sheet == sheet && Touches(*m.filed, p)) {
                fn(m.obj);
            }
        }
    }

private:
    struct Member {
        DrawObj* obj;
        const DrawObj* filed;
        int32_t kind;
        int32_t sheet;
    };
    static bool Touches(const DrawObj& filed, const AppPoint& p);
    void Refresh();

    const SchNet& net_;
    std::vector<Member> members_;
    bool listed_ = false;
    bool usable_ = false;
    uint64_t indexChanges_ = 0;
    uint32_t memberChanges_ = 0;
};

// The empty box at the point: what searches at a point ask the index for.
inline AppRect PointBox(const AppPoint& p) { return AppRect(AppRect::kCorners, p.x, p.y, p.x, p.y); }

// The objects of the kinds whose boxes touch the rectangle, collected before anything changes:
// the index refuses changes while it is walked. Empty without an index.
std::vector<DrawObj*> ObjectsTouching(Locator* index, const AppRect& rect, const int32_t* kinds);
