// When schematic objects connect: their connection points, the test of one point, the test of
// two objects, what lies at a point, and the group connected to an object. Connection is exact:
// a point of one equals a point of the other on the same sheet; the middle of a wire counts
// only where the caller asks.
#define ZASSERT_SOURCE "Sch/SchNet"

#include <algorithm>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/nets/SheetPointKey.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PortPin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "gen/Assert.h"

namespace {

// What the group search looks for at each point.
constexpr int32_t kGroupKinds[] = {ObjKind::kWire, ObjKind::kJunction, ObjKind::kSymbol,
                                   ObjKind::kBusEntry, ObjKind::kPort, 0};

bool IsWire(const DrawObj& obj) { return obj.GetKind() == ObjKind::kWire; }

bool LiesOnWire(const AppPoint& p, const DrawObj& wire) {
    return IsWire(wire) && static_cast<const Wire&>(wire).ContainsPoint(p);
}

bool SharesPoint(const ConnectionPoints& a, const ConnectionPoints& b) {
    for (int32_t i = 0; i < a.count; ++i) {
        for (int32_t j = 0; j < b.count; ++j) {
            if (a.at[i] == b.at[j]) {
                return true;
            }
        }
    }
    return false;
}

bool AnyPointOn(const ConnectionPoints& points, const DrawObj& wire) {
    for (int32_t i = 0; i < points.count; ++i) {
        if (LiesOnWire(points.at[i], wire)) {
            return true;
        }
    }
    return false;
}

// The objects of a sheet that can join a group at each point, in the order the index walks
// them. A group meets most of its points from two sides (two wires at a joint, a wire at a
// pin); the second side takes the first one's finding instead of searching again.
template <class JoinsAt>
class GroupPoints {
public:
    GroupPoints(Locator* index, const JoinsAt& joinsAt) : index_(index), joinsAt_(joinsAt) {}

    std::span<DrawObj* const> At(const AppPoint& p) {
        const uint64_t key =
            (uint64_t{static_cast<uint32_t>(p.x)} << 32) | static_cast<uint32_t>(p.y);
        auto [it, made] = ranges_.try_emplace(key);
        if (made) {
            it->second.first = found_.size();
            LocIter walk(index_);
            for (DrawObj* obj = walk.StartTouching(PointBox(p), kGroupKinds); obj != nullptr;
                 obj = walk.Next()) {
                if (joinsAt_(*obj, p)) {
                    found_.push_back(obj);
                }
            }
            it->second.second = found_.size();
        }
        return std::span<DrawObj* const>(found_.data() + it->second.first,
                                         it->second.second - it->second.first);
    }

private:
    Locator* index_;
    const JoinsAt& joinsAt_;
    std::vector<DrawObj*> found_;
    std::unordered_map<uint64_t, std::pair<size_t, size_t>> ranges_;
};

void ClearVisited(const std::vector<DrawObj*>& objects) {
    for (DrawObj* obj : objects) {
        obj->SetMark(schmark::kVisited, false);
    }
}

}  // namespace

AppPoint PortFirstPoint(const SchPort& port) {
    return port.FirstPin() != nullptr ? port.FirstPin()->FreeEnd() : port.GetLocation();
}

bool PortSecondPoint(const SchPort& port, AppPoint& out) {
    if (port.SecondPin() == nullptr) {
        return false;
    }
    out = port.SecondPin()->FreeEnd();
    return true;
}

bool GetConnectionPoints(const DrawObj& obj, ConnectionPoints& out) {
    out.count = 0;
    switch (obj.GetKind()) {
        case ObjKind::kPin:
            out.at[out.count++] = static_cast<const Pin&>(obj).GetEndPoint();
            return true;
        case ObjKind::kJunction:
            out.at[out.count++] = static_cast<const Junction&>(obj).GetLocation();
            return true;
        case ObjKind::kBusEntry:
            static_cast<const ChicFoot&>(obj).GetWirePoint(out.at[out.count++]);
            return true;
        case ObjKind::kWire: {
            const auto& wire = static_cast<const Wire&>(obj);
            out.at[out.count++] = wire.StartPoint();
            out.at[out.count++] = wire.EndPoint();
            return true;
        }
        case ObjKind::kPortPin:
            out.at[out.count++] = static_cast<const PortPin&>(obj).FreeEnd();
            return true;
        case ObjKind::kPort: {
            const auto& port = static_cast<const SchPort&>(obj);
            out.at[out.count++] = PortFirstPoint(port);
            if (PortSecondPoint(port, out.at[out.count])) {
                ++out.count;
            }
            return true;
        }
        default:
            return false;
    }
}

