// The checks after a push.
#include "bench/generators/PushChecks.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardDigest.h"
#include "bench/generators/BoardGenerator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/view/GridMngr.h"

namespace pushchecks {

namespace {

bool IsCopper(int32_t kind) {
    return kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kVia;
}

// Coordinates are widened to 64 bits before subtracting, so points far apart cannot overflow. A
// zero-length line passes. From (0,0), an end at (300,-300) passes with dx equal to dy, while
// (300,200) fails.
bool RunsOctilinear(const AppPoint& a, const AppPoint& b) {
    const int64_t dx = std::llabs(int64_t{b.x} - a.x);
    const int64_t dy = std::llabs(int64_t{b.y} - a.y);
    return dx == 0 || dy == 0 || dx == dy;
}

// First and Next take no cursor, so the position of the walk is held outside this loop. The
// indexes are copied out, and callers loop over the copy while they call back into the manager.
std::vector<int32_t> AllNets(PcbDesign& design) {
    std::vector<int32_t> all;
    PcbNetMgr* nets = design.GetPcbNetMgr();
    for (SetObj* member = nets != nullptr ? nets->First() : nullptr; member != nullptr;
         member = nets->Next()) {
        if (auto* net = dynamic_cast<PcbNet*>(member)) {
            all.push_back(net->GetIndex());
        }
    }
    return all;
}

// Same groups before and after for the members present both times; the route's net may join
// groups and gain new ones but never split one. Another net keeps as many groups, except that
// islands the push rerouted whole (no member left) may have joined: never more groups than
// before, nor fewer than the islands that kept members.
bool IslandsKept(const Islands& before, const Islands& after, bool mayJoin) {
    // Group numbers are never compared with each other, only how members are divided. If serials 1
    // and 2 shared group 5 before and now lie in 7 and 9, the first maps 5 to 7 and the second
    // finds 7 instead of 9: a split.
    std::map<int32_t, int32_t> beforeToAfter;
    std::map<int32_t, int32_t> afterToBefore;
    for (const auto& [serial, group] : before.memberGroups) {
        const auto now = after.memberGroups.find(serial);
        // A member that is gone says nothing about its island, since a push replaces the lines it
        // moves with new ones under other serials.
        if (now == after.memberGroups.end()) {
            continue;
        }
        const auto mapped = beforeToAfter.emplace(group, now->second).first;
        if (mapped->second != now->second) {
            return false;
        }
        // The reverse map finds joins: two old groups that reach the same new group fail here
        // unless the net may join.
        const auto back = afterToBefore.emplace(now->second, group).first;
        if (back->second != group && !mayJoin) {
            return false;
        }
    }
    if (mayJoin) {
        return true;
    }
    // With 3 groups before, of which 2 kept a member, 2 or 3 groups now pass; 4 means a piece came
    // loose and 1 means surviving islands merged.
    return after.groups <= before.groups &&
           after.groups >= static_cast<int32_t>(beforeToAfter.size());
}

}  // namespace

bool Findings::Sound() const {
    // After a refused push only digestKept can fail here, because CheckAfter returns before it
    // fills the rest; after an accepted push it keeps its default of true.
    return offGridVertices == 0 && notOctilinear == 0 && changedIslands.empty() && digestKept;
}

std::string Findings::Describe() const {
    std::ostringstream text;
    text << changed << " changed, " << offGridVertices << " vertices off the grid, "
         << notOctilinear << " not octilinear, " << violations << " violations, digest "
         << (digestKept ? "kept" : "changed") << ", islands changed in nets";
    for (const int32_t net : changedIslands) {
        text << ' ' << net;
    }
    return text.str();
}

Islands TakeIslands(PcbDesign& design, int32_t index) {
    Islands islands;
    PcbNetMgr* nets = design.GetPcbNetMgr();
    // A missing manager, an index of 0 or less, or an unknown net gives an empty result with 0
    // groups.
    PcbNet* net = nets != nullptr && index > 0 ? nets->GetPcbNet(index) : nullptr;
    std::set<int32_t> groups;
    for (DrawObj* object = net != nullptr ? net->GetHead() : nullptr; object != nullptr;
         object = object->GetNextInNet()) {
        const int32_t kind = object->GetKind();
        // Objects removed in the current batch can still be linked in the net, so they are
        // filtered by flag. Pads count here although IsCopper leaves them out, because they hold
        // islands together; connection lines do not count.
        if (object->removedInBatch || (!IsCopper(kind) && kind != ObjKind::kPad)) {
            continue;
        }
        const int32_t group = object->UpdateNetConnections();
        groups.insert(group);
        islands.memberGroups[object->GetSerial()] = group;
    }
    islands.groups = static_cast<int32_t>(groups.size());
    return islands;
}

uint64_t BoardDigest(PcbDesign& design, const std::set<int32_t>& leftOut) {
    // The two branches build their values differently, so digests are comparable only when both
    // were taken with the same leftOut.
    if (leftOut.empty()) {
        return boardgen::DesignDigest(design);
    }
    bench::Digest digest;
    for (const auto& [part, value] : boardgen::DesignDigestParts(design, leftOut)) {
        digest.AddText(part);
        digest.Add(static_cast<int64_t>(value));
    }
    return digest.Value();
}

Before TakeBefore(PcbDesign& design, const std::vector<int32_t>& nets, bool digest,
                  const std::set<int32_t>& digestLeavesOut) {
    Before before;
    // The mark must be read before the push starts, as ChangedCopper later collects what was
    // stamped since it.
    before.mark = RouteToolUtils::ChangeStamp();
    before.digestLeavesOut = digestLeavesOut;
    before.digest = digest ? BoardDigest(design, digestLeavesOut) : 0;
    for (const int32_t net : nets.empty() ? AllNets(design) : nets) {
        before.nets[net] = TakeIslands(design, net);
    }
    // Lines are recorded for every net even when only some are listed, because a push may touch
    // unlisted nets and CheckAfter would take their old lines for new ones.
    for (const int32_t net : AllNets(design)) {
        PcbNet* each = design.GetPcbNetMgr()->GetPcbNet(net);
        for (DrawObj* object = each != nullptr ? each->GetHead() : nullptr; object != nullptr;
             object = object->GetNextInNet()) {
            if (object->GetKind() == ObjKind::kLine && !object->removedInBatch) {
                before.lines.insert(object->GetSerial());
            }
        }
    }
    return before;
}

std::vector<DrawObj*> ChangedCopper(int32_t mark) {
    std::vector<DrawObj*> stamped;
    PushUtils::CollectChangedSince(mark, stamped);
    std::vector<DrawObj*> copper;
    for (DrawObj* object : stamped) {
        // The stamped list can also hold objects removed in the batch and kinds that are not
        // copper.
        if (!object->removedInBatch && IsCopper(object->GetKind())) {
            copper.push_back(object);
        }
    }
    return copper;
}

std::vector<int32_t> NetsWithChangedIslands(PcbDesign& design, const Before& before,
                                            const std::set<int32_t>& mayJoin) {
    std::vector<int32_t> changed;
    for (const auto& [net, islands] : before.nets) {
        // Only nets present in the snapshot are compared; their islands are taken afresh from the
        // board here.
        if (!IslandsKept(islands, TakeIslands(design, net), mayJoin.count(net) != 0)) {
            changed.push_back(net);
        }
    }
    return changed;
}

Findings CheckAfter(PcbDesign& design, const Before& before, bool pushed, int32_t routeNet) {
    Findings found;
    if (!pushed) {
        // The same kinds are left out as in the snapshot, otherwise the two digests would differ
        // on an untouched board.
        found.digestKept = before.digest == BoardDigest(design, before.digestLeavesOut);
        return found;
    }
    const std::vector<DrawObj*> changed = ChangedCopper(before.mark);
    found.changed = static_cast<int32_t>(changed.size());
    const GridMngr* grid = design.gridMngr;
    for (DrawObj* object : changed) {
        // A line already there before the push may have been stamped without being laid by it, so
        // its old geometry is not held against the push.
        if (object->GetKind() != ObjKind::kLine || before.lines.count(object->GetSerial()) != 0) {
            continue;
        }
        const auto* line = static_cast<const Line*>(object);
        const AppPoint a = line->StartPoint();
        const AppPoint b = line->EndPoint();
        found.notOctilinear += RunsOctilinear(a, b) ? 0 : 1;
        for (const AppPoint& p : {a, b}) {
            // Each end counts by itself: a corner off the grid shared by two new lines adds 2.
            // Without a grid manager nothing is counted.
            found.offGridVertices += grid != nullptr && !grid->IsOnGrid(p) ? 1 : 0;
        }
    }
    found.changedIslands = NetsWithChangedIslands(design, before, {routeNet});
    // Shapes are cached by serial number, and a moved via keeps its number: judge the copper
    // as it lies now.
    ViolationUtils::ClearViolationShapes();
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    std::vector<ViolationDetector::Violation> violations;
    ViolationDetector().Detect(design, changed, rules != nullptr ? rules->GetMaxClearance() : 0,
                               violations);
    found.violations = static_cast<int32_t>(violations.size());
    return found;
}

}  // namespace pushchecks
