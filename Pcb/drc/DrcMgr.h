// The board's design rule check manager: the registry of the board's checks, the violation
// markers of the last run (one list per reported category), the objects and nets changed since
// the last online run, the checks' marks on design objects, the check region of the pours'
// spoke queries, the copper-tie map, and every check that fills the lists. The checks live in
// files of their own: the pair test and neighbour search (DrcPairTest.cpp), marker spots
// (DrcSpots.cpp), marker texts (DrcMarkers.cpp), the silk check (DrcSilk.cpp), connectivity
// (DrcConnectivity.cpp), net, component and room rules (DrcNetRules.cpp) and the report
// (DrcReport.cpp).
#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/drc/DrcChangedObjects.h"
#include "Pcb/rules/RulesCheckMgr.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/util/MorvelSList.h"

class CancelDlg;
class DrawObj;
class DrcViolation;
class FileObj;
class GenLine;
class InfoPoint;
class Layer;
class Net;
class Pattern;
class PcbPoly;
class Room;
struct DrcShape;

class DrcMgr : public RulesCheckMgr {
public:
    // Reported categories, and the order of the violation lists.
    static constexpr int32_t kNetRules = 11;
    static constexpr int32_t kWidths = 17;
    static constexpr int32_t kComponents = 20;
    static constexpr int32_t kConnectivity = 10;
    static constexpr int32_t kSilk = 15;
    static constexpr int32_t kPairs = 16;
    static constexpr int32_t kListCount = 6;
    static constexpr int32_t kListCategories[kListCount] = {11, 17, 20, 10, 15, 16};

    // One bit per net index 0 to 32,766.
    static constexpr int32_t kNetBits = 32767;
    // A shortfall below 0.1 mil is not a violation.
    static constexpr int32_t kTolerance = 254;
    // The silk-to-pad clearance rule.
    static constexpr int32_t kSilkRule = 14737;
    // Names the pattern whose objects the checks leave out.
    static constexpr uint32_t kExcludedPatternName = 2814;

    // The check record of the board-settings section.
    static constexpr uint8_t kRegionRecord = 0x85;
    static constexpr uint8_t kPointRecord = 4;

    using ViolationList = std::vector<InfoPoint*>;

    DrcMgr();
    ~DrcMgr();
    DrcMgr(const DrcMgr&) = delete;
    DrcMgr& operator=(const DrcMgr&) = delete;

    // --- registry, state and lifecycle ---
    // Fills the program's check registry once (the board application's start-up).
    static void InitChecks();
    static void RegisterDrcChecks();

    // Reads the check region record and its two point records; false on a missing record,
    // a failed read, or a record with payload.
    bool ReadSettings(FileObj* stream);
    void SetCheckRegion(int32_t left, int32_t bottom, int32_t right, int32_t top);
    const AppRect& GetCheckRegion() const { return checkRegion_; }

    // Deletes the markers of the lists and empties them, leaves online mode, empties the
    // matched-marker list, the changed objects and both undo lists.
    void Reset();
    void ClearViolations();
    // The list of a reported category; null for any other category.
    ViolationList* GetViolationList(int32_t category);
    const ViolationList* GetViolationList(int32_t category) const;
    // Appends the marker to the list of its category and owns it; false (marker deleted) for
    // a category without a list.
    bool AddMarker(InfoPoint* marker);

    // Online mode: only the changed objects and their nets are checked.
    void BeginOnline(const DrcChangedObjects& changed);
    void EndOnline();
    bool IsOnline() const { return online_ != 0; }
    const DrcChangedObjects& GetChangedObjects() const { return changed_; }
    // Net indexes 1 to kNetBits - 1; anything else sets nothing (and an index beyond the
    // bits is an assertion).
    void SetNetChanged(int32_t net);
    bool IsNetChanged(int32_t net) const;
    // While online: a net not among the changed nets, an object not among the changed ones.
    // Never while offline.
    bool IsNetSkipped(int32_t net) const;
    bool IsObjectSkipped(const DrawObj* object) const;
    // While online: the changed objects filed on the layer (a component's parts come with it,
    // never filed on their own) in the order a walk of the layer's index meets them. False when
    // only that walk finds them in its order (an object not where its bounds file it), when they
    // are so many that the walk costs less, and while offline: the caller walks the layer.
    bool ChangedOnLayerInWalkOrder(const Layer& layer, std::vector<DrawObj*>* out) const;

