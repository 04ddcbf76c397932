// Junction dots of a schematic net: made where three or more connections meet or a connection
// meets the middle of a wire, removed where fewer meet or another dot of the net sits; ports
// count for new dots when the configuration says so.
#define ZASSERT_SOURCE "Sch/SchNet"
#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/options/SchCfMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

const int32_t kWiresAndDots[] = {ObjKind::kWire, ObjKind::kJunction, 0};

bool PortsMakeDots() {
    const SchCfMgr* cf = GetSchCfMgr();
    return cf != nullptr && cf->GetJunctionsAtPorts();
}

bool IsWireEnd(const Wire& w, const AppPoint& p) { return w.StartPoint() == p || w.EndPoint() == p; }

// The wires and dots touching each point asked, in the order the index walks them, or for a
// small net its own ones (every reader looks at the net's alone, and counts them in any
// order). Whatever meets a wire's end touches that point, and wires meeting end to end ask the
// same point: it is searched once, until something is filed or taken out.
class WiresAndDotsAt {
public:
    explicit WiresAndDotsAt(NetMembersAtPoint* own = nullptr) : own_(own) {}
    NetMembersAtPoint* Own() const { return own_; }

    std::span<DrawObj* const> At(Locator* index, int32_t sheet, const AppPoint& p) {
        if (index == nullptr) {
            return {};
        }
        if (indexChanges_ != Locator::ChangeCount()) {
            found_.clear();
            ranges_.clear();
            indexChanges_ = Locator::ChangeCount();
        }
        const uint64_t key =
            (uint64_t{static_cast<uint32_t>(p.x)} << 32) | static_cast<uint32_t>(p.y);
        auto [it, made] = ranges_.try_emplace(std::make_pair(sheet, key));
        if (made) {
            it->second.first = found_.size();
            if (own_ != nullptr && own_->Usable()) {
                const auto add = [this](DrawObj* o) { found_.push_back(o); };
                own_->ForEachAt(sheet, p, ObjKind::kWire, add);
                own_->ForEachAt(sheet, p, ObjKind::kJunction, add);
#ifndef NDEBUG
                // The development build holds the net's own ones to the search's.
                ZASSERT(SameAsSearch(index, p, it->second.first));
#endif
            } else {
                LocIter walk(index);
                for (DrawObj* o = walk.StartTouching(PointBox(p), kWiresAndDots); o != nullptr;
                     o = walk.Next()) {
                    found_.push_back(o);
                }
            }
            it->second.second = found_.size();
        }
        return std::span<DrawObj* const>(found_.data() + it->second.first,
                                         it->second.second - it->second.first);
    }

private:
    [[maybe_unused]] bool SameAsSearch(Locator* index, const AppPoint& p, size_t first) const {
        std::vector<DrawObj*> searched;
        for (DrawObj* o : ObjectsTouching(index, PointBox(p), kWiresAndDots)) {
            if (o->GetNetIndex() == own_->NetId()) {
                searched.push_back(o);
            }
        }
        std::vector<DrawObj*> own(found_.begin() + static_cast<std::ptrdiff_t>(first),
                                  found_.end());
        std::sort(searched.begin(), searched.end());
        std::sort(own.begin(), own.end());
        return own == searched;
    }

    struct KeyHash {
        size_t operator()(const std::pair<int32_t, uint64_t>& k) const {
            return std::hash<uint64_t>()(k.second * 0x9E3779B97F4A7C15ull ^ uint64_t(k.first));
        }
    };
    NetMembersAtPoint* own_;
    uint64_t indexChanges_ = Locator::ChangeCount();
    std::vector<DrawObj*> found_;
    std::unordered_map<std::pair<int32_t, uint64_t>, std::pair<size_t, size_t>, KeyHash> ranges_;
};

// What meets a wire's end of its net: a dot there, and whether the end needs one (another wire
// passes through it, or more than two wires end there).
struct WireEndFacts {
    bool dotThere = false;
    bool needsDot = false;
};

WireEndFacts FactsAt(std::span<DrawObj* const> near, const Wire& w, const AppPoint& p) {
    WireEndFacts facts;
    int32_t wiresThere = 1;
    for (DrawObj* o : near) {
        if (o->GetNetIndex() != w.GetNetIndex()) {
            continue;
        }
        if (o->GetKind() == ObjKind::kJunction) {
            facts.dotThere = facts.dotThere || static_cast<Junction*>(o)->GetLocation() == p;
        } else if (o != &w && o->GetKind() == ObjKind::kWire) {
            const auto* d = static_cast<Wire*>(o);
            if (IsWireEnd(*d, p)) {
                ++wiresThere;
            } else if (d->ContainsPoint(p)) {
                ++wiresThere;
                facts.needsDot = true;
            }
        }
    }
    facts.needsDot = facts.needsDot || wiresThere > 2;
    return facts;
}

