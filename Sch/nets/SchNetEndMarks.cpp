// The end marks of a schematic net: whether each end of its wires, and each port pin, meets
// another object of the net. A whole pass rechecks every end on the net's dirty sheets. A
// change order that takes a pin off a net or puts one on changes the net at a few points only:
// inside its watch the net keeps what it owes since its last pass (the points where members
// joined, left or moved) and the pass rechecks only the ends at those points, in the same
// order and with the same marks as a whole pass.
#define ZASSERT_SOURCE "Sch/SchNet"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/nets/SchNtMgr.h"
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

constexpr int32_t kAtConnectionPoint[] = {ObjKind::kWire, ObjKind::kSymbol, ObjKind::kPort,
                                          ObjKind::kBusEntry, 0};
// Past this many owed points a whole pass costs less than the search of the list.
constexpr size_t kMaxOwedPoints = 64;
constexpr int32_t kCoveredWords = (SchNet::kSheetBits + 31) / 32;

// A pin of a symbol of the net with its connection end at the point.
bool NetPinEndsAt(const Symbol& symbol, const AppPoint& p, int32_t netId) {
    for (const Pin* pin : symbol.Pins()) {
        if (pin->GetNetIndex() == netId && pin->GetEndPoint() == p) {
            return true;
        }
    }
    return false;
}

// Whether a wire, bus entry, pin or port of the net other than except connects at the point of
// the sheet. Every connection point lies inside its object's bounds, so the objects whose
// bounds touch the point are the only ones that can meet there.
bool NetConnectsAt(Locator* index, const AppPoint& p, int32_t sheet, int32_t netId,
                   const DrawObj* except) {
    if (index == nullptr) {
        return false;
    }
    LocIter it(index);
    for (DrawObj* obj = it.StartTouching(PointBox(p), kAtConnectionPoint); obj != nullptr;
         obj = it.Next()) {
        if (obj == except) {
            continue;
        }
        const bool connects =
            obj->GetKind() == ObjKind::kSymbol
                ? NetPinEndsAt(*static_cast<Symbol*>(obj), p, netId)
                : obj->GetNetIndex() == netId && SchNet::IsConnectionPoint(*obj, p, sheet);
        if (connects) {
            return true;
        }
    }
    return false;
}

// Objects of a net at points of its sheets: the first object met at each point, and whether
// another met it there too (an object is counted once however many of its points lie there).
class NetPointTable {
public:
    struct Slot {
        AppPoint at;
        int32_t sheet = 0;
        bool used = false;
        bool several = false;
        // Searched to the end (a member table's slots are always).
        bool complete = true;
        const DrawObj* first = nullptr;

        void Meet(const DrawObj* obj) {
            if (first == nullptr) {
                first = obj;
            } else if (obj != first) {
                several = true;
            }
        }
        // Whether an object other than except is here.
        bool HoldsOtherThan(const DrawObj* except) const {
            return several || (first != nullptr && first != except);
        }
    };

