// The connectivity check: the copper of each net walked through the objects that touch, then
// the islands of unnetted copper, then the pairs put aside during the walks.
#include "Pcb/drc/DrcConnectivity.h"

#include <set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/drc/DrcViolation.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/nets/Net.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

// Runs one connectivity check as a breadth-first walk over touching copper. Run starts from the
// pads and members of the nets, then turns what no net reached into numbered islands, and at the
// end judges the pairs that were put aside. The walks share the visited and queued marks set
// through the manager, the queue, and the `connections_` map, which records the net or island an
// unnetted object was reached from. The order matters: islands are what the net walks left
// unmarked, and a deferred pair can be judged once both walks have filled in the map.
void DrcMgr::CheckConnectivity(bool onlineRun, CancelDlg* cancel) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || design->GetPcbNetMgr() == nullptr || design->GetPcbLayerMgr() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    DrcConnectivity(*this, *design, onlineRun, cancel).Run();
}

PcbPoly* DrcConnectivity::AsCopperTie(DrawObj* object) {
    if (object == nullptr || object->GetKind() != ObjKind::kPcbPoly) {
        return nullptr;
    }
    auto* polygon = static_cast<PcbPoly*>(object);
    return polygon->GetTie() != 0 ? polygon : nullptr;
}

bool DrcConnectivity::IsTextKind(const DrawObj* object) {
    const int32_t kind = object != nullptr ? object->GetKind() : 0;
    return kind == ObjKind::kText || kind == ObjKind::kAttr || kind == ObjKind::kField;
}

// Two pads without an owner are not of the same part, although their null owners would compare
// equal.
bool DrcConnectivity::IsSamePartPads(const DrawObj* a, const DrawObj* b) {
    if (a == nullptr || b == nullptr || a->GetKind() != ObjKind::kPad ||
        b->GetKind() != ObjKind::kPad) {
        return false;
    }
    const Pattern* owner = static_cast<const PadVia*>(a)->ownerPattern;
    return owner != nullptr && owner == static_cast<const PadVia*>(b)->ownerPattern;
}

DrcConnectivity::DrcConnectivity(DrcMgr& mgr, PcbDesign& design, bool onlineRun,
                                 CancelDlg* cancel)
    : mgr_(mgr), design_(design), onlineRun_(onlineRun), cancel_(cancel) {}

DrcConnectivity::~DrcConnectivity() = default;

// Returns -1 for an object without an entry, because 0 is a real entry: the one given to copper
// ties.
int32_t DrcConnectivity::RecordedConnection(const DrawObj* object) const {
    const auto it = connections_.find(object);
    return it != connections_.end() ? it->second : -1;
}

// Here a missing entry and a copper tie both read as 0, the form CheckDeferredPairs compares.
int32_t DrcConnectivity::ConnectionOf(const DrawObj& object) const {
    const auto it = connections_.find(&object);
    return it != connections_.end() ? it->second : 0;
}

// A cancel sticks: after the first one the dialog is not polled again. Without a dialog the answer
// stays false.
bool DrcConnectivity::Cancelled() {
    if (!cancelled_ && cancel_ != nullptr && PollCancelled(cancel_)) {
        cancelled_ = true;
    }
    return cancelled_;
}

// The mark is set on entry to the queue, not on leaving it, so an object touched by two neighbours
// is not queued twice.
void DrcConnectivity::Enqueue(DrawObj& object) {
    mgr_.MarkQueued(&object);
    queue_.push_back(&object);
    peakQueue_ = std::max(peakQueue_, queue_.size());
}

DrawObj* DrcConnectivity::Dequeue() {
    if (queue_.empty()) {
        return nullptr;
    }
    DrawObj* object = queue_.front();
    queue_.pop_front();
    return object;
}

void DrcConnectivity::Defer(const DrcViolation& record) {
    deferred_.push_back(std::make_unique<DrcViolation>(record));
}

