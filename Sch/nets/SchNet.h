// The net of a schematic: the shared net with its ports, the sheets it changed on since it was
// last checked, its split and change flags and its rubber bands; the connection rules of
// schematic objects, the passes that keep a net's wires, dots and groups in normal form, the
// splits, shared pins and name carriers, rubber bands and sheet-connector cross-references.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Sch/nets/SchNetNodeIndex.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/nets/Net.h"
#include "gen/BitArray.h"

class ChicFoot;
class DrawObj;
class Junction;
class LocIter;
class MorvelText;
class Locator;
class Pin;
class ReportWriter;
class SchNetMgr;
class SchPort;
class SchRubberMgr;
class Symbol;
class Wire;

// The marks a member of a schematic net carries in its drawing-object base.
namespace schmark {
// Scratch mark of the connected-group search; clear between operations.
constexpr int32_t kVisited = 0;
// The object's connectivity changed since the marks were last cleared.
constexpr int32_t kChanged = 1;
// A common or tied pin whose other instances must be examined.
constexpr int32_t kSharedPinCheck = 2;
}  // namespace schmark

class SchNet : public Net {
public:
    // Sheet numbers 0 to 1000.
    static constexpr int32_t kSheetBits = 1001;
    // Bits of flags.
    static constexpr uint8_t kSplitCheckPending = 0x01;
    static constexpr uint8_t kChangedFlag = 0x02;
    static constexpr uint8_t kPortRemoved = 0x04;

    explicit SchNet(int16_t index = 0);
    ~SchNet() override;
    SchNet(const SchNet&) = delete;
    SchNet& operator=(const SchNet&) = delete;

    // A new net of index 0 filled by CopyTo; null when that fails.
    SetObj* Clone() const override;
    // The net part, the dirty sheets and the split and port flags; the copy gets a port array
    // of its own (empty) and no rubber bands.
    bool CopyTo(SchNet& other) const;
    using Net::CopyTo;

    // The manager that holds the net; null when none.
    SchNetMgr* GetNetMgr() const;

    // --- membership ---
    int32_t GetNodeComponentName(DrawObj* node, char* buffer, int32_t size) override;
    int32_t GetNodePinName(DrawObj* node, char* buffer, int32_t size) override;
    bool AddNode(DrawObj* node) override;
    // Every sheet becomes dirty: a placeholder lies on none.
    bool RemoveTempNode(const char* componentName, const char* pinName);
    bool RemoveNode(DrawObj* node, int32_t checkPower = 0, int32_t flag = 0) override;
    bool AddObject(DrawObj* obj) override;
    bool RemoveObject(DrawObj* obj, int32_t splitCheck = 0) override;
    bool RemovePort(SchPort* port);
    // The wire that ended at a removed bus entry reaches back to the bus.
    bool RetractBusEntryWire(ChicFoot* busEntry);
    bool SelectAll();
    // No nodes, no objects and no ports.
    bool IsEmpty() const;
    // A port, a placeholder node or a pin of a power component holds the name.
    bool IsPowerNet() const;
    // IsPowerNet of each net, for many nets at once: the member lists that must be read are
    // walked side by side, so that a large design's scattered members are waited on together.
    static std::vector<bool> ArePowerNets(const std::vector<const SchNet*>& nets);
    // "NET" followed by digits only (or nothing).
    bool HasDefaultName() const;
    bool ClearChangeMarks();
    bool WriteNetlist(ReportWriter* writer, int32_t attributeMode, bool skipSpecialPins);
    bool SetHighlight(uint8_t value);

    // --- state ---
    BitArray& GetDirtySheets() { return dirtySheets; }
    const BitArray& GetDirtySheets() const { return dirtySheets; }
    bool IsSheetDirty(int32_t sheet) const;
    // Marked from outside the net's own membership changes (a member changed in place): the
    // next end-mark pass rechecks every end, whatever the net owes.
    void MarkSheetDirty(int32_t sheet);
    bool HasDirtySheet() const;
    uint8_t GetFlags() const { return flags; }
    void SetFlag(uint8_t bit, bool on);
    bool TestFlag(uint8_t bit) const { return (flags & bit) != 0; }
    // The ports, in the order they joined; empty before the first.
    const std::vector<SchPort*>& Ports() const;
    bool HasPortArray() const { return ports != nullptr; }
    SchRubberMgr* GetRubberMgr() const { return rubber.get(); }