    // Visited: processed by the connectivity walks, never the second object of a pair.
    // Queued: put into a walk's queue.
    void MarkVisited(DrawObj* object);
    void MarkQueued(DrawObj* object);
    static bool IsVisited(const DrawObj* object);
    static bool IsQueued(const DrawObj* object);
    // Online: undoes the run's own marks. Offline: clears every mark of the board; the out
    // flag tells whether any object stands on a layer other than 0.
    void ResetMarks(bool* hasLayerObjects, bool clearAll);

    static bool IsKeepout(const DrawObj* object);
    // The rectangle grown by the distance on every side, normalised, kept inside 32 bits.
    static AppRect GrownRect(const AppRect& rect, int32_t by);
    // True for a pattern named by the excluded-pattern string (case ignored).
    static bool IsExcludedPattern(const DrawObj* object);
    // True for a pad or graphic item of an excluded pattern.
    static bool IsExcludedPart(const DrawObj* object);

    // --- pair test and neighbour search ---
    // False when the object has no shape on the layer (1 or more); the class is 1 pad,
    // 2 via, 4 anything else.
    bool GetCheckShape(const DrawObj* object, int32_t layer, int32_t& code, int32_t& objClass,
                       int32_t& width, DrcShape& shape);
    // Tests one pair and appends at most one record (one per touching fill object of a
    // same-net pour). A call made while another check runs is refused (assertion).
    void CheckPair(DrawObj* first, DrawObj* second, int32_t layer, MorvelSList& list,
                   CancelDlg* cancel, bool silk);
    void CheckOnLayer(DrawObj* object, int32_t layer, int32_t net, MorvelSList& list,
                      CancelDlg* cancel);
    void CheckObject(DrawObj* object, int32_t net, MorvelSList& list, CancelDlg* cancel);
    void CheckBoardEdge(DrawObj* object, MorvelSList& list, CancelDlg* cancel);
    void AddViolation(DrawObj* first, DrawObj* second, int32_t kind, int32_t layer,
                      MorvelSList& list, int32_t required, int32_t actual,
                      const char* explanation);
    // Frees every DrcViolation of the list and empties it.
    static void FreeViolations(MorvelSList& list);
    static bool ExceedsTolerance(int32_t required, int32_t actual);
    static bool ExceedsToleranceNonZero(int32_t required, int32_t actual);
    // The gap between two shapes by the table of gap routines; 0 when they touch.
    static int32_t ShapeGap(const DrcShape& a, bool exactA, const DrcShape& b, bool exactB,
                            CancelDlg* cancel, int32_t required);

    // --- marker locations ---
    AppPoint ViolationSpot(const DrawObj* first, const DrawObj* second);
    static AppPoint PadPadSpot(const DrawObj* pad, const DrawObj* other);
    static AppPoint PadLineSpot(const DrawObj* pad, const DrawObj* line);
    static AppPoint PadPolygonSpot(const DrawObj* pad, const DrawObj* polygon);
    static AppPoint PadArcSpot(const DrawObj* pad, const DrawObj* arc);
    static AppPoint TextSpot(const DrawObj* text);
    static AppPoint LineLineSpot(const DrawObj* line, const DrawObj* other);
    static AppPoint LinePolygonSpot(const DrawObj* line, const DrawObj* polygon);
    static AppPoint LineArcSpot(const DrawObj* line, const DrawObj* arc);
    static AppPoint PolygonPolygonSpot(const DrawObj* polygon, const DrawObj* other);
    static AppPoint ArcPolygonSpot(const DrawObj* arc, const DrawObj* polygon);
    static AppPoint ArcArcSpot(const DrawObj* arc, const DrawObj* other);