// Asks the manager for the pairs the object forms with its surroundings. The list gives up untyped
// pointers, and the records returned own them, so they are freed when the caller drops the result.
DrcConnectivity::Records DrcConnectivity::NeighbourRecords(DrawObj& object) {
    MorvelSList list;
    mgr_.CheckObject(&object, object.GetNetIndex(), list, cancel_);
    Records records;
    while (void* item = list.PopFirst()) {
        records.emplace_back(static_cast<DrcViolation*>(item));
    }
    return records;
}

void DrcConnectivity::Run() {
    connections_.clear();
    deferred_.clear();
    mgr_.ResetMarks(nullptr, false);
    if (!onlineRun_) {
        mgr_.BuildTieMap();
    }
    // Group numbers restart at 1, since the counter is raised before use; 0 on a net or polygon
    // means no group.
    mgr_.tieGroupCounter = 0;

    PcbNetMgr& nets = *design_.GetPcbNetMgr();
    const int32_t slots = nets.GetCount();
    for (int32_t index = 0; index < slots && !cancelled_; ++index) {
        // Nothing of a net the online run skips is read, its tie group included: its slot need
        // not be fetched.
        if (onlineRun_ && mgr_.IsNetSkipped(index)) {
            continue;
        }
        PcbNet* net = nets.GetPcbNet(index);
        if (net == nullptr) {
            continue;
        }
        net->tieGroup = 0;
        if (!onlineRun_ && cancel_ != nullptr) {
            cancel_->SetStatusText(net->GetNameString().c_str());
            if (Cancelled()) {
                break;
            }
        }
        if (!mgr_.IsNetSkipped(index)) {
            WalkNet(*net);
        }
    }
    CheckIslands();
    CheckDeferredPairs();
    // The tie check queries neighbours afresh, so the marks left by the walks are cleared before
    // it.
    mgr_.ResetMarks(nullptr, false);
    if (!onlineRun_) {
        CheckCopperTies();
        mgr_.CheckTieGroups();
    }
}

// Follows the net's copper from its pads and other members in turn. An object already visited was
// reached from an earlier start: with pad A, a track and pad B touching in a row, the walk from A
// covers B as well.
void DrcConnectivity::WalkNet(PcbNet& net) {
    std::string tieValue;
    TieState tie;
    if (const Attr* attr = net.GetAttrs().FindById(PcbNet::kNetTieAttr)) {
        tieValue = attr->GetValue();
        // The pointer stays null when the net has no tie attribute, which keeps that case apart
        // from an empty value. It points at the local string, so `tie` must not outlive this call.
        tie.value = &tieValue;
    }
    std::vector<DrawObj*> start;
    MorvelIterNetNode nodes(net.GetHead());
    void* item = nullptr;
    for (bool more = nodes.First(&item); more; more = nodes.Next(&item)) {
        auto* node = static_cast<DrawObj*>(item);
        ZASSERT(node->GetKind() == ObjKind::kPad);
        start.push_back(node);
    }
    MorvelIterNetObject members(net.GetHead());
    for (bool more = members.First(&item); more; more = members.Next(&item)) {
        auto* member = static_cast<DrawObj*>(item);
        if (member->GetKind() != ObjKind::kFromTo) {
            start.push_back(member);
        }
    }
    for (DrawObj* object : start) {
        if (cancelled_) {
            break;
        }
        // The next start may lie in a separate piece of copper, so a group found in the previous
        // piece is not carried into it.
        net.tieGroup = 0;
        if (DrcMgr::IsVisited(object) || mgr_.IsObjectSkipped(object)) {
            continue;
        }
        Enqueue(*object);
        while (DrawObj* next = Dequeue()) {
            if (Cancelled()) {
                queue_.clear();
                break;
            }
            mgr_.MarkVisited(next);
            VisitNeighbours(*next, net, tie);
        }
    }
    if (!onlineRun_ && tie.value != nullptr && !tie.found) {
        mgr_.AddTieNotFoundViolation(&net, tieValue.c_str());
    }
}