    // --- connection rules ---
    static bool IsConnectionPoint(const DrawObj& obj, const AppPoint& point, int32_t sheet);
    static bool ObjectsTouch(const DrawObj& a, const DrawObj& b, bool allowInterior);
    // The lines, wires and buses, and the pins of symbols, on which the point lies.
    bool CollectAtPoint(const AppPoint& point, int32_t sheet, const int32_t* kinds,
                        std::vector<DrawObj*>& out);
    // The start and everything connected to it, depth first; a symbol or a bus gives nothing.
    bool CollectConnected(DrawObj* start, std::vector<DrawObj*>& out, bool sameNetOnly);
    // Whether the net's groups, as CollectConnected gathers them within the net, are no more
    // than one or each hold a port or a power pin, told from the members' own points without
    // the index. False also when the members alone cannot tell: outside a FiledMembersScope,
    // or where a point lies outside the box the index files its object by.
    bool EveryGroupCarriesName() const;
    // The net's groups as sets of what CollectConnected gathers within the net, told from the
    // members alone; false when they cannot tell (as for EveryGroupCarriesName).
    bool GroupsOfMembers(std::vector<std::vector<DrawObj*>>& out) const;

    // --- validation drivers, over the dirty sheets ---
    bool ValidateAfterDelete(bool keepEmpty);
    bool ValidateAll();
    bool Validate(int32_t flag);
    bool ValidateAndSplit();
    bool ValidateIfDirty();
    bool RemoveIfEmpty();
    bool RevalidateSharedPins();

    // --- wire passes ---
    bool RemoveZeroLengthWires();
    bool RemoveCoveredWires();
    bool SplitWiresAtJunctions();
    bool MergeCollinearWires();
    bool RemoveWiresInsidePorts();
    bool RefreshBusEntries();
    // While an EndMarkWatch is open on the net, only the ends owed since the last pass are
    // rechecked (with the same marks as a whole pass); otherwise every end on the dirty sheets.
    bool UpdateEndMarks();
    // Every wire and port end on the dirty sheets, whatever the net owes.
    bool UpdateAllEndMarks();
    // Open while every member of every net is filed in its sheet's index, as after a read
    // filed every object: a whole end-mark pass then takes a member of the net that meets an
    // end as its answer and searches the index only at the other ends.
    class FiledMembersScope {
    public:
        FiledMembersScope();
        ~FiledMembersScope();
        FiledMembersScope(const FiledMembersScope&) = delete;
        FiledMembersScope& operator=(const FiledMembersScope&) = delete;
        static bool IsOpen();
    };
    // Whether every end on the dirty sheets carries the mark a whole pass would give it.
    bool EndMarksCurrent() const;
    // Something changed the net in a way it cannot follow: the next pass rechecks every end.
    void ForgetOwedEndMarks();
    bool UpdateBusEntryEndStyles();
    bool RedrawMarkedPorts();

    // --- junction dots ---
    Junction* CreateJunction(const AppPoint& point, int32_t sheet);
    bool AddJunctions();
    bool RemoveRedundantJunctions();
    bool AddPortJunctions();
    bool RemovePortJunctions();