std::vector<AppPoint> ItemPoints(const DrawObj& item) {
    std::vector<AppPoint> out;
    if (item.GetKind() == ObjKind::kPin) {
        out.push_back(static_cast<const Pin&>(item).GetEndPoint());
    } else if (item.GetKind() == ObjKind::kPort) {
        const auto& port = static_cast<const SchPort&>(item);
        if (port.FirstPin() == nullptr) {
            ZASSERT_FAILED();
            return out;
        }
        out.push_back(PortFirstPoint(port));
        AppPoint second;
        if (PortSecondPoint(port, second)) {
            out.push_back(second);
        }
    } else {
        ZASSERT_FAILED();
    }
    return out;
}

// The pins of the net whose connection end is the point, found through the symbols at the
// point (a walk of the net would cost its whole length per point); at most the given number.
int32_t PinsEndingAt(Locator* index, const AppPoint& p, int32_t netId, const DrawObj* except,
                     int32_t most) {
    static const int32_t kSymbols[] = {ObjKind::kSymbol, 0};
    int32_t n = 0;
    for (DrawObj* o : ObjectsTouching(index, PointBox(p), kSymbols)) {
        for (const Pin* pin : static_cast<Symbol*>(o)->Pins()) {
            if (pin != except && pin->GetNetIndex() == netId && pin->GetEndPoint() == p &&
                ++n >= most) {
                return n;
            }
        }
    }
    return n;
}

// The same count from a small net's own pins on the sheet.
int32_t OwnPinsEndingAt(NetMembersAtPoint& own, int32_t sheet, const AppPoint& p,
                        const DrawObj* except, int32_t most) {
    int32_t n = 0;
    own.ForEachAt(sheet, p, ObjKind::kPin, [&](DrawObj* obj) {
        n += obj != except && static_cast<const Pin*>(obj)->GetEndPoint() == p ? 1 : 0;
    });
    return std::min(n, most);
}

}  // namespace

Junction* SchNet::CreateJunction(const AppPoint& point, int32_t sheet) {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto* dot = new (std::nothrow) Junction(point);
    if (dot == nullptr) {
        return nullptr;
    }
    dot->SetNetIndex(index);
    dot->SetLayer(static_cast<int16_t>(sheet));
    dot->UpdateBounds();
    if (!mgr->AddObject(dot, true, true)) {
        delete dot;
        return nullptr;
    }
    const Tool* tool = CurrentDesign != nullptr ? CurrentDesign->selectTool : nullptr;
    if (tool != nullptr &&
        (tool->GetState() == 5 || tool->GetState() == 12 || tool->GetState() == 15)) {
        SelectMember(*dot);
    }
    DrawIfShown(*dot);
    return dot;
}

// Whether a dot belongs at the point of the item (a pin, or a port's pin) on its sheet.
static bool DotNeededAt(const DrawObj& item, const AppPoint& p, bool& dotThere,
                        WiresAndDotsAt& found) {
    dotThere = false;
    Locator* index = SchNetMgr::SheetIndex(item.GetLayer());
    int32_t wiresEnding = 0;
    bool needed = false;
    for (DrawObj* o : found.At(index, item.GetLayer(), p)) {
        if (o->GetNetIndex() != item.GetNetIndex()) {
            continue;
        }
        if (o->GetKind() == ObjKind::kJunction) {
            if (static_cast<Junction*>(o)->GetLocation() == p) {
                dotThere = true;
                return false;
            }
            continue;
        }
        const auto* w = static_cast<Wire*>(o);
        if (IsWireEnd(*w, p)) {
            needed = ++wiresEnding >= 2 || needed;
        } else if (w->ContainsPoint(p)) {
            ++wiresEnding;
            needed = true;
        }
    }
    if (needed) {
        return true;
    }
    NetMembersAtPoint* own = found.Own();
    const int32_t pins = own != nullptr && own->Usable()
                             ? OwnPinsEndingAt(*own, item.GetLayer(), p, &item, 2)
                             : PinsEndingAt(index, p, item.GetNetIndex(), &item, 2);
#ifndef NDEBUG
    // The development build holds the net's own count to the search's.
    ZASSERT(pins == PinsEndingAt(index, p, item.GetNetIndex(), &item, 2));
#endif
    return wiresEnding + 1 + pins > 2;
}

