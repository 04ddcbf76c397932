// What every push must keep, checked the same way by tests and benches: the copper a push
// laid is octilinear with its vertices on the grid, each touched net keeps its islands, a
// refused push leaves the board's digest as it was, and the violations left among the objects
// stamped since the operation's mark are counted.
//
//   const pushchecks::Before before = pushchecks::TakeBefore(design);
//   const bool pushed = PushEngine::Instance().PushRoute(...);
//   const pushchecks::Findings found = pushchecks::CheckAfter(design, before, pushed, routeNet);
//   EXPECT_TRUE(found.Sound()) << found.Describe();
//   EXPECT_EQ(found.violations, 0);
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class DrawObj;
class PcbDesign;

namespace pushchecks {

// One net's islands: the connection group of each of its members on the board (lines, arcs,
// vias and pads, by serial number) and how many groups they form.
struct Islands {
    std::map<int32_t, int32_t> memberGroups;
    int32_t groups = 0;
};

struct Before {
    // The undo group number when the push began: what it stamps is at or after it.
    int32_t mark = 0;
    uint64_t digest = 0;
    // Object kinds the digest leaves out (the route tool's cancel rebuilds connection lines).
    std::set<int32_t> digestLeavesOut;
    std::map<int32_t, Islands> nets;
    // The lines on the board before (by serial number): a push replaces the lines it moves,
    // so one of these still there was not pushed.
    std::unordered_set<int32_t> lines;
};

struct Findings {
    // Lines, arcs and vias stamped since the mark and still on the board; the vertices are
    // judged of the lines among them that were not there before.
    int32_t changed = 0;
    int32_t offGridVertices = 0;
    int32_t notOctilinear = 0;
    // Nets taken before whose islands split or joined (the route's own net may only join).
    std::vector<int32_t> changedIslands;
    // False when a refused push left the board different from before.
    bool digestKept = true;
    // Violations among the changed objects, each pair as the detector reports it.
    int32_t violations = 0;

    // Every check holds; violations are counted, not judged.
    bool Sound() const;
    std::string Describe() const;
};

// The state a push starts from. Islands are taken of the listed nets, of every net when the
// list is empty; the digest only when asked (it walks the whole board).
Before TakeBefore(PcbDesign& design, const std::vector<int32_t>& nets = {}, bool digest = true,
                  const std::set<int32_t>& digestLeavesOut = {});

// The board's digest without the objects of the kinds left out.
uint64_t BoardDigest(PcbDesign& design, const std::set<int32_t>& leftOut);

// The checks after a push that answered pushed. routeNet is the new copper's net, whose
// islands the new copper may join; 0 when there is none.
Findings CheckAfter(PcbDesign& design, const Before& before, bool pushed, int32_t routeNet);

// The lines, arcs and vias stamped since the mark and still on the board.
std::vector<DrawObj*> ChangedCopper(int32_t mark);

// The nets taken before whose islands are no longer what they were; the nets that may join
// are the new routes' own.
std::vector<int32_t> NetsWithChangedIslands(PcbDesign& design, const Before& before,
                                            const std::set<int32_t>& mayJoin);

// The net's islands as they are now.
Islands TakeIslands(PcbDesign& design, int32_t net);

}  // namespace pushchecks