// Pins of one part with the same negative `pinEquivalence` count as connected without copper
// between them: two pins with -2 are joined, while -2 and -3, or two with 3, are not. Such pads
// get an overlap record, so the walk passes over to them as it does to touching copper.
void DrcConnectivity::AddJoinedPinPads(PadVia& pad, Records& records) {
    const Pattern* owner = pad.ownerPattern;
    const Cmponent* part = owner != nullptr ? owner->GetComponent() : nullptr;
    const CmpPin* own = part != nullptr ? part->GetPinForPadNumber(pad.padNumber) : nullptr;
    if (own == nullptr || own->pinEquivalence >= 0) {
        return;
    }
    MorvelSList list;
    for (PadVia* other : owner->Pads()) {
        const CmpPin* pin = other != &pad ? part->GetPinForPadNumber(other->padNumber) : nullptr;
        if (pin != nullptr && pin->pinEquivalence == own->pinEquivalence &&
            !DrcMgr::IsVisited(other) && other->GetNetIndex() == pad.GetNetIndex()) {
            mgr_.AddViolation(&pad, other, DrcViolation::kOverlap, PcbLayerMgr::kMultiLayer, list, 0,
                              0, nullptr);
        }
    }
    while (void* item = list.PopFirst()) {
        records.emplace_back(static_cast<DrcViolation*>(item));
    }
}