    // --- splits, shared pins and name carriers ---
    bool SplitDisconnectedGroups();
    bool SplitOffGroupAt(const AppPoint& point, LocIter* sheetIterator, bool named, bool* moved);
    bool SplitAtObjectEnds(DrawObj* obj);
    bool JoinCommonPinInstances(bool all);
    bool TieCommonPinGroups(Pin* pin, bool* portAdded);
    bool JoinTiedPinInstances(bool all);
    bool TieTiedPinGroups(Pin* pin, bool* portAdded);
    bool RemoveIsolatedPins();
    bool DisconnectPin(Pin* pin, bool* portAdded);
    bool ConnectPinByPort(Pin* pin);
    bool AddPortToGroup(const std::vector<DrawObj*>& group, AppPoint* point);
    bool AddPortToGroup(const std::vector<DrawObj*>& group, AppPoint* point, int32_t netId);
    bool CollectGroupPorts(DrawObj* start, std::vector<SchPort*>& out);
    bool RenumberGroupPorts(DrawObj* start, int32_t netId);
    bool AddPortAtPin(Pin* pin, int32_t netId);
    // Off, markEnds leaves the end marks to a validation of every sheet that follows.
    bool ResolvePlaceholderNodes(bool setIds, bool markEnds = true);
    bool ApplyHiddenPinNets();

    // --- rubber bands of moving members ---
    virtual bool DrawRubber(DrawObj* obj);
    virtual bool EraseRubber(DrawObj* obj);
    virtual bool BeginRubber(DrawObj* obj, DrawObj* dragCopy);
    virtual bool MoveRubber(DrawObj* obj, int32_t dx, int32_t dy);
    virtual bool FinishRubber(DrawObj* obj, int32_t a, int32_t b);
    virtual bool CancelRubber(DrawObj* obj, int32_t a, int32_t b);
    virtual bool RotateRubber(DrawObj* obj, int32_t angle, const AppPoint& centre);
    virtual bool RotateRubber90(DrawObj* obj, const AppPoint& centre);
    virtual bool MirrorRubber(DrawObj* obj, const AppPoint& point);
    bool StretchWiresAtPoint(DrawObj* obj, const AppPoint& point);
    bool StartStretchWire(DrawObj* obj, const AppPoint& point);
    DrawObj* FindUnselectedAtPoint(const DrawObj* except, const AppPoint& point,
                                   bool junctionsOnly);
    bool OtherSelectedAtPoint(const Wire* wire, const DrawObj* obj, const AppPoint& point);

    // --- sheet-connector cross-references ---
    bool UpdateCrossReferences();
    bool CollectSheetConnectors(std::vector<Symbol*>& out);
    bool PlaceCrossRefText(Symbol* symbol, MorvelText* text);

    // The net's members of a kind on its dirty sheets (0 for every kind), in member order:
    // what a pass collects before it changes anything.
    std::vector<DrawObj*> MembersOnDirtySheets(int32_t kind) const;
    // The net's members of a kind on every sheet, in member order.
    std::vector<DrawObj*> MembersOfKind(int32_t kind) const;

    // Held by a validation of the net, whose passes each ask for the members on the dirty
    // sheets and some for every pin: while it is open the member list is read once into an
    // array, and the members on the dirty sheets picked once from it, each kept until a member
    // joins or leaves (or the dirty sheets change). A net with nothing on its dirty sheets is
    // then read once, not once a pass. Members keep their sheets while a validation runs.
    class DirtyMemberScope {
    public:
        explicit DirtyMemberScope(const SchNet& net);
        ~DirtyMemberScope();
        DirtyMemberScope(const DirtyMemberScope&) = delete;
        DirtyMemberScope& operator=(const DirtyMemberScope&) = delete;
        // The innermost scope open on the net; null when none.
        static DirtyMemberScope* Of(const SchNet& net);
        // A member with its kind and sheet as the list was read.
        struct Listed {
            DrawObj* obj;
            int32_t kind;
            int32_t sheet;
        };
        // Every member (ports aside), in member order.
        const std::vector<Listed>& All();
        // Those of them on the dirty sheets.
        const std::vector<DrawObj*>& OnDirtySheets();
        // The ports on the dirty sheets, in the order they joined.
        const std::vector<DrawObj*>& PortsOnDirtySheets();

    private:
        static constexpr int32_t kWords = (kSheetBits + 31) / 32;
        bool DirtyListsCurrent() const;
        void PickDirtyLists();

