// The push engine: shoves other nets' copper out of the way of a new route or a placed via, in
// waves driven by a work queue, and takes everything back through the undo history when the
// push cannot be completed. One instance for the program.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/push/PushIslands.h"
#include "cmn/geometry/AppPoint.h"

class AppPoly;
class DrawObj;
class Line;
class PadVia;
class Probe;
class UndoMgr;

// The route tool's view of the engine; the slot order is the engine's own.
class PushEngineInterface {
public:
    virtual ~PushEngineInterface() = default;
    virtual bool PushRoute(const std::vector<DrawObj*>& route, ViolationDetector* detector,
                           int32_t unused1, bool directPath, int32_t pushLevel, int32_t unused2,
                           uint8_t& touchedRoute) = 0;
    virtual bool TrimAtBoardOutline(ViolationDetector* detector, std::vector<DrawObj*>& route,
                                    uint8_t& touchedRoute) = 0;
    virtual bool PushVia(PadVia* via, ViolationDetector* detector, int32_t pushLevel,
                         int32_t glossLevel) = 0;
    virtual bool GlossChanged(int32_t net, const std::vector<DrawObj*>& changed,
                              int32_t glossLevel) = 0;
};

class PushEngine : public PushEngineInterface {
public:
    using Violation = ViolationDetector::Violation;

    // A queued pusher and the undo group number current when it was queued; an entry without
    // a probe (mark 0) separates two waves.
    struct QueueEntry {
        std::unique_ptr<Probe> probe;
        int32_t mark = 0;
    };

    // The violation a displacement pass handles: the pusher object and the obstacles of one
    // net connected to the nearest one.
    struct Conflict {
        DrawObj* pusher = nullptr;
        std::vector<DrawObj*> cluster;
    };

    // While a push runs no undo group made since its operation began may leave the history,
    // or the rollback could not reach back to it; a hold the route tool already has from an
    // earlier group stays as it was.
    class HeldUndoHistory {
    public:
        explicit HeldUndoHistory(int32_t from);
        ~HeldUndoHistory();
        HeldUndoHistory(const HeldUndoHistory&) = delete;
        HeldUndoHistory& operator=(const HeldUndoHistory&) = delete;

    private:
        UndoMgr* undo_ = nullptr;
        bool wasHolding_ = false;
        int32_t previousFrom_ = 0;
    };

    // Created on first use, freed at program exit.
    static PushEngine* Instance();
    // A fresh engine in place of the program's one.
    static void ResetForTests();

    PushEngine();
    PushEngine(const PushEngine&) = delete;
    PushEngine& operator=(const PushEngine&) = delete;
    ~PushEngine() override;

    // --- the operations; true when the design keeps the changes ---
    // The route's objects are already in the design; the two unused numbers are the route
    // tool's 1 and gloss level.
    bool PushRoute(const std::vector<DrawObj*>& route, ViolationDetector* detector,
                   int32_t unused1, bool directPath, int32_t pushLevel, int32_t unused2,
                   uint8_t& touchedRoute) override;
    // Cuts a route whose tail crosses a board-outline segment back to the outline's clearance
    // band, editing the route vector in place; true also when nothing needed doing.
    bool TrimAtBoardOutline(ViolationDetector* detector, std::vector<DrawObj*>& route,
                            uint8_t& touchedRoute) override;
    bool PushVia(PadVia* via, ViolationDetector* detector, int32_t pushLevel,
                 int32_t glossLevel) override;
    // Glosses the changed objects; the glossing engine's result.
    bool GlossChanged(int32_t net, const std::vector<DrawObj*>& changed,
                      int32_t glossLevel) override;

    // An operation runs while the detector is set.
    bool IsRunning() const { return detector != nullptr; }

    // The push-protection mark: the route-lock bit, which the objects' can-be-pushed tests
    // read, together with the protection bit that their movable tests read.
    static bool IsProtected(const DrawObj* object);
    static void SetProtected(DrawObj* object, bool on);