// Judges what the object touches or comes near, and queues the copper that continues the walk.
// Overlaps are reported at once where nets conflict; clearances are put aside, since the
// connection of an unnetted neighbour may not be known yet.
void DrcConnectivity::VisitNeighbours(DrawObj& object, PcbNet& net, TieState& tie) {
    const int32_t current = net.GetIndex();
    Records records = NeighbourRecords(object);
    if (object.GetKind() == ObjKind::kPad && object.GetNetIndex() > 0) {
        AddJoinedPinPads(static_cast<PadVia&>(object), records);
    }
    std::vector<PcbPoly*> foundTies;
    for (const auto& record : records) {
        DrawObj* neighbour = record->second;
        if (neighbour == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        ZASSERT(!DrcMgr::IsVisited(neighbour));
        PcbPoly* copperTie = AsCopperTie(neighbour);
        bool matchingTie = false;
        if (copperTie != nullptr && tie.value != nullptr &&
            StrCompareNoCase(tie.value->c_str(), copperTie->GetTieName().c_str()) == 0) {
            tie.found = true;
            matchingTie = true;
            // The polygon was numbered earlier. If the net holds group 2 and the polygon group 1,
            // MergeTieGroup moves the net, and the polygons it finds in group 2, to group 1.
            if (copperTie->tieGroup > 0) {
                if (net.tieGroup == 0) {
                    net.tieGroup = copperTie->tieGroup;
                } else if (net.tieGroup != copperTie->tieGroup) {
                    MergeTieGroup(copperTie->tieGroup, *tie.value, net);
                }
            }
            // Numbered after the loop, because later records can still change the net's group.
            foundTies.push_back(copperTie);
        }
        const int32_t otherNet = neighbour->GetNetIndex();
        if (record->kind == DrcViolation::kOverlap) {
            // A queued neighbour was met before, so the reports of this block are not repeated for
            // it.
            if (!DrcMgr::IsQueued(neighbour)) {
                if (IsTextKind(&object) || IsTextKind(neighbour)) {
                    Defer(*record);
                }
                if (otherNet == 0) {
                    // An unnetted object takes the number of the net that reached it; a copper tie
                    // gets 0, as it is meant to touch more than one net.
                    connections_[neighbour] = copperTie != nullptr ? 0 : current;
                }
                // The order of these tests picks one report per pair: a tie with another name is a
                // mismatch before it can count as a short.
                if (copperTie != nullptr && !matchingTie) {
                    mgr_.AddTieMismatchViolation(*record, tie.value != nullptr ? tie.value->c_str() : "",
                                                 copperTie->GetTieName().c_str());
                } else if (otherNet != 0 && current != 0 && otherNet != current) {
                    mgr_.AddNetShortViolation(&net, record->layer, neighbour, &object);
                } else if (neighbour->GetKind() == ObjKind::kPad && otherNet == 0 && current > 0) {
                    const std::string name = net.GetNameString();
                    if (static_cast<const PadVia*>(neighbour)->componentIndex != 0) {
                        mgr_.AddUnnettedPadViolation(neighbour, name.c_str());
                    } else {
                        mgr_.AddFreePadViolation(neighbour, name.c_str());
                    }
                }
            }
            // Copper of another net ends the walk: from net 3, an object of net 5 is reported as a
            // short and not queued. A copper tie is not queued either, so the walk does not cross
            // it into the next net.
            if (otherNet == 0 || otherNet == current) {
                if (!DrcMgr::IsQueued(neighbour) && copperTie == nullptr &&
                    !mgr_.IsObjectSkipped(neighbour)) {
                    Enqueue(*neighbour);
                }
                if (current != 0 && !mgr_.AreJoined(&object, neighbour)) {
                    mgr_.AddSameNetWarning(&net, &object, neighbour);
                }
            }
        } else if (record->kind == DrcViolation::kClearance) {
            const bool text =
                object.GetKind() == ObjKind::kText || neighbour->GetKind() == ObjKind::kText;
            if (text || (otherNet != current && !matchingTie)) {
                Defer(*record);
            }
        }
    }
    // Polygons matched here share one group with the net; a new number is drawn when neither side
    // had one.
    if (!foundTies.empty()) {
        if (net.tieGroup == 0) {
            net.tieGroup = ++mgr_.tieGroupCounter;
        }
        for (PcbPoly* found : foundTies) {
            found->tieGroup = net.tieGroup;
        }
    }
}

void DrcConnectivity::MergeTieGroup(int32_t group, const std::string& tieValue, PcbNet& net) {
    const int32_t old = net.tieGroup;
    ZASSERT(old >= 1);
    net.tieGroup = group;
    DrcMgr::TieMap& map = mgr_.GetTieMap();
    for (auto it = map.find(tieValue); it != map.end(); ++it) {
        for (PcbPoly* polygon : it->second.ties) {
            if (polygon != nullptr && polygon->tieGroup == old) {
                polygon->tieGroup = group;
            }
        }
    }
}

std::vector<Layer*> DrcConnectivity::IslandLayers() const {
    PcbLayerMgr& layers = *design_.GetPcbLayerMgr();
    std::vector<Layer*> out;
    for (int32_t position = 1; position <= layers.GetMaxPosition(); ++position) {
        PcbLayer* layer = layers.LayerAtPosition(position);
        if (layer != nullptr && layer->IsSignal() && layer->GetNumber() != PcbLayerMgr::kMultiLayer) {
            out.push_back(layer);
        }
    }
    // The multi-layer comes last, so that unnetted copper on the signal layers gathers the
    // component pads it joins into its islands before the components' own pads are judged.
    if (PcbLayer* multi = layers.GetPcbLayer(PcbLayerMgr::kMultiLayer)) {
        out.push_back(multi);
    }
    return out;
}

void DrcConnectivity::CheckIslands() {
    // Islands are numbered above the net slots: with 40 slots, nets use 0 to 39 and the first
    // island is 41, so an island's number does not equal a net's in CheckDeferredPairs.
    int32_t island = design_.GetPcbNetMgr()->GetCount();
    for (Layer* layer : IslandLayers()) {
        Locator* locator = layer->GetLocator();
        if (locator == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const bool signal = !layer->IsNonSignal();
        // Online, only the changed objects are judged: taken in the walk's order, they give the
        // islands their numbers and the deferred pairs their order as the walk would.
        std::vector<DrawObj*> objects;
        if (!mgr_.ChangedOnLayerInWalkOrder(*layer, &objects)) {
            objects.clear();
            LocIter it(locator);
            for (DrawObj* o = it.StartAll(); o != nullptr; o = it.Next()) {
                objects.push_back(o);
            }
        }
        for (DrawObj* object : objects) {
            if (mgr_.IsObjectSkipped(object)) {
                continue;
            }
            const int32_t kind = object->GetKind();
            // Netted or visited objects need no island, but a pattern may still own unnetted pads,
            // which are judged now.
            if (object->GetNetIndex() != 0 || DrcMgr::IsVisited(object)) {
                if (kind == ObjKind::kPattern) {
                    CheckUnnettedPartPads(static_cast<Pattern&>(*object));
                }
                continue;
            }
            // On a non-signal layer just pads, vias and the two keepout kinds start an island;
            // patterns have their pads judged instead, and the rest is passed over.
            if (!signal) {
                if (kind == ObjKind::kPattern) {
                    CheckUnnettedPartPads(static_cast<Pattern&>(*object));
                    continue;
                }
                if (kind != ObjKind::kPad && kind != ObjKind::kVia &&
                    kind != ObjKind::kLineKeepout && kind != ObjKind::kPolyKeepout) {
                    continue;
                }
            }
            WalkIsland(*object, ++island);
        }
    }
}

// Spreads one island number over the copper reached from the start by touching. The start is
// handled directly and does not go through the queue.
void DrcConnectivity::WalkIsland(DrawObj& start, int32_t island) {
    std::vector<DrawObj*> pads;
    auto isPartPad = [](const DrawObj* o) {
        return o->GetKind() == ObjKind::kPad && static_cast<const PadVia*>(o)->componentIndex > 0;
    };
    connections_[&start] = AsCopperTie(&start) != nullptr ? 0 : island;
    if (isPartPad(&start)) {
        pads.push_back(&start);
    }
    DrawObj* object = &start;
    while (object != nullptr) {
        mgr_.MarkVisited(object);
        for (const auto& record : NeighbourRecords(*object)) {
            DrawObj* neighbour = record->second;
            if (neighbour == nullptr) {
                continue;
            }
            // Judged later, because the neighbour may yet turn out to belong to this same island.
            if (record->kind == DrcViolation::kClearance) {
                Defer(*record);
                continue;
            }
            if (record->kind != DrcViolation::kOverlap || DrcMgr::IsQueued(neighbour)) {
                continue;
            }
            const bool copperTie = AsCopperTie(neighbour) != nullptr;
            connections_[neighbour] = copperTie ? 0 : island;
            if (!mgr_.IsObjectSkipped(neighbour) && !copperTie) {
                Enqueue(*neighbour);
            } else {
                // Skipped objects and copper ties are marked but not walked, so the island ends
                // there and they are not taken up twice.
                mgr_.MarkQueued(neighbour);
            }
            if (isPartPad(neighbour)) {
                pads.push_back(neighbour);
            }
            if (IsTextKind(neighbour)) {
                Defer(*record);
            }
        }
        object = Dequeue();
    }
    // Two or more component pads joined by copper without a net are reported as a group in a full
    // run.
    if (!onlineRun_ && pads.size() > 1) {
        mgr_.AddPadIslandViolation(pads);
    }
}

// The visited mark keeps the island walk from starting at these pads later. It is set even when
// there is no violation list to fill.
void DrcConnectivity::CheckUnnettedPartPads(Pattern& component) {
    DrcMgr::ViolationList* list = mgr_.GetViolationList(DrcMgr::kConnectivity);
    for (PadVia* pad : component.Pads()) {
        if (pad == nullptr || pad->GetNetIndex() != 0) {
            continue;
        }
        mgr_.MarkVisited(pad);
        for (const auto& record : NeighbourRecords(*pad)) {
            if (list == nullptr ||
                (IsSamePartPads(record->first, record->second) && DrcMgr::sameComponentCheck == 0)) {
                continue;
            }
            mgr_.AddPairViolation(DrcMgr::kConnectivity, 57, *record,
                                  mgr_.ViolationSpot(record->first, record->second), *list);
        }
    }
}

void DrcConnectivity::CheckDeferredPairs() {
    Records pairs;
    pairs.swap(deferred_);
    DrcMgr::ViolationList* connectivity = mgr_.GetViolationList(DrcMgr::kConnectivity);
    DrcMgr::ViolationList* texts = mgr_.GetViolationList(DrcMgr::kPairs);
    for (const auto& record : pairs) {
        const DrawObj* a = record->first;
        const DrawObj* b = record->second;
        if (a == nullptr || b == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const AppPoint spot = mgr_.ViolationSpot(a, b);
        // Text pairs go to their own list and are recorded whatever the nets.
        if (IsTextKind(a) || IsTextKind(b)) {
            if (texts != nullptr) {
                mgr_.AddPairViolation(DrcMgr::kPairs, 83, *record, spot, *texts);
            }
            continue;
        }
        // An object's own net comes first, then the number the walks gave it: an unnetted track
        // reached from net 7 counts as 7, so near a pad of net 7 the pair is dropped and near one
        // of net 9 it is recorded.
        const int32_t valueA = a->GetNetIndex() != 0 ? a->GetNetIndex() : ConnectionOf(*a);
        const int32_t valueB = b->GetNetIndex() != 0 ? b->GetNetIndex() : ConnectionOf(*b);
        const bool bothTies = AsCopperTie(record->first) != nullptr && AsCopperTie(record->second) != nullptr;
        // Two copper ties both read as 0 without being connected, so for them equality does not
        // drop the pair.
        if (valueA == valueB && !(valueA == 0 && bothTies)) {
            continue;
        }
        if (connectivity == nullptr) {
            continue;
        }
        if (DrcMgr::IsKeepout(a) || DrcMgr::IsKeepout(b)) {
            mgr_.AddPairViolation(DrcMgr::kConnectivity, 58, *record, spot, *connectivity);
        } else if (!(IsSamePartPads(a, b) && DrcMgr::sameComponentCheck == 0)) {
            mgr_.AddPairViolation(DrcMgr::kConnectivity, 57, *record, spot, *connectivity);
        }
    }
}

void DrcConnectivity::CheckCopperTies() {
    if (mgr_.IsOnline()) {
        return;
    }
    for (Layer* layer : IslandLayers()) {
        if (layer->IsNonSignal() || layer->GetLocator() == nullptr) {
            continue;
        }
        static const int32_t kPolygons[] = {ObjKind::kPcbPoly, 0};
        std::vector<PcbPoly*> ties;
        {
            LocIter it(layer->GetLocator());
            for (DrawObj* o = it.StartAll(kPolygons); o != nullptr; o = it.Next()) {
                if (PcbPoly* tie = AsCopperTie(o)) {
                    ties.push_back(tie);
                }
            }
        }
        for (PcbPoly* tie : ties) {
            if (CountTieNets(*tie) < 2) {
                mgr_.AddTieNetCountViolation(tie);
            }
        }
    }
}

// Counts distinct nets, not contacts: three pads of net 4 and a track of net 9 give 2. Unnetted
// neighbours and clearance records do not count.
int32_t DrcConnectivity::CountTieNets(PcbPoly& tie) {
    std::set<int32_t> nets;
    for (const auto& record : NeighbourRecords(tie)) {
        if (record->kind == DrcViolation::kOverlap && record->second != nullptr &&
            record->second->GetNetIndex() != 0) {
            nets.insert(record->second->GetNetIndex());
        }
    }
    return static_cast<int32_t>(nets.size());
}