bool SchNet::AddJunctions() {
    std::vector<DrawObj*> items = MembersOnDirtySheets(ObjKind::kPin);
    if (PortsMakeDots()) {
        items.insert(items.end(), Ports().begin(), Ports().end());
    }
    const std::vector<DrawObj*> wires = MembersOnDirtySheets(ObjKind::kWire);
    NetMembersAtPoint own(*this);
    // Shared by the pins' and the wires' ends: a wire ending at a pin asks the pin's point.
    WiresAndDotsAt found(&own);
    while (!items.empty()) {
        DrawObj* item = items.back();
        items.pop_back();
        for (const AppPoint& p : ItemPoints(*item)) {
            bool dotThere = false;
            if (DotNeededAt(*item, p, dotThere, found) &&
                CreateJunction(p, item->GetLayer()) == nullptr) {
                return false;
            }
        }
    }
    for (DrawObj* obj : wires) {
        auto* w = static_cast<Wire*>(obj);
        const AppPoint s = w->StartPoint();
        const AppPoint e = w->EndPoint();
        Locator* index = SchNetMgr::SheetIndex(w->GetLayer());
        const WireEndFacts atS = FactsAt(found.At(index, w->GetLayer(), s), *w, s);
        const WireEndFacts atE = FactsAt(found.At(index, w->GetLayer(), e), *w, e);
        if (atS.dotThere && atE.dotThere) {
            continue;
        }
        if (atS.needsDot && !atS.dotThere && CreateJunction(s, w->GetLayer()) == nullptr) {
            return false;
        }
        if (atE.needsDot && !atE.dotThere && CreateJunction(e, w->GetLayer()) == nullptr) {
            return false;
        }
    }
    return true;
}

// The connections at a dot's point, up to three: wire ends, ports and pins of the net; 0 when
// another dot of the net is there.
static int32_t ConnectionsAtDot(Junction& dot) {
    const AppPoint p = dot.GetLocation();
    Locator* index = SchNetMgr::SheetIndex(dot.GetLayer());
    static const int32_t kinds[] = {ObjKind::kWire, ObjKind::kJunction, ObjKind::kPort, 0};
    int32_t count = 0;
    for (DrawObj* o : ObjectsTouching(index, dot.GetBounds(), kinds)) {
        if (o == &dot || o->GetNetIndex() != dot.GetNetIndex()) {
            continue;
        }
        if (o->GetKind() == ObjKind::kJunction) {
            if (static_cast<Junction*>(o)->GetLocation() == p) {
                return 0;
            }
            continue;
        }
        if (SchNet::IsConnectionPoint(*o, p, dot.GetLayer()) && ++count > 2) {
            return count;
        }
    }
    return count + PinsEndingAt(index, p, dot.GetNetIndex(), nullptr, 3 - count);
}

bool SchNet::RemoveRedundantJunctions() {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    NetPassScope scope;
    std::vector<DrawObj*> dots = MembersOnDirtySheets(ObjKind::kJunction);
    for (size_t i = 0; i < dots.size();) {
        auto* dot = static_cast<Junction*>(dots[i]);
        if (ConnectionsAtDot(*dot) >= 3) {
            ++i;
            continue;
        }
        dots.erase(dots.begin() + static_cast<std::ptrdiff_t>(i));
        if (!RemoveMember(*mgr, dot)) {
            ZASSERT_FAILED();
            return false;
        }
        i = 0;
    }
    return true;
}

bool SchNet::RemovePortJunctions() {
    SchNetMgr* mgr = GetNetMgr();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    NetPassScope scope;
    std::vector<Junction*> doomed;
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() != ObjKind::kJunction) {
            continue;
        }
        auto* dot = static_cast<Junction*>(m);
        const AppPoint p = dot->GetLocation();
        static const int32_t kinds[] = {ObjKind::kWire, ObjKind::kPort, 0};
        bool byPort = false;
        int32_t count = 0;
        for (DrawObj* o :
             ObjectsTouching(SchNetMgr::SheetIndex(dot->GetLayer()), dot->GetBounds(), kinds)) {
            if (o->GetNetIndex() != index || !IsConnectionPoint(*o, p, dot->GetLayer())) {
                continue;
            }
            byPort = byPort || o->GetKind() == ObjKind::kPort;
            ++count;
        }
        if (byPort && count < 4) {
            doomed.push_back(dot);
        }
    }
    for (Junction* dot : doomed) {
        if (!RemoveMember(*mgr, dot)) {
            ZASSERT_FAILED();
            return false;
        }
    }
    return true;
}

bool SchNet::AddPortJunctions() {
    const std::vector<SchPort*> ports = Ports();
    WiresAndDotsAt found;
    for (SchPort* port : ports) {
        for (const AppPoint& p : ItemPoints(*port)) {
            bool dotThere = false;
            if (DotNeededAt(*port, p, dotThere, found) &&
                CreateJunction(p, port->GetLayer()) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

void SchNetMgr::ApplyPortJunctionOption(bool on) {
    std::vector<SchNet*> nets;
    for (int32_t i = 1; i < GetCount(); ++i) {
        if (SchNet* net = GetSchNet(i); net != nullptr) {
            nets.push_back(net);
        }
    }
    for (SchNet* net : nets) {
        if (!(on ? net->AddPortJunctions() : net->RemovePortJunctions())) {
            ZASSERT_FAILED();
        }
    }
}