        // Followed only when the net itself asks: the scope's end leaves it alone, as the
        // validation may have handed the net over by then.
        const SchNet* net_;
        bool allListed_ = false;
        uint32_t allChanges_ = 0;
        std::vector<Listed> all_;
        // What the lists on the dirty sheets were picked for.
        bool dirtyListed_ = false;
        uint32_t dirtyMemberChanges_ = 0;
        uint32_t dirtyPortChanges_ = 0;
        uint32_t dirtyWords_[kWords] = {};
        std::vector<DrawObj*> onDirty_;
        std::vector<DrawObj*> portsOnDirty_;
    };

    // Opened by a change order that touches the net only through its own membership changes
    // (a pin taken off or put on): the end-mark passes run inside it recheck only the ends at
    // the points that changed since the net's last pass. What the net owes is trusted only
    // when no index of the process has filed or taken out an object since that pass, and the
    // net's members and ports changed only through the net itself.
    class EndMarkWatch {
    public:
        explicit EndMarkWatch(SchNet& net);
        ~EndMarkWatch();
        EndMarkWatch(const EndMarkWatch&) = delete;
        EndMarkWatch& operator=(const EndMarkWatch&) = delete;

    private:
        // Not followed at the end: the change may have handed the net over by then.
        const SchNet* net_;
    };

protected:
    BitArray dirtySheets;
    uint8_t flags = 0;
    std::unique_ptr<SchRubberMgr> rubber;
    std::unique_ptr<std::vector<SchPort*>> ports;
    // Counts every port that joins or leaves ports.
    uint32_t portChanges_ = 0;

private:
    // Whether the member alone makes the net a power net.
    bool MakesPowerNet(const DrawObj& member) const;
    // What the end marks owe since their last pass: the sheets that pass covered (its dirty
    // sheets, whose ends it left right), and the points where members joined, left or moved
    // on them since. Dropped (all is owed) when something changed the net past it.
    struct EndMarkLedger {
        struct OwedPoint {
            int32_t sheet;
            AppPoint at;
        };
        int16_t netId = 0;
        uint32_t memberChanges = 0;
        uint32_t portChanges = 0;
        uint64_t indexChanges = 0;
        uint32_t coveredWords[(kSheetBits + 31) / 32] = {};
        std::vector<OwedPoint> owed;
        bool Covers(int32_t sheet) const;
        bool Owes(int32_t sheet, const AppPoint& p) const;
    };
    // The sheet's bit set for a change the net follows itself (its points are owed).
    void SetSheetBit(int32_t sheet);
    // The counts before a membership change of the object, taken by the change itself.
    struct ChangeCounts {
        uint32_t members;
        uint32_t ports;
    };
    ChangeCounts CountsNow() const { return {GetMemberChanges(), portChanges_}; }
    // After a membership change of the object that began at the counts: its points are owed
    // when nothing else changed the net since the ledger last followed it.
    void OweMembershipChange(const DrawObj& obj, const ChangeCounts& before);
    // The member's connection points (a symbol's: those of its pins on the net) are owed.
    void OweEndMarksAt(const DrawObj& member);
    bool IsEndMarkWatched() const;
    bool NarrowsEndMarks() const;
    bool UpdateOwedEndMarks();
    void ResetEndMarkLedger();
    // A whole pass's answers at the points it asked (SchNetEndMarks.cpp).
    class EndMarkAnswers;
    bool RefreshWireEndMarks(Wire& wire, EndMarkAnswers& answers);
    bool RefreshPortPinMarks(SchPort& port, EndMarkAnswers& answers);

    // What the end marks owe since their last pass; null before the first (all is owed).
    std::unique_ptr<EndMarkLedger> ledger_;

    // The node-kind members in member order as SchNetNodeIndex last read them, with the member
    // change count they were read at; null until first asked, so a net that no report reads
    // pays one pointer.
    friend class SchNetNodeIndex;
    mutable std::unique_ptr<SchNetNodeArray> nodeKindMembers_;
};

// The schematic net of the id in the current design's netlist manager; null when none.
SchNet* FindSchNet(int32_t netId);