std::vector<DrawObj*> ObjectsTouching(Locator* index, const AppRect& rect, const int32_t* kinds) {
    std::vector<DrawObj*> found;
    if (index == nullptr) {
        return found;
    }
    LocIter it(index);
    for (DrawObj* obj = it.StartTouching(rect, kinds); obj != nullptr; obj = it.Next()) {
        found.push_back(obj);
    }
    return found;
}

NetMembersAtPoint::NetMembersAtPoint(const SchNet& net) : net_(net) {}

bool NetMembersAtPoint::Usable() {
    if (!SchNet::FiledMembersScope::IsOpen()) {
        return false;
    }
    if (!listed_ || indexChanges_ != Locator::ChangeCount() ||
        memberChanges_ != net_.GetMemberChanges()) {
        Refresh();
    }
    return usable_;
}

int32_t NetMembersAtPoint::NetId() const {
    return net_.GetIndex();
}

bool NetMembersAtPoint::Touches(const DrawObj& filed, const AppPoint& p) {
    return RectHoldsPoint(filed.GetBounds(), p);
}

void NetMembersAtPoint::Refresh() {
    listed_ = true;
    indexChanges_ = Locator::ChangeCount();
    memberChanges_ = net_.GetMemberChanges();
    members_.clear();
    const int32_t count = net_.GetNodeCount() + net_.GetObjectCount();
    usable_ = count <= kMostMembers;
    if (usable_) {
        members_.reserve(static_cast<size_t>(std::max(0, count)));
    }
    for (DrawObj* m = net_.GetHead(); usable_ && m != nullptr; m = m->GetNextInNet()) {
        const DrawObj* filed = m;
        usable_ = m->GetNetIndex() == net_.GetIndex();
        if (usable_ && m->GetKind() == ObjKind::kPin) {
            filed = static_cast<const Pin*>(m)->GetOwner();
            // A pin is met through its symbol on the same sheet.
            usable_ = filed != nullptr && filed->GetLayer() == m->GetLayer();
        }
        if (usable_) {
            members_.push_back({m, filed, m->GetKind(), m->GetLayer()});
        }
    }
    if (!usable_) {
        members_.clear();
    }
}

bool SchNet::IsConnectionPoint(const DrawObj& obj, const AppPoint& point, int32_t sheet) {
    if (obj.GetLayer() != sheet) {
        return false;
    }
    ConnectionPoints points;
    if (!GetConnectionPoints(obj, points)) {
        ZASSERT_FAILED();
        return false;
    }
    for (int32_t i = 0; i < points.count; ++i) {
        if (points.at[i] == point) {
            return true;
        }
    }
    return false;
}

bool SchNet::ObjectsTouch(const DrawObj& a, const DrawObj& b, bool allowInterior) {
    if (&a == &b) {
        ZASSERT_FAILED();
        return false;
    }
    if (a.GetLayer() != b.GetLayer()) {
        return false;
    }
    // A pin has one point and no middle that counts: two pins (the filing of a symbol asks
    // about every pin pair under it) touch only end to end.
    if (a.GetKind() == ObjKind::kPin && b.GetKind() == ObjKind::kPin) {
        return static_cast<const Pin&>(a).GetEndPoint() == static_cast<const Pin&>(b).GetEndPoint();
    }
    ConnectionPoints pa;
    ConnectionPoints pb;
    if (!GetConnectionPoints(a, pa)) {
        ZASSERT_FAILED();
        pa.count = 1;
    }
    if (!GetConnectionPoints(b, pb)) {
        ZASSERT_FAILED();
        pb.count = 1;
    }
    const DrawObj* first = &a;
    const DrawObj* second = &b;
    // The one with fewer points first; of a wire and a port, the port; of two single points,
    // a bus entry, so that nothing but a wire or port touches one either way round.
    const bool swap = pa.count > pb.count ||
                      (pa.count == 2 && pb.count == 2 && IsWire(a) &&
                       b.GetKind() == ObjKind::kPort) ||
                      (pa.count == 1 && pb.count == 1 && b.GetKind() == ObjKind::kBusEntry &&
                       a.GetKind() != ObjKind::kBusEntry);
    if (swap) {
        std::swap(first, second);
        std::swap(pa, pb);
    }
    if (first->GetKind() == ObjKind::kBusEntry) {
        const int32_t kind = second->GetKind();
        if (kind != ObjKind::kWire && kind != ObjKind::kPort) {
            return false;
        }
        return SharesPoint(pa, pb) || (allowInterior && LiesOnWire(pa.at[0], *second));
    }
    if (SharesPoint(pa, pb)) {
        return true;
    }
    if (!allowInterior) {
        return false;
    }
    if (pa.count == 2 && pb.count == 2) {
        return (IsWire(*first) && AnyPointOn(pb, *first)) ||
               (IsWire(*second) && AnyPointOn(pa, *second));
    }
    return pa.count == 1 && pb.count == 2 && LiesOnWire(pa.at[0], *second);
}

