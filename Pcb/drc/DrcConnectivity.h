// The connectivity check of the board: it walks each net through the copper that touches, and
// finds shorts between nets, unnetted copper that touches a net or joins several unnetted pads,
// copper ties that join the wrong nets, same-net copper that is not joined, and pairs of
// different nets or islands that come too close. One object holds the working state of one
// check; DrcMgr::CheckConnectivity runs it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CancelDlg;
class DrawObj;
class DrcMgr;
class PadVia;
class Pattern;
class PcbDesign;
class PcbNet;
class PcbPoly;
struct DrcViolation;

class DrcConnectivity {
public:
    // Whether two touching or crowding pads of one component are reported; process-wide, 1 at
    // start. The online run sets it from its settings for the length of the check.
    static bool GetSameComponentPads();
    static void SetSameComponentPads(bool on);

    // An online run checks only the changed objects and nets (the manager's online mode) and
    // leaves out the island, copper tie and tie group findings of a full run.
    DrcConnectivity(DrcMgr& mgr, PcbDesign& design, bool onlineRun, CancelDlg* cancel);
    ~DrcConnectivity();
    DrcConnectivity(const DrcConnectivity&) = delete;
    DrcConnectivity& operator=(const DrcConnectivity&) = delete;

    void Run();

    // What the walks recorded for an unnetted object: the net it touches, its island number,
    // or 0 for a copper tie; -1 when it was not reached.
    int32_t RecordedConnection(const DrawObj* object) const;
    // The most objects the walk queue held at once.
    size_t PeakQueueLength() const { return peakQueue_; }

private:
    void WalkNet(PcbNet& net);
    void VisitNeighbours(DrawObj& object, PcbNet& net, const std::string* tieValue,
                         bool& tieFound);
    void AddJoinedPinPads(PadVia& pad, std::vector<std::unique_ptr<DrcViolation>>& records);
    void MergeTieGroup(int32_t group, const std::string& tieValue, PcbNet& net);
    void CheckIslands();
    void WalkIsland(DrawObj& start, int32_t island);
    void CheckUnnettedPartPads(Pattern& component);
    void CheckDeferredPairs();
    void CheckCopperTies();
    int32_t CountTieNets(PcbPoly& tie);
    static bool IsSamePartPads(const DrawObj& a, const DrawObj& b);
    // A board polygon with its copper-tie flag set.
    static PcbPoly* AsCopperTie(DrawObj* object);
    // The unnetted object's recorded value, 0 when not recorded.
    int32_t ConnectionOf(const DrawObj& object) const;
    void Enqueue(DrawObj& object);
    bool Cancelled();

    DrcMgr& mgr_;
    PcbDesign& design_;
    bool onlineRun_;
    CancelDlg* cancel_;
    bool cancelled_ = false;
    int32_t tieGroupCounter_ = 0;
    std::unordered_map<const DrawObj*, int32_t> connections_;
    std::vector<std::unique_ptr<DrcViolation>> deferred_;
    // Grows with the walk: a plane net of any size is walked whole.
    std::deque<DrawObj*> queue_;
    size_t peakQueue_ = 0;
};