    // --- internal steps, public for their tests ---

    // Operations and the work queue.
    void BeginOperation(int32_t level);
    bool RunWaves();
    void Protect(Probe& probe);
    void ClearMarksSince(int32_t mark);
    bool IsQueued(const DrawObj* object) const;
    void Enqueue(std::unique_ptr<Probe> probe);
    // Undoes every undo group made after the group numbered mark and drops the entries
    // queued after it (never the front one); callers pass the group number current when
    // their step began, taken before they open a batch of their own.
    void Rollback(int32_t mark);
    // Empties the queue, deleting every probe.
    void ClearQueue();
    // What every operation does at its end: the queue emptied, the marks since the operation
    // mark cleared, the detector forgotten.
    void EndOperation();
    // Whether the nets the operation changed keep their islands as a push must (see
    // PushIslands); when not, everything since the operation began is undone.
    bool KeepsIslands();
    // The body of TrimAtBoardOutline, with the detector set.
    bool TrimRoute(std::vector<DrawObj*>& route);

    // The push step and the triage of its obstacles.
    bool PushProbe(Probe& probe);
    // False when the probe meets damaged copper: the step is refused before it changes
    // anything.
    bool TriageObstacles(Probe& probe, std::vector<PadVia*>& hugList,
                         std::vector<PadVia*>& shoveList);
    void HugVias(const std::vector<PadVia*>& hugList, Probe& probe,
                 std::vector<PadVia*>& shoveList);
    bool ShoveVias(const std::vector<PadVia*>& shoveList,
                   const std::vector<DrawObj*>& pusherObjects);
    static bool AllMovable(const std::vector<DrawObj*>& objects);
    static bool ViaFreeOnLayer(const PadVia* via, int32_t layer);
    // 1 when the front probe holds a via in fixed state 0 with a net, else 0.
    int32_t FrontHasMovableVia() const;
    static bool TiedToViolatedVia(const std::vector<Violation>& violations, DrawObj* object);
    // Copper no push may move or push against: a trace of a net that is not octilinear, and a
    // trace and a via of one net that meet where the via's style has no pad on the trace's
    // layer.
    static bool IsDamagedCopper(const DrawObj* object);
    static bool MeetsDamagedCopper(const std::vector<DrawObj*>& objects);

    // Displacement of obstacle clusters.
    bool DisplaceConflicts(Probe& probe);
    bool NextConflict(Probe& probe, ViolationDetector* violationDetector, int32_t reach,
                      uint8_t& tooMany, Conflict& conflict);
    void NearestObstacle(int32_t index, DrawObj* pusherObject,
                         const std::vector<Violation>& violations, Conflict& conflict);
    // Where the line first enters the obstacle's clearance outline; false when it does not.
    static bool LineEntryPoint(const Line& line, const DrawObj& obstacle, AppPoint& entry);
    void BuildCluster(DrawObj* pusherObject, DrawObj* nearest,
                      const std::vector<Violation>& violations, Conflict& conflict);
    void QueueCluster(const std::vector<DrawObj*>& cluster);
    bool DisplaceCluster(Probe& probe, std::vector<DrawObj*>& cluster, Probe& newPusher);
    void GrowCluster(const std::vector<DrawObj*>& pusherObjects, std::vector<DrawObj*>& cluster);
    static void OrientLikeOld(const std::vector<DrawObj*>& oldSegments,
                              std::vector<DrawObj*>& newSegments);
    // The new segments take the old ones' place in the design, in one batch, and are stamped.
    void ReplaceInDesign(const std::vector<DrawObj*>& oldSegments,
                         const std::vector<DrawObj*>& newSegments);
    // The run of old segments in the chain is replaced by the new ones; both lists may come
    // back reversed.
    static void SpliceChain(std::vector<DrawObj*>& oldSegments, std::vector<DrawObj*>& newSegments,
                            std::vector<DrawObj*>& chain);
    bool IsRouteConnected(int32_t connectionGroup, const std::vector<DrawObj*>& segments) const;
    // Appends the pad or via at the far end of the probe's last line; true when it did.
    bool ExtendToEndPad(Probe& probe);

