// A bus net: the named set of bus segments (kind 45) and bus entries (kind 42) that carry one
// bus through a schematic, the ids of the nets its entries feed, the sheets its geometry
// changed on, the repairs that keep that geometry in normal form, and the rubber bands of its
// segments while its objects are dragged. The segments and entries belong to their sheets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/database/SetObj.h"
#include "cmn/geometry/AppPoint.h"
#include "gen/BitArray.h"

class ChicFoot;
class DrawObj;
class FileObj;
class SchNetMgr;
class SchRubberMgr;
class Wire;

class BusNet : public SetObj {
public:
    static constexpr uint8_t kRecordType = 68;
    static constexpr int32_t kMaxName = 30;
    // Sheet numbers 0 to 1000.
    static constexpr int32_t kSheetBits = 1001;

    explicit BusNet(int16_t index = 0);
    ~BusNet() override;
    BusNet(const BusNet&) = delete;
    BusNet& operator=(const BusNet&) = delete;

    // False for a name longer than 30 characters; the old name stays.
    bool SetName(const char* name) override;
    // Record 68 with no payload, then the set-member record.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    int32_t MaxNameSize() const override { return kMaxName + 1; }

    // The manager that holds the bus net (set by SchNetMgr::AddBusNet); without one the
    // current design's netlist manager is used.
    SchNetMgr* GetOwner() const;
    void SetOwner(SchNetMgr* mgr) { owner = mgr; }

    // --- membership ---
    bool AddEntry(ChicFoot* entry);
    bool RemoveEntry(ChicFoot* entry);
    bool AddSegment(Wire* segment);
    bool RemoveSegment(Wire* segment);
    // Each pair shares one cursor; the first call restarts it. Null (0) at the end.
    Wire* FirstSegment();
    Wire* NextSegment();
    ChicFoot* FirstEntry();
    ChicFoot* NextEntry();
    int32_t FirstMemberNetId();
    int32_t NextMemberNetId();
    size_t SegmentCount() const { return segments.size(); }
    size_t EntryCount() const { return entries.size(); }
    const std::vector<Wire*>& Segments() const { return segments; }
    const std::vector<ChicFoot*>& Entries() const { return entries; }
    // One id per entry, duplicates kept.
    const std::vector<int32_t>& MemberNetIds() const { return memberNets; }

    BitArray& GetDirtySheets() { return dirtySheets; }
    bool IsSheetDirty(int32_t sheet) const;
    void MarkSheetDirty(int32_t sheet);
    bool HasDirtySheet() const;

    // --- repairs, each over the dirty sheets only; false leaves the bits set ---
    bool Validate();
    // ValidateOrRemove and RemoveIfEmpty take a bus net without segments out of its manager;
    // it then belongs to the open undo group or is deleted, so callers walk bus nets by id.
    bool ValidateOrRemove();
    bool ValidateAll();
    bool RemoveIfEmpty();
    void ClearSegmentMarks();
    bool RemoveZeroLengthSegments();
    bool RemoveCoveredSegments();
    bool SplitSegmentsAtEntries();
    bool SplitSegmentsAtTees();
    bool MergeCollinearSegments();
    bool RemoveDanglingEntries();

    // --- wires meeting the bus ---
    // A segment on the wire's sheet that an end of the wire meets; the flag of that end set.
    bool WireEndOnSegment(const Wire& wire, bool* startFlag, bool* endFlag) const;
    // An entry whose wire-side point is an end of the wire.
    bool WireAtEntry(const Wire& wire, bool* startFlag, bool* endFlag) const;
    bool RemoveEntryAtWire(const Wire& wire, bool disconnect);
    // An entry where the wire meets a segment, and the wire copy that now ends at the entry
    // (filed in the design); null when the wire meets no segment or a step fails. A short
    // stub is replaced by the entry alone: its copy is then a single point that is not filed
    // and that the bus net keeps while it lives. The wire taken out stays with the manager.
    Wire* ConnectWire(Wire* wire);

    // --- rubber bands (each true and nothing done without a rubber-band manager) ---
    virtual bool DrawRubber(DrawObj* obj);
    virtual bool EraseRubber(DrawObj* obj);
    virtual bool BeginRubber(DrawObj* obj, DrawObj* dragCopy);
    virtual bool MoveRubber(DrawObj* obj, int32_t dx, int32_t dy);
    virtual bool FinishRubber(DrawObj* obj, int32_t a, int32_t b);
    virtual bool CancelRubber(DrawObj* obj, int32_t a, int32_t b);
    virtual bool RotateRubber(DrawObj* obj, int32_t angle, const AppPoint& centre);
    virtual bool RotateRubber90(DrawObj* obj, const AppPoint& centre);
    virtual bool MirrorRubber(DrawObj* obj, const AppPoint& axisPoint);
    SchRubberMgr* GetRubberMgr() const { return rubber.get(); }

private:
    Wire* FindSegmentForWire(const Wire& wire) const;
    ChicFoot* FindEqualEntry(const ChicFoot& entry) const;
    ChicFoot* FindUnselectedEntryAtPoint(const AppPoint& point, int32_t sheet) const;
    bool OtherSelectedAtPoint(const DrawObj* except, const AppPoint& point, int32_t sheet) const;
    bool IsRubberSource(const Wire* segment) const;
    bool StartStretchSegment(DrawObj* obj, const AppPoint& point);
    bool StretchSegmentsAtPoint(DrawObj* obj, const AppPoint& point);
    bool EnsureRubberMgr();
    // Deletes the manager once it holds no record.
    void DropRubberIfEmpty();
    // The segments or entries on dirty sheets, collected before any change.
    std::vector<Wire*> DirtySegments() const;
    std::vector<ChicFoot*> DirtyEntries() const;
    static void Count(std::vector<int32_t>& perSheet, int32_t sheet, int32_t delta);
    static bool Holds(const std::vector<int32_t>& perSheet, int32_t sheet);
    void Retire(DrawObj* obj);
    // A removal sequence's end: no segment left, dangling entries go and the bus net leaves
    // its manager.
    bool RemoveFromManager(bool recordUndo);

    SchNetMgr* owner = nullptr;
    std::vector<std::unique_ptr<DrawObj>> retired;
    std::vector<int32_t> memberNets;
    std::vector<ChicFoot*> entries;
    std::vector<Wire*> segments;
    // How many segments and entries each sheet holds: a wire on a sheet without any meets
    // nothing, whatever the size of the bus net.
    std::vector<int32_t> segmentsOnSheet;
    std::vector<int32_t> entriesOnSheet;
    size_t segmentCursor = 0;
    size_t entryCursor = 0;
    size_t memberCursor = 0;
    BitArray dirtySheets;
    std::unique_ptr<SchRubberMgr> rubber;
};

// Touch tests of bus objects: two segments share an end (or, with interior allowed, an end of
// one lies on the other); an entry and a segment touch at the entry's location. Objects on
// different sheets, and two entries, never touch.
bool BusObjectsTouch(const DrawObj& a, const DrawObj& b, bool allowInterior);
// The point is an entry's location or an end of a segment, on the sheet.
bool BusObjectAtPoint(const DrawObj& obj, const AppPoint& point, int32_t sheet);