bool SchNet::CollectAtPoint(const AppPoint& point, int32_t sheet, const int32_t* kinds,
                            std::vector<DrawObj*>& out) {
    if (!out.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    Locator* index = SchNetMgr::SheetIndex(sheet);
    if (index == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    LocIter it(index);
    for (DrawObj* obj = it.StartAtPoint(point, kinds); obj != nullptr; obj = it.Next()) {
        switch (obj->GetKind()) {
            case ObjKind::kLine:
            case ObjKind::kWire:
            case ObjKind::kBus:
                if (obj->ContainsPoint(point)) {
                    out.push_back(obj);
                }
                break;
            case ObjKind::kSymbol:
                for (Pin* pin : static_cast<Symbol*>(obj)->Pins()) {
                    if (pin->IsOnPinLine(point)) {
                        out.push_back(pin);
                    }
                }
                break;
            default:
                ZASSERT_FAILED();
                break;
        }
    }
    return true;
}

bool SchNet::CollectConnected(DrawObj* start, std::vector<DrawObj*>& out, bool sameNetOnly) {
    if (!out.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    if (start == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (start->GetKind() == ObjKind::kBus || start->GetKind() == ObjKind::kSymbol) {
        return true;
    }
    const int32_t sheet = start->GetLayer();
    ZASSERT(sheet >= 1);
    Locator* index = SchNetMgr::SheetIndex(sheet);
    if (index == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t netId = GetIndex();
    out.push_back(start);
    start->SetMark(schmark::kVisited, true);
    std::vector<DrawObj*> work;
    const auto take = [&](DrawObj* obj) {
        out.push_back(obj);
        obj->SetMark(schmark::kVisited, true);
        work.push_back(obj);
    };
    const auto pinJoins = [&](const Pin& pin, const AppPoint& p) {
        return pin.GetEndPoint() == p && (!sameNetOnly || pin.GetNetIndex() == netId);
    };
    // What can join the group at a point does not change while it is gathered.
    const auto joinsAt = [&](DrawObj& obj, const AppPoint& p) {
        if (obj.GetKind() == ObjKind::kSymbol) {
            const auto& pins = static_cast<Symbol&>(obj).Pins();
            return std::any_of(pins.begin(), pins.end(),
                               [&](const Pin* pin) { return pinJoins(*pin, p); });
        }
        return (!sameNetOnly || obj.GetNetIndex() == netId) && IsConnectionPoint(obj, p, sheet);
    };
    GroupPoints found(index, joinsAt);
    DrawObj* current = start;
    while (current != nullptr) {
        ConnectionPoints points;
        if (!GetConnectionPoints(*current, points)) {
            ZASSERT_FAILED();
        }
        for (int32_t i = 0; i < points.count; ++i) {
            const AppPoint& p = points.at[i];
            for (DrawObj* obj : found.At(p)) {
                if (obj->GetMark(schmark::kVisited)) {
                    continue;
                }
                if (obj->GetKind() == ObjKind::kSymbol) {
                    for (Pin* pin : static_cast<Symbol*>(obj)->Pins()) {
                        if (!pin->GetMark(schmark::kVisited) && pinJoins(*pin, p)) {
                            take(pin);
                            break;
                        }
                    }
                    continue;
                }
                take(obj);
            }
        }
        current = nullptr;
        if (!work.empty()) {
            current = work.back();
            work.pop_back();
        }
    }
    ClearVisited(out);
    return true;
}

namespace {

// The first member met at each sheet point. A net's few points are kept in one array and found
// by a scan, which costs far less than building a hash table for them; past a few dozen the
// points move into one.
class FirstMemberAtPoint {
public:
    // The member first met at the point; the given one, now filed there, when none was.
    int32_t FirstOr(const SheetPointKey& key, int32_t member) {
        if (!hashed_.empty()) {
            return hashed_.try_emplace(key, member).first->second;
        }
        for (const Entry& e : flat_) {
            if (e.key == key) {
                return e.first;
            }
        }
        flat_.push_back({key, member});
        if (flat_.size() > kFlatLimit) {
            for (const Entry& e : flat_) {
                hashed_.emplace(e.key, e.first);
            }
            flat_.clear();
        }
        return member;
    }

private:
    static constexpr size_t kFlatLimit = 32;
    struct Entry {
        SheetPointKey key;
        int32_t first;
    };
    std::vector<Entry> flat_;
    std::unordered_map<SheetPointKey, int32_t, SheetPointKeyHash> hashed_;
};

// The net's members joined wherever two of them share a connection point on a sheet: the
// groups CollectConnected gathers, as long as the index meets each member at its points.
class MemberGroups {
public:
    void Reserve(size_t members) {
        members_.reserve(members);
        parent_.reserve(members);
    }
    // False when a member cannot be placed as the index would meet it.
    bool Add(DrawObj& obj, int32_t netId) {
        const int32_t sheet = obj.GetLayer();
        if (sheet < 1 || obj.GetNetIndex() != netId || SchNetMgr::SheetIndex(sheet) == nullptr) {
            return false;
        }
        // The index meets a pin through its symbol, anything else through its own box.
        const DrawObj* filed = &obj;
        switch (obj.GetKind()) {
            case ObjKind::kPin:
                filed = static_cast<const Pin&>(obj).GetOwner();
                if (filed == nullptr || filed->GetLayer() != sheet) {
                    return false;
                }
                break;
            case ObjKind::kWire:
            case ObjKind::kJunction:
            case ObjKind::kBusEntry:
            case ObjKind::kPort:
                break;
            default:
                return false;
        }
        ConnectionPoints points;
        if (!GetConnectionPoints(obj, points)) {
            return false;
        }
        const int32_t self = static_cast<int32_t>(members_.size());
        members_.push_back(&obj);
        parent_.push_back(self);
        for (int32_t i = 0; i < points.count; ++i) {
            if (!RectHoldsPoint(filed->GetBounds(), points.at[i])) {
                return false;
            }
            const int32_t first = firstAt_.FirstOr(KeyOf(sheet, points.at[i]), self);
            if (first != self) {
                Join(first, self);
            }
        }
        return true;
    }

    // Every group, each in member order, the groups in the order of their first members.
    std::vector<std::vector<DrawObj*>> Groups() {
        std::vector<std::vector<DrawObj*>> groups;
        std::vector<int32_t> slot(members_.size(), -1);
        for (size_t i = 0; i < members_.size(); ++i) {
            const auto root = static_cast<size_t>(Root(static_cast<int32_t>(i)));
            if (slot[root] < 0) {
                slot[root] = static_cast<int32_t>(groups.size());
                groups.emplace_back();
            }
            std::vector<DrawObj*>& group = groups[static_cast<size_t>(slot[root])];
            // A port listed among the members and again among the ports is in its group once.
            if (std::find(group.begin(), group.end(), members_[i]) == group.end()) {
                group.push_back(members_[i]);
            }
        }
        return groups;
    }

    // Whether there is at most one group, or each holds a port or a power pin.
    bool EachCarriesName() {
        std::vector<char> named(members_.size(), 0);
        size_t groups = 0;
        for (size_t i = 0; i < members_.size(); ++i) {
            const auto root = static_cast<size_t>(Root(static_cast<int32_t>(i)));
            groups += root == i ? 1 : 0;
            const DrawObj& obj = *members_[i];
            if (obj.GetKind() == ObjKind::kPort || IsPowerPin(obj)) {
                named[root] = 1;
            }
        }
        if (groups <= 1) {
            return true;
        }
        for (size_t i = 0; i < members_.size(); ++i) {
            if (Root(static_cast<int32_t>(i)) == static_cast<int32_t>(i) && named[i] == 0) {
                return false;
            }
        }
        return true;
    }

private:
    using Key = SheetPointKey;
    static Key KeyOf(int32_t sheet, const AppPoint& p) { return Key::Of(sheet, p); }
    int32_t Root(int32_t i) {
        while (parent_[static_cast<size_t>(i)] != i) {
            const int32_t up = parent_[static_cast<size_t>(parent_[static_cast<size_t>(i)])];
            parent_[static_cast<size_t>(i)] = up;
            i = up;
        }
        return i;
    }
    void Join(int32_t a, int32_t b) {
        a = Root(a);
        b = Root(b);
        if (a != b) {
            parent_[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
        }
    }

    std::vector<DrawObj*> members_;
    std::vector<int32_t> parent_;
    FirstMemberAtPoint firstAt_;
};

}  // namespace

namespace {

bool JoinMembers(const SchNet& net, MemberGroups& groups) {
    if (!SchNet::FiledMembersScope::IsOpen()) {
        return false;
    }
    groups.Reserve(static_cast<size_t>(std::max(0, net.GetNodeCount() + net.GetObjectCount())) +
                   net.Ports().size());
    for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (!groups.Add(*m, net.GetIndex())) {
            return false;
        }
    }
    for (SchPort* port : net.Ports()) {
        if (!groups.Add(*port, net.GetIndex())) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SchNet::EveryGroupCarriesName() const {
    MemberGroups groups;
    return JoinMembers(*this, groups) && groups.EachCarriesName();
}

bool SchNet::GroupsOfMembers(std::vector<std::vector<DrawObj*>>& out) const {
    MemberGroups groups;
    if (!JoinMembers(*this, groups)) {
        return false;
    }
    out = groups.Groups();
    return true;
}