    // The slot of the point, made empty when it is new (then made is set).
    Slot& At(int32_t sheet, const AppPoint& p, bool* made = nullptr) {
        if ((used_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        Slot& slot = Probe(sheet, p);
        if (!slot.used) {
            slot.used = true;
            slot.sheet = sheet;
            slot.at = p;
            ++used_;
            if (made != nullptr) {
                *made = true;
            }
        }
        return slot;
    }
    // The point's slot, or null when nothing was met there.
    const Slot* Find(int32_t sheet, const AppPoint& p) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const Slot& slot = const_cast<NetPointTable*>(this)->Probe(sheet, p);
        return slot.used ? &slot : nullptr;
    }
    void Clear() {
        slots_.clear();
        used_ = 0;
    }

private:
    Slot& Probe(int32_t sheet, const AppPoint& p) {
        const size_t mask = slots_.size() - 1;
        uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) ^
                     static_cast<uint32_t>(p.y) ^ (static_cast<uint64_t>(sheet) << 17);
        h *= 0x9E3779B97F4A7C15ull;
        for (size_t i = static_cast<size_t>(h >> 32) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.used || (slot.sheet == sheet && slot.at == p)) {
                return slot;
            }
        }
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
        for (const Slot& slot : old) {
            if (slot.used) {
                Probe(slot.sheet, slot.at) = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

int32_t gFiledMembersScopes = 0;

}  // namespace

SchNet::FiledMembersScope::FiledMembersScope() {
    ++gFiledMembersScopes;
}

SchNet::FiledMembersScope::~FiledMembersScope() {
    --gFiledMembersScopes;
}

bool SchNet::FiledMembersScope::IsOpen() {
    return gFiledMembersScopes > 0;
}

// What a whole pass knows of the points it asks about. The answer at a point is whether an
// object of the net other than the asking one connects there. Where every member is filed
// (a read's finishing), a member of the net connecting at the point answers yes, as the
// search would find it, and no member there answers no: what the search meets of the net is
// its members, all of them noted. A member the search would not meet at its point (a damaged
// file's bounds that miss the object's own points, a point off the sheet's workspace) is not
// noted there, and the point is searched. Elsewhere the points are searched. Each search's finding is kept:
// two wires meeting end to end, or a wire ending at a port's pin, ask the same point. Nothing
// is filed or taken out while the pass runs; if something were, what was learnt is dropped.
class SchNet::EndMarkAnswers {
public:
    // The net's members and ports on its dirty sheets, as the pass walks them.
    EndMarkAnswers(const SchNet& net, const std::vector<DrawObj*>& members,
                   const std::vector<DrawObj*>& ports)
        : netId_(net.GetIndex()), indexChanges_(Locator::ChangeCount()) {
        if (gFiledMembersScopes > 0) {
            NoteMembers(members, ports);
            allNoted_ = true;
        }
    }

    bool ConnectsAt(Locator* index, const AppPoint& p, int32_t sheet, const DrawObj* except) {
        if (index == nullptr) {
            return false;
        }
        if (indexChanges_ != Locator::ChangeCount()) {
            members_.Clear();
            doubtful_.Clear();
            searched_.Clear();
            allNoted_ = false;
            indexChanges_ = Locator::ChangeCount();
        }
        if (const NetPointTable::Slot* member = members_.Find(sheet, p);
            member != nullptr && member->HoldsOtherThan(except)) {
            return true;
        }
        if (allNoted_ && doubtful_.Find(sheet, p) == nullptr) {
            return false;
        }
        bool made = false;
        NetPointTable::Slot& found = searched_.At(sheet, p, &made);
        if (made || (!found.complete && !found.HoldsOtherThan(except))) {
            Search(index, found, except);
        }
        return found.HoldsOtherThan(except);
    }

private:
    // The members a search at their points would find: wires, bus entries and ports by their
    // connection points, pins by their ends (the search meets their symbols).
    void NoteMembers(const std::vector<DrawObj*>& members, const std::vector<DrawObj*>& ports) {
        const auto note = [this](const DrawObj& obj) {
            ConnectionPoints points;
            if (!GetConnectionPoints(obj, points)) {
                return;
            }
            const int32_t sheet = obj.GetLayer();
            const Locator* index = SchNetMgr::SheetIndex(sheet);
            // The search meets a pin through its symbol.
            const DrawObj* met = obj.GetKind() == ObjKind::kPin
                                     ? static_cast<const Pin&>(obj).GetOwner()
                                     : &obj;
            for (int32_t i = 0; i < points.count; ++i) {
                const AppPoint& p = points.at[i];
                if (index != nullptr && met != nullptr && MeetsAt(*index, *met, p)) {
                    members_.At(sheet, p).Meet(&obj);
                } else {
                    doubtful_.At(sheet, p);
                }
            }
        };
        for (DrawObj* m : members) {
            const int32_t kind = m->GetKind();
            if (kind == ObjKind::kWire || kind == ObjKind::kBusEntry || kind == ObjKind::kPin) {
                note(*m);
            }
        }
        for (DrawObj* port : ports) {
            note(*port);
        }
    }

    // Whether a search at the point surely meets the object: the point lies on the sheet's
    // workspace and inside the object's bounds.
    static bool MeetsAt(const Locator& index, const DrawObj& obj, const AppPoint& p) {
        const AppRect& ws = index.GetWorkspace();
        return p.x >= ws.left && p.x <= ws.right && p.y >= ws.bottom && p.y <= ws.top &&
               Locator::BoxesTouch(obj.GetBounds(), PointBox(p));
    }

    // The plain search, stopping as it does at the first object other than except; the slot
    // is complete when the walk met every object there (or two, which answers every asker).
    void Search(Locator* index, NetPointTable::Slot& slot, const DrawObj* except) const {
        slot.first = nullptr;
        slot.several = false;
        slot.complete = true;
        LocIter it(index);
        for (DrawObj* obj = it.StartTouching(PointBox(slot.at), kAtConnectionPoint);
             obj != nullptr && !slot.several; obj = it.Next()) {
            const bool connects = obj->GetKind() == ObjKind::kSymbol
                                      ? NetPinEndsAt(*static_cast<Symbol*>(obj), slot.at, netId_)
                                      : obj->GetNetIndex() == netId_ &&
                                            SchNet::IsConnectionPoint(*obj, slot.at, slot.sheet);
            if (!connects) {
                continue;
            }
            slot.Meet(obj);
            if (!slot.several && obj != except) {
                slot.complete = false;
                return;
            }
        }
    }

    int32_t netId_;
    uint64_t indexChanges_;
    bool allNoted_ = false;
    NetPointTable members_;
    // Points where a member was not noted: they are searched.
    NetPointTable doubtful_;
    NetPointTable searched_;
};

namespace {

// The marks a whole pass gives the wire's two ends.
uint8_t WireMarks(const Wire& wire, int32_t netId) {
    const int32_t sheet = wire.GetLayer();
    Locator* index = SchNetMgr::SheetIndex(sheet);
    // Each end asks only what touches it: a box over the whole wire would hand over every
    // object along it, on each level of the index.
    const bool atStart = NetConnectsAt(index, wire.StartPoint(), sheet, netId, &wire);
    const bool atEnd = NetConnectsAt(index, wire.EndPoint(), sheet, netId, &wire);
    return static_cast<uint8_t>((atStart ? Wire::kFirstEnd : 0) | (atEnd ? Wire::kSecondEnd : 0));
}

bool PortPinConnected(const SchPort& port, const PortPin& pin, int32_t netId) {
    const int32_t sheet = port.GetLayer();
    return NetConnectsAt(SchNetMgr::SheetIndex(sheet), pin.FreeEnd(), sheet, netId, &port);
}

bool IsPortOf(const DrawObj& obj, int32_t netId) {
    if (obj.GetKind() != ObjKind::kPort || obj.GetNetIndex() != netId) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

}  // namespace

// --- the ledger ---

bool SchNet::EndMarkLedger::Covers(int32_t sheet) const {
    return sheet >= 0 && sheet < kSheetBits &&
           (coveredWords[sheet / 32] & (uint32_t{1} << (sheet % 32))) != 0;
}

bool SchNet::EndMarkLedger::Owes(int32_t sheet, const AppPoint& p) const {
    return !Covers(sheet) || std::any_of(owed.begin(), owed.end(), [&](const OwedPoint& o) {
        return o.sheet == sheet && o.at == p;
    });
}

void SchNet::ResetEndMarkLedger() {
    if (ledger_ == nullptr) {
        ledger_ = std::make_unique<EndMarkLedger>();
    }
    EndMarkLedger& l = *ledger_;
    l.netId = index;
    l.memberChanges = GetMemberChanges();
    l.portChanges = portChanges_;
    l.indexChanges = Locator::ChangeCount();
    l.owed.clear();
    if (dirtySheets.GetWordCount() == kCoveredWords && dirtySheets.GetWords() != nullptr) {
        std::memcpy(l.coveredWords, dirtySheets.GetWords(), sizeof l.coveredWords);
    } else {
        std::memset(l.coveredWords, 0, sizeof l.coveredWords);
    }
}

void SchNet::ForgetOwedEndMarks() {
    ledger_.reset();
}

void SchNet::SetSheetBit(int32_t sheet) {
    if (sheet >= 0 && sheet < kSheetBits) {
        dirtySheets.Set(sheet);
    }
}

void SchNet::OweEndMarksAt(const DrawObj& member) {
    if (ledger_ == nullptr) {
        return;
    }
    const auto owe = [this](int32_t sheet, const AppPoint& p) {
        if (ledger_->owed.size() >= kMaxOwedPoints) {
            ForgetOwedEndMarks();
            return false;
        }
        ledger_->owed.push_back({sheet, p});
        return true;
    };
    if (member.GetKind() == ObjKind::kSymbol) {
        for (const Pin* pin : static_cast<const Symbol&>(member).Pins()) {
            if (pin->GetNetIndex() == index && !owe(member.GetLayer(), pin->GetEndPoint())) {
                return;
            }
        }
        return;
    }
    ConnectionPoints points;
    // A placeholder node lies on no sheet and meets nothing.
    if (member.GetKind() == ObjKind::kDrawObj || !GetConnectionPoints(member, points)) {
        return;
    }
    for (int32_t i = 0; i < points.count; ++i) {
        if (!owe(member.GetLayer(), points.at[i])) {
            return;
        }
    }
}

void SchNet::OweMembershipChange(const DrawObj& obj, const ChangeCounts& before) {
    if (ledger_ == nullptr) {
        return;
    }
    if (ledger_->memberChanges != before.members || ledger_->portChanges != before.ports) {
        // Members came or went past the net's own operations since the ledger followed it.
        ForgetOwedEndMarks();
        return;
    }
    ledger_->memberChanges = GetMemberChanges();
    ledger_->portChanges = portChanges_;
    OweEndMarksAt(obj);
}

namespace {

std::vector<const SchNet*>& WatchedNets() {
    static std::vector<const SchNet*> nets;
    return nets;
}

}  // namespace

SchNet::EndMarkWatch::EndMarkWatch(SchNet& net) : net_(&net) {
    // What the net owes holds only if nothing was filed or taken out anywhere since its last
    // pass: a symbol moved with its pins on the net changes no member count.
    if (net.ledger_ != nullptr && net.ledger_->indexChanges != Locator::ChangeCount()) {
        net.ForgetOwedEndMarks();
    }
    WatchedNets().push_back(net_);
}

SchNet::EndMarkWatch::~EndMarkWatch() {
    std::vector<const SchNet*>& nets = WatchedNets();
    auto it = std::find(nets.rbegin(), nets.rend(), net_);
    if (it != nets.rend()) {
        nets.erase(std::next(it).base());
    }
}

bool SchNet::IsEndMarkWatched() const {
    const std::vector<const SchNet*>& watched = WatchedNets();
    return std::find(watched.begin(), watched.end(), this) != watched.end();
}

bool SchNet::NarrowsEndMarks() const {
    return ledger_ != nullptr && ledger_->netId == index &&
           ledger_->memberChanges == GetMemberChanges() && ledger_->portChanges == portChanges_ &&
           IsEndMarkWatched();
}

// --- the passes ---

bool SchNet::RefreshWireEndMarks(Wire& wire, EndMarkAnswers& answers) {
    const int32_t sheet = wire.GetLayer();
    Locator* index = SchNetMgr::SheetIndex(sheet);
    const bool atStart = answers.ConnectsAt(index, wire.StartPoint(), sheet, &wire);
    const bool atEnd = answers.ConnectsAt(index, wire.EndPoint(), sheet, &wire);
    const auto marks =
        static_cast<uint8_t>((atStart ? Wire::kFirstEnd : 0) | (atEnd ? Wire::kSecondEnd : 0));
    if (marks != wire.GetEndConnected()) {
        EraseIfShown(wire);
        wire.SetEndConnected(marks);
        DrawIfShown(wire);
    }
    return true;
}

bool SchNet::RefreshPortPinMarks(SchPort& port, EndMarkAnswers& answers) {
    bool changed = false;
    const int32_t sheet = port.GetLayer();
    Locator* index = SchNetMgr::SheetIndex(sheet);
    for (PortPin* pin : {port.FirstPin(), port.SecondPin()}) {
        if (pin == nullptr) {
            continue;
        }
        const bool connected = answers.ConnectsAt(index, pin->FreeEnd(), sheet, &port);
        if (connected != pin->IsConnected()) {
            if (!changed) {
                EraseIfShown(port);
            }
            changed = true;
            pin->SetConnected(connected);
        }
    }
    if (changed) {
        DrawIfShown(port);
    }
    return true;
}

bool SchNet::UpdateEndMarks() {
    return NarrowsEndMarks() ? UpdateOwedEndMarks() : UpdateAllEndMarks();
}

bool SchNet::UpdateAllEndMarks() {
    NetPassScope scope;
    // One walk of the member list: the wires are taken from it in its order.
    const std::vector<DrawObj*> members = MembersOnDirtySheets(0);
    const std::vector<DrawObj*> ports = MembersOnDirtySheets(ObjKind::kPort);
    EndMarkAnswers answers(*this, members, ports);
    for (DrawObj* obj : members) {
        if (obj->GetKind() == ObjKind::kWire) {
            RefreshWireEndMarks(*static_cast<Wire*>(obj), answers);
        }
    }
    for (DrawObj* obj : ports) {
        if (IsPortOf(*obj, GetIndex())) {
            RefreshPortPinMarks(*static_cast<SchPort*>(obj), answers);
        }
    }
#ifndef NDEBUG
    // The development build holds the shared answers to the plain search's marks.
    ZASSERT(EndMarksCurrent());
#endif
    // A net keeps a ledger once a change order watched it: the passes of a file's open leave
    // the nets without one.
    if (ledger_ != nullptr || IsEndMarkWatched()) {
        ResetEndMarkLedger();
    }
    return true;
}

bool SchNet::UpdateOwedEndMarks() {
    NetPassScope scope;
    const EndMarkLedger& l = *ledger_;
    // The whole pass's walk, asking only at the owed ends: the marks of the others stand, and
    // a walk of the member list costs little beside the index search of an end.
    const auto refreshWire = [&](DrawObj* obj) {
        auto* wire = static_cast<Wire*>(obj);
        const int32_t sheet = wire->GetLayer();
        const bool atStart = l.Owes(sheet, wire->StartPoint());
        const bool atEnd = l.Owes(sheet, wire->EndPoint());
        if (!atStart && !atEnd) {
            return;
        }
        Locator* index = SchNetMgr::SheetIndex(sheet);
        uint8_t marks = wire->GetEndConnected();
        const auto mark = [&](uint8_t bit, const AppPoint& p) {
            marks = NetConnectsAt(index, p, sheet, GetIndex(), wire)
                        ? static_cast<uint8_t>(marks | bit)
                        : static_cast<uint8_t>(marks & ~bit);
        };
        if (atStart) {
            mark(Wire::kFirstEnd, wire->StartPoint());
        }
        if (atEnd) {
            mark(Wire::kSecondEnd, wire->EndPoint());
        }
        if (marks != wire->GetEndConnected()) {
            EraseIfShown(*wire);
            wire->SetEndConnected(marks);
            DrawIfShown(*wire);
        }
    };
    if (DirtyMemberScope* members = DirtyMemberScope::Of(*this)) {
        for (DrawObj* m : members->OnDirtySheets()) {
            if (m->GetKind() == ObjKind::kWire) {
                refreshWire(m);
            }
        }
    } else {
        for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() == ObjKind::kWire && IsSheetDirty(m->GetLayer())) {
                refreshWire(m);
            }
        }
    }
    for (SchPort* port : Ports()) {
        const int32_t sheet = port->GetLayer();
        if (!IsSheetDirty(sheet) || !IsPortOf(*port, GetIndex())) {
            continue;
        }
        bool changed = false;
        for (PortPin* pin : {port->FirstPin(), port->SecondPin()}) {
            if (pin == nullptr || !l.Owes(sheet, pin->FreeEnd())) {
                continue;
            }
            const bool connected = PortPinConnected(*port, *pin, GetIndex());
            if (connected != pin->IsConnected()) {
                if (!changed) {
                    EraseIfShown(*port);
                }
                changed = true;
                pin->SetConnected(connected);
            }
        }
        if (changed) {
            DrawIfShown(*port);
        }
    }
#ifndef NDEBUG
    // The development build holds the narrowed pass to the whole pass's marks.
    ZASSERT(EndMarksCurrent());
#endif
    ResetEndMarkLedger();
    return true;
}

bool SchNet::EndMarksCurrent() const {
    for (DrawObj* obj : MembersOnDirtySheets(ObjKind::kWire)) {
        const auto* wire = static_cast<const Wire*>(obj);
        if (WireMarks(*wire, GetIndex()) != wire->GetEndConnected()) {
            return false;
        }
    }
    for (DrawObj* obj : MembersOnDirtySheets(ObjKind::kPort)) {
        const auto* port = static_cast<const SchPort*>(obj);
        for (const PortPin* pin : {port->FirstPin(), port->SecondPin()}) {
            if (pin != nullptr && PortPinConnected(*port, *pin, GetIndex()) != pin->IsConnected()) {
                return false;
            }
        }
    }
    return true;
}
