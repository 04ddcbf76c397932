// The working state of one connectivity check of the board (DrcMgr::CheckConnectivity): it walks
// each net through the copper that touches, and finds shorts between nets, unnetted copper that
// touches a net or joins several unnetted pads, copper ties that join the wrong nets, same-net
// copper that is not joined, and pairs of different nets or islands that come too close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CancelDlg;
class DrawObj;
class DrcMgr;
class DrcViolation;
class Layer;
class PadVia;
class Pattern;
class PcbDesign;
class PcbNet;
class PcbPoly;

class DrcConnectivity {
public:
    using Records = std::vector<std::unique_ptr<DrcViolation>>;

    // An online run checks only the changed objects and nets (the manager's online mode) and
    // leaves out the pad island, copper tie and tie group findings of a full run.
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

    // A board polygon with its copper-tie flag set; null for anything else.
    static PcbPoly* AsCopperTie(DrawObj* object);
    // Texts, attributes and fields.
    static bool IsTextKind(const DrawObj* object);
    // Both are pads of one component.
    static bool IsSamePartPads(const DrawObj* a, const DrawObj* b);

private:
    struct TieState {
        const std::string* value = nullptr;  // the walked net's tie value, when it has one
        bool found = false;
    };

    void WalkNet(PcbNet& net);
    void VisitNeighbours(DrawObj& object, PcbNet& net, TieState& tie);
    // The records of the object's neighbours (the manager's neighbour search).
    Records NeighbourRecords(DrawObj& object);
    // Pads of the pad's component whose pins are joined inside the part with its own.
    void AddJoinedPinPads(PadVia& pad, Records& records);
    void MergeTieGroup(int32_t group, const std::string& tieValue, PcbNet& net);
    void CheckIslands();
    void WalkIsland(DrawObj& start, int32_t island);
    void CheckUnnettedPartPads(Pattern& component);
    void CheckDeferredPairs();
    void CheckCopperTies();
    int32_t CountTieNets(PcbPoly& tie);
    // The copper layers in stack order, then the multi-layer.
    std::vector<Layer*> IslandLayers() const;
    void Defer(const DrcViolation& record);
    // The unnetted object's recorded value, 0 when not recorded.
    int32_t ConnectionOf(const DrawObj& object) const;
    void Enqueue(DrawObj& object);
    DrawObj* Dequeue();
    bool Cancelled();

    DrcMgr& mgr_;
    PcbDesign& design_;
    bool onlineRun_;
    CancelDlg* cancel_;
    bool cancelled_ = false;
    std::unordered_map<const DrawObj*, int32_t> connections_;
    Records deferred_;
    // Grows with the walk: a plane net of any size is walked whole.
    std::deque<DrawObj*> queue_;
    size_t peakQueue_ = 0;
};