    // Via push and via relocation.
    bool PushViaStep(PadVia* via);
    // Whether the pushers (the route or the via), or what the operation moved and laid since
    // its mark, still break a clearance.
    bool LeavesViolations(const std::vector<DrawObj*>& pushers);
    bool ShoveVia(PadVia* via, const std::vector<DrawObj*>& pusherObjects);
    bool RelocateVia(PadVia* via, const std::vector<DrawObj*>& cluster,
                     std::vector<std::unique_ptr<Probe>>& groups);
    bool NewViaPosition(const std::vector<DrawObj*>& obstacles, PadVia* via, AppPoint& point);
    // The grid corners around a bad candidate, tried in turn by the octant's rounding tables.
    bool TryGridCorners(const AppPoint& candidate, PadVia* via, int32_t octant, int32_t tries,
                        AppPoint& point);
    // False (the point unchanged) when the obstacles' region is no single outline.
    bool NearestFreePoint(const std::vector<DrawObj*>& obstacles, PadVia* via, AppPoint& point);
    // False when the grown outlines unite into no single outline: a closed ring of traces
    // unites into an outline with a hole, which a polygon cannot hold.
    bool ForbiddenRegion(const std::vector<DrawObj*>& obstacles, PadVia* via, AppPoly& region);
    // The layer on which the obstacle is checked against the via; 0 for none.
    static int32_t CheckLayer(const PadVia* via, int32_t referenceLayer, const DrawObj* obstacle);
    bool PositionIsBad(const AppPoint& point, PadVia* via);
    static bool StacksOnSameNet(const PadVia* via, const PadVia& candidate);
    bool CandidateViolates(Probe& probe);
    void ReconnectTraces(const AppPoint& oldLocation, const AppPoint& newLocation, PadVia* via,
                         std::vector<std::unique_ptr<Probe>>& groups);
    static void Dogleg(int32_t layer, int32_t width, int32_t net, const AppPoint& from,
                       const AppPoint& to, Probe& group);
    PadVia* MoveVia(const AppPoint& newLocation, PadVia* via);
    bool ResolveGroup(Probe& group, bool flag);
    // The index of the picked violation; -1 for none.
    static int32_t PickViolation(const std::vector<Violation>& violations, bool flag);
    static void GatherTouching(const Probe& pusher, const Violation& picked,
                               const std::vector<Violation>& violations, bool flag,
                               std::vector<DrawObj*>& cluster);
    static bool Touches(const DrawObj* a, const DrawObj* b);
    void CollectRuns(const std::vector<DrawObj*>& cluster, const std::vector<Violation>& violations,
                     const Probe& group, std::vector<DrawObj*>& run);
    bool HugCluster(const std::vector<DrawObj*>& cluster, std::vector<DrawObj*>& run,
                    Probe& group);
    // 0..7, counter-clockwise in steps of 45 degrees from +x.
    static int32_t Octant(const AppPoint& from, const AppPoint& to);

    // --- engine state; reset at each operation's start unless said ---
    int32_t depth = 0;
    int32_t depthLimit = 0;
    int32_t violationLimit = 0;
    // The design's largest clearance: how far the detector widens each object's box.
    int32_t clearanceReach = 0;
    // The undo group number when the operation began.
    int32_t operationMark = 0;
    // The push level of the running operation (0, 1 or 2).
    int32_t pushLevel = 0;
    // Set while an operation runs.
    ViolationDetector* detector = nullptr;
    std::deque<QueueEntry> queue;
    // 0 outside the wave loop; 1 to 3 for the rings of displaced objects.
    int32_t wave = 0;
    int32_t routeNet = 0;
    int32_t routeConnectionGroup = 0;
    uint8_t touchedRoute = 0;
    uint8_t directPath = 0;
    // The islands of the nets the operation changed, as it found them.
    PushIslands islands;
};