    // --- marker texts and builders ---
    // In the board's unit setting; both texts empty for a unit without a point form.
    void FormatPoint(const AppPoint& point, std::string& pointText, std::string& unitText);
    // The object's description line on the layer (its own when 0); empty for null or an
    // unlisted kind.
    std::string DescribeObject(const DrawObj* object, int32_t layer, int32_t edge);
    // Records of kind 1 and 2 only.
    void AddPairViolation(int32_t category, int32_t rule, const DrcViolation& violation,
                          const AppPoint& location, ViolationList& list);
    void AddNetShortViolation(const Net* net, int32_t layer, const DrawObj* object,
                              const DrawObj* other);
    void AddTieMismatchViolation(const DrcViolation& violation, const char* text1,
                                 const char* text2);
    void AddPadIslandViolation(const std::vector<DrawObj*>& pads);
    void AddSameNetWarning(const Net* net, const DrawObj* object, const DrawObj* other);
    void AddViaStyleMissingViolation(const Net* net, const DrawObj* node, const char* viaStyle);
    void AddViaStyleViolation(const Net* net, const DrawObj* node, const char* value,
                              const char* secondValue);
    void AddViaCountViolation(const Net* net, int32_t count, const char* value);
    void AddTieNotFoundViolation(const Net* net, const char* text);
    void AddTieNetCountViolation(const PcbPoly* tie);
    void AddUnnettedPadViolation(const DrawObj* object, const char* value);
    void AddTieGroupViolation(const PcbPoly* tie);
    void AddFreePadViolation(const DrawObj* object, const char* value);
    void AddWidthViolation(bool limit, const char* valueA, int32_t length, const char* valueB,
                           const DrawObj* object);
    void AddComponentSideViolation(const Pattern* component, const char* value);
    void AddComponentHeightViolation(const Pattern* component, const char* valueA,
                                     const char* valueB);
    void AddRoomMemberViolation(const Pattern* component, const char* value);
    void AddEmptyRoomViolation(const Room* room);
    void AddComponentPropertyWarning(const Pattern* component);
    void AddSpacingViolation(const Pattern* first, const Pattern* second, int32_t required,
                             int32_t actual, const char* explanation);
    // True when the connectivity checks count the two as joined.
    bool AreJoined(DrawObj* first, DrawObj* second);
    // The position of the net's first pad; (100 mil, 100 mil) for a net without pads.
    AppPoint NetLocation(const Net* net);

    // Copper ties by tie value.
    void BuildTieMap();
    void CheckTieGroups();
    struct TieEntry {
        int32_t count = 0;
        std::vector<PcbPoly*> ties;
    };
    // Ordered as the C library compares multibyte strings.
    struct TieValueLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using TieMap = std::map<std::string, TieEntry, TieValueLess>;
    TieMap& GetTieMap() { return tieMap_; }

    // --- silk screen ---
    void CheckSilk(CancelDlg* cancel);
    void CollectSilkObjects(MorvelSList& list);
    void CheckSilkObject(DrawObj* object);
    void CheckSilkAgainstPads(DrawObj* object, MorvelSList& list, CancelDlg* cancel);

    // --- connectivity (DrcConnectivity.cpp) ---
    void CheckConnectivity(bool onlineRun, CancelDlg* cancel);

    // --- net, component and room rules (DrcNetRules.cpp) ---
    void CheckNetVias();
    void CheckTraceWidths();
    void CheckComponents(bool onlineRun);
    void CheckEmptyRooms();

    // --- the report (DrcReport.cpp) ---
    // The number of errors reported.
    int32_t WriteReport(int32_t nextNumber, bool netRules, bool connectivity, bool silk,
                        bool pairs, bool widths, bool components, bool showReport,
                        bool keepMarkers);

    // Two pads of one component are reported only while this is on; the online check sets it
    // from its settings for its run. Process-wide.
    static uint8_t sameComponentCheck;
    // Set by the width check whenever a trace has a width rule.
    uint8_t widthRulesPresent = 0;
    // The connectivity check's running tie group.
    int32_t tieGroupCounter = 0;

    // For tests: whether a pair test is running (a second one is refused).
    static bool IsPairTestRunning();

private:
    TieMap tieMap_;
    ViolationList lists_[kListCount];
    uint8_t online_ = 0;
    std::unique_ptr<std::bitset<kNetBits>> changedNets_;
    DrcChangedObjects changed_;
    // The changed objects as the batch gave them, without the parts of changed components.
    std::vector<DrawObj*> filedChanged_;
    MorvelSList visitedUndo_;
    MorvelSList queuedUndo_;
    AppRect checkRegion_;
};

// The design rule check manager of the current board; null without a board.
DrcMgr* CurrentDrcMgr();
