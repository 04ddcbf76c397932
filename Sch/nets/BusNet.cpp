// The bus net: membership, name and record, the touch tests of bus objects and the wires that
// meet a bus. The geometry repairs are in BusNetRepair.cpp, the rubber bands in
// BusNetRubber.cpp.
#define ZASSERT_SOURCE "Sch/BusNet"

#include "Sch/nets/BusNet.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Sch/app/SchEnvironment.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusPass.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/nets/SchRubberMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Wire.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

// Keeps the segments and entries of one bus, the ids of the nets that enter it, and the sheets
// that changed. Adding and removing members also updates the per-sheet counts, which let the wire
// tests skip sheets without members, and the dirty bits, which select the members handed out for
// repair. ConnectWire joins a wire to the bus: it finds the segment, places or reuses an entry
// there, and swaps the wire for a copy ending at that entry. Changes to the sheets go through a
// BusPass.
BusNet::BusNet(int16_t index) : SetObj(index), dirtySheets(kSheetBits) {
    SetKind(ObjKind::kBusNet);
    const bool allocated = dirtySheets.Allocate();
    ZASSERT(allocated);
}

BusNet::~BusNet() {
    // The segments and entries are the sheets'; a move left open loses only its followers.
    ZASSERT(rubber == nullptr);
}

// A name that is too long is refused, not cut, and the net keeps the one it had.
bool BusNet::SetName(const char* text) {
    if (text == nullptr || std::strlen(text) > static_cast<size_t>(kMaxName)) {
        return false;
    }
    return SetObj::SetName(text);
}

bool BusNet::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    // The bus net's own record carries no data and only announces the kind; the contents follow in
    // the SetObj record. Write produces the same pair in the same order.
    if (stream->GetRecordLength() != 0) {
        ZASSERT_FAILED();
        return false;
    }
    // Reading is meant for a fresh net: one that already has segments is refused.
    if (!segments.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->ReadRecord(SetObj::kRecordType) && SetObj::Read(stream);
}

bool BusNet::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->EndRecord() && SetObj::Write(stream);
}

SchNetMgr* BusNet::GetOwner() const {
    // An owner that was set wins over the manager of the current design.
    if (owner != nullptr) {
        return owner;
    }
    return CurrentSchNetMgr();
}

// --- membership ---

bool BusNet::IsSheetDirty(int32_t sheet) const {
    return sheet >= 0 && sheet < kSheetBits && dirtySheets.Test(sheet);
}

void BusNet::MarkSheetDirty(int32_t sheet) {
    if (sheet < 0 || sheet >= kSheetBits) {
        ZASSERT_FAILED();
        return;
    }
    dirtySheets.Set(sheet);
}

bool BusNet::HasDirtySheet() const {
    int32_t found = 0;
    return dirtySheets.FindNext(&found, true, 0, false);
}

void BusNet::Count(std::vector<int32_t>& perSheet, int32_t sheet, int32_t delta) {
    if (sheet < 0 || sheet >= kSheetBits) {
        return;
    }
    // The table is made at the first count, so a bus net without members carries none.
    if (perSheet.empty()) {
        perSheet.assign(kSheetBits, 0);
    }
    perSheet[static_cast<size_t>(sheet)] += delta;
}

bool BusNet::Holds(const std::vector<int32_t>& perSheet, int32_t sheet) {
    // Sheets outside the numbering are not counted: they are looked at.
    return sheet < 0 || sheet >= kSheetBits ||
           (!perSheet.empty() && perSheet[static_cast<size_t>(sheet)] > 0);
}

bool BusNet::AddEntry(ChicFoot* entry) {
    if (entry == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Net 0 can't be a member, because NextMemberNetId returns 0 to mark the end of the list.
    if (entry->GetNetIndex() == 0) {
        ZASSERT_FAILED();
        return false;
    }
    entries.push_back(entry);
    // One id is stored for each entry, repeats included: two entries of net 12 store 12 twice, and
    // removing one of them leaves the net a member.
    memberNets.push_back(entry->GetNetIndex());
    Count(entriesOnSheet, entry->GetLayer(), 1);
    MarkSheetDirty(entry->GetLayer());
    return true;
}

bool BusNet::RemoveEntry(ChicFoot* entry) {
    if (entry == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // With nothing left to remove the call succeeds; an entry missing from lists that do hold
    // something gives false.
    if (entries.empty() && memberNets.empty()) {
        return true;
    }
    auto at = std::find(entries.begin(), entries.end(), entry);
    auto id = std::find(memberNets.begin(), memberNets.end(), entry->GetNetIndex());
    // Both places are found before either is erased, so the two lists keep the same length. The
    // entry must still have the net index it was added with, or its id may not be found.
    if (at == entries.end() || id == memberNets.end()) {
        return false;
    }
    entries.erase(at);
    memberNets.erase(id);
    // The count is taken from the sheet the entry is on now, so an entry must not change sheets
    // while it is a member.
    Count(entriesOnSheet, entry->GetLayer(), -1);
    MarkSheetDirty(entry->GetLayer());
    return true;
}

bool BusNet::AddSegment(Wire* segment) {
    // A segment's net index is the index of its bus net, not that of a signal net.
    if (segment == nullptr || segment->GetNetIndex() != index) {
        ZASSERT_FAILED();
        return false;
    }
    MarkSheetDirty(segment->GetLayer());
    segments.push_back(segment);
    Count(segmentsOnSheet, segment->GetLayer(), 1);
    return true;
}

bool BusNet::RemoveSegment(Wire* segment) {
    auto at = std::find(segments.begin(), segments.end(), segment);
    // Null is tested before the segment is used below; the search above only compares pointers.
    if (segment == nullptr || at == segments.end()) {
        return false;
    }
    segments.erase(at);
    Count(segmentsOnSheet, segment->GetLayer(), -1);
    MarkSheetDirty(segment->GetLayer());
    return true;
}

Wire* BusNet::FirstSegment() {
    // The place of the walk is kept in the net, so only one walk over the segments can run at a
    // time. Removing a segment already passed shifts the rest down, and the next one would be
    // skipped.
    segmentCursor = 0;
    return NextSegment();
}

Wire* BusNet::NextSegment() {
    if (segmentCursor >= segments.size()) {
        return nullptr;
    }
    Wire* segment = segments[segmentCursor++];
    ZASSERT(segment->GetNetIndex() == index);
    return segment;
}

ChicFoot* BusNet::FirstEntry() {
    entryCursor = 0;
    return NextEntry();
}

ChicFoot* BusNet::NextEntry() {
    return entryCursor < entries.size() ? entries[entryCursor++] : nullptr;
}

int32_t BusNet::FirstMemberNetId() {
    memberCursor = 0;
    return NextMemberNetId();
}

int32_t BusNet::NextMemberNetId() {
    return memberCursor < memberNets.size() ? memberNets[memberCursor++] : 0;
}

std::vector<Wire*> BusNet::DirtySegments() const {
    // The result is a separate list, so a caller can change the membership while going through it.
    // DirtyEntries works the same way.
    std::vector<Wire*> out;
    for (Wire* segment : segments) {
        if (IsSheetDirty(segment->GetLayer())) {
            out.push_back(segment);
        }
    }
    return out;
}

std::vector<ChicFoot*> BusNet::DirtyEntries() const {
    std::vector<ChicFoot*> out;
    for (ChicFoot* entry : entries) {
        if (IsSheetDirty(entry->GetLayer())) {
            out.push_back(entry);
        }
    }
    return out;
}

void BusNet::Retire(DrawObj* obj) {
    // The object is put aside instead of being deleted here. ConnectWire relies on this when it
    // returns a copy it has just retired.
    retired.emplace_back(obj);
}

// --- touch tests ---

namespace {

bool IsSegment(const DrawObj& obj) {
    return obj.GetKind() == ObjKind::kBus;
}

bool IsEntry(const DrawObj& obj) {
    return obj.GetKind() == ObjKind::kBusEntry;
}

bool SegmentsTouch(const Wire& a, const Wire& b, bool allowInterior) {
    if (b.HasEndAt(a.StartPoint()) || b.HasEndAt(a.EndPoint())) {
        return true;
    }
    // Both directions are needed. With a from (0,0) to (10,0) and b from (5,0) to (5,8), neither
    // end of a lies on b, but the start of b lies inside a.
    return allowInterior && (b.ContainsPoint(a.StartPoint()) || b.ContainsPoint(a.EndPoint()) ||
                             a.ContainsPoint(b.StartPoint()) || a.ContainsPoint(b.EndPoint()));
}

bool EntryTouchesSegment(const ChicFoot& entry, const Wire& segment, bool allowInterior) {
    // An entry meets the bus at its location; its other point, from GetWirePoint, belongs to the
    // wire.
    return segment.HasEndAt(entry.GetLocation()) ||
           (allowInterior && segment.ContainsPoint(entry.GetLocation()));
}

}  // namespace

bool BusObjectsTouch(const DrawObj& a, const DrawObj& b, bool allowInterior) {
    if (a.GetLayer() != b.GetLayer()) {
        return false;
    }
    if (IsSegment(a) && IsSegment(b)) {
        return SegmentsTouch(static_cast<const Wire&>(a), static_cast<const Wire&>(b),
                             allowInterior);
    }
    if (IsEntry(a) && IsSegment(b)) {
        return EntryTouchesSegment(static_cast<const ChicFoot&>(a), static_cast<const Wire&>(b),
                                   allowInterior);
    }
    if (IsSegment(a) && IsEntry(b)) {
        return EntryTouchesSegment(static_cast<const ChicFoot&>(b), static_cast<const Wire&>(a),
                                   allowInterior);
    }
    // Two entries do not touch each other, even at the same point.
    return false;
}

bool BusObjectAtPoint(const DrawObj& obj, const AppPoint& point, int32_t sheet) {
    if (obj.GetLayer() != sheet) {
        return false;
    }
    if (IsEntry(obj)) {
        return static_cast<const ChicFoot&>(obj).GetLocation() == point;
    }
    if (IsSegment(obj)) {
        // Only the ends of a segment count here, not the points between them.
        return static_cast<const Wire&>(obj).HasEndAt(point);
    }
    return false;
}

// --- wires meeting the bus ---

bool BusNet::WireEndOnSegment(const Wire& wire, bool* startFlag, bool* endFlag) const {
    if (wire.GetKind() != ObjKind::kWire) {
        ZASSERT_FAILED();
        return false;
    }
    if (!Holds(segmentsOnSheet, wire.GetLayer())) {
        return false;
    }
    const AppPoint start = wire.StartPoint();
    const AppPoint end = wire.EndPoint();
    for (const Wire* segment : segments) {
        if (segment->GetLayer() != wire.GetLayer()) {
            continue;
        }
        // The first segment that meets the wire decides, and one flag at most is set. On each
        // segment its ends are tried before its interior, and the wire's start before its end.
        // Flags are set but not cleared, so the caller must start them at false; either may be
        // null.
        bool* flag = nullptr;
        if (segment->HasEndAt(start)) {
            flag = startFlag;
        } else if (segment->HasEndAt(end)) {
            flag = endFlag;
        } else if (segment->ContainsPoint(start)) {
            flag = startFlag;
        } else if (segment->ContainsPoint(end)) {
            flag = endFlag;
        } else {
            continue;
        }
        if (flag != nullptr) {
            *flag = true;
        }
        return true;
    }
    return false;
}

bool BusNet::WireAtEntry(const Wire& wire, bool* startFlag, bool* endFlag) const {
    if (!Holds(entriesOnSheet, wire.GetLayer())) {
        return false;
    }
    // As with segments, the first entry that fits ends the search and the wire's start is
    // preferred, but here the entry's wire point must match exactly.
    for (const ChicFoot* entry : entries) {
        if (entry->GetLayer() != wire.GetLayer()) {
            continue;
        }
        AppPoint wirePoint;
        entry->GetWirePoint(wirePoint);
        bool* flag = nullptr;
        if (wirePoint == wire.StartPoint()) {
            flag = startFlag;
        } else if (wirePoint == wire.EndPoint()) {
            flag = endFlag;
        } else {
            continue;
        }
        if (flag != nullptr) {
            *flag = true;
        }
        return true;
    }
    return false;
}

bool BusNet::RemoveEntryAtWire(const Wire& wire, bool disconnect) {
    BusPass pass(*this);
    for (ChicFoot* entry : entries) {
        AppPoint wirePoint;
        entry->GetWirePoint(wirePoint);
        if (entry->GetLayer() == wire.GetLayer() &&
            (wirePoint == wire.StartPoint() || wirePoint == wire.EndPoint())) {
            DeselectMember(*entry);
            EraseIfShown(*entry);
            pass.TakeOut(entry, disconnect ? 1 : 0, 1);
            // The loop ends here because taking the entry out can change the list it walks. One
            // call therefore removes one entry, even if another sits at the wire's other end.
            return true;
        }
    }
    return false;
}

Wire* BusNet::FindSegmentForWire(const Wire& wire) const {
    for (Wire* segment : segments) {
        if (segment->GetLayer() != wire.GetLayer()) {
            continue;
        }
        // The first segment that fits is returned, so a wire that reaches two segments gets the
        // earlier one in the list.
        if (segment->HasEndAt(wire.StartPoint()) || segment->HasEndAt(wire.EndPoint()) ||
            segment->ContainsPoint(wire.StartPoint()) || segment->ContainsPoint(wire.EndPoint())) {
            return segment;
        }
    }
    return nullptr;
}

ChicFoot* BusNet::FindEqualEntry(const ChicFoot& entry) const {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    Sheet* sheet = sheets != nullptr ? sheets->GetSheet(entry.GetLayer()) : nullptr;
    Locator* locator = sheet != nullptr ? sheet->GetLocator() : nullptr;
    if (locator == nullptr) {
        return nullptr;
    }
    // The 0 ends the list of kinds.
    static const int32_t kEntryKinds[] = {ObjKind::kBusEntry, 0};
    LocIter walk(locator);
    ChicFoot* found = nullptr;
    for (DrawObj* obj = walk.StartTouching(entry.GetBounds(), kEntryKinds); obj != nullptr;
         obj = walk.Next()) {
        auto* other = static_cast<ChicFoot*>(obj);
        // The walk goes on to its end, but the first equal entry is the one kept. The entry itself
        // is left out, as it would equal itself.
        if (found == nullptr && other != &entry && other->IsSame(entry)) {
            found = other;
        }
    }
    return found;
}

namespace {

// The rotation of an entry from the point on the bus toward the wire's other end.
int32_t EntryRotation(const AppPoint& onBus, const AppPoint& other) {
    // Sideways is decided first, so a slanted wire counts as sideways. From (100,50), both
    // (140,50) and (140,80) give 2700, (60,50) gives 900, (100,80) gives 0 and (100,20) gives
    // 1800.
    if (other.x > onBus.x) {
        return 2700;
    }
    if (other.x < onBus.x) {
        return 900;
    }
    return other.y > onBus.y ? 0 : 1800;
}

}  // namespace

// On success the given wire has been taken out and the returned copy stands in for it, so the
// caller must go on with the copy. Null means that no segment meets the wire or that a step
// failed.
Wire* BusNet::ConnectWire(Wire* wire) {
    if (wire == nullptr || wire->GetKind() != ObjKind::kWire) {
        ZASSERT_FAILED();
        return nullptr;
    }
    SchDesign* design = CurrentSchDesign();
    SchEnvironment* environment = TheSchEnvironment();
    if (design == nullptr || design->GetSheetMgr() == nullptr || GetOwner() == nullptr ||
        environment == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    Wire* bus = FindSegmentForWire(*wire);
    if (bus == nullptr) {
        return nullptr;
    }
    const AppPoint start = wire->StartPoint();
    const AppPoint end = wire->EndPoint();
    const bool startOnBus = bus->ContainsPoint(start);
    const bool stub = Wire::IsBusEntryWire(*wire, *bus);
    const bool upright = bus->StartPoint().x == bus->EndPoint().x ||
                         bus->StartPoint().y == bus->EndPoint().y;
    AppPoint entryPoint;
    int32_t rotation = 2700;
    // For an entry stub on a straight bus, the entry goes level with the stub's free end, not
    // where the stub touches. With a bus at x = 100 and a stub from (100,50) to (120,70), the
    // entry is placed at (100,70) with rotation 2700.
    if (stub && upright) {
        const AppPoint& free = startOnBus ? end : start;
        entryPoint = bus->StartPoint().x == bus->EndPoint().x
                         ? AppPoint(bus->StartPoint().x, free.y)
                         : AppPoint(free.x, bus->StartPoint().y);
        rotation = EntryRotation(entryPoint, free);
    } else {
        // Otherwise the entry sits at the end that lies on the bus. The start is taken when both
        // ends do, and also when neither does, in which case the rotation keeps its preset value.
        const bool onStart = startOnBus || !bus->ContainsPoint(end);
        entryPoint = onStart ? start : end;
        if (startOnBus || bus->ContainsPoint(end)) {
            rotation = EntryRotation(entryPoint, onStart ? end : start);
        }
    }
    const bool entryAtStart = startOnBus;
    int32_t style = entryAtStart ? wire->GetFirstEndStyle() : wire->GetSecondEndStyle();
    // A style stored on that end of the wire is used before the environment's; 0 means that the
    // end has none.
    if (style == 0) {
        style = environment->GetBusEntryStyle();
    }
    auto* entry = new (std::nothrow) ChicFoot(entryPoint, rotation, style, wire->GetWidth());
    if (entry == nullptr) {
        return nullptr;
    }
    entry->SetNetIndex(wire->GetNetIndex());
    entry->SetBusNet(index);
    entry->SetLayer(wire->GetLayer());
    // FindEqualEntry searches by the entry's sheet and bounds, so both must be set before it is
    // called.
    entry->UpdateBounds();

    BusPass pass(*this);
    ChicFoot* placed = entry;
    // An equal entry already in place is reused and given this wire's width. The replacement may
    // be another object, and the new entry is deleted, so the code below uses placed alone.
    if (ChicFoot* equal = FindEqualEntry(*entry)) {
        delete entry;
        placed = pass.ReplaceWithWidth(equal, wire->GetWidth());
        if (placed == nullptr) {
            return nullptr;
        }
    } else if (!pass.PutIn(entry, 1, 1)) {
        delete entry;
        return nullptr;
    } else {
        DrawIfShown(*entry);
    }

    AppPoint wirePoint;
    placed->GetWirePoint(wirePoint);
    auto* copy = static_cast<Wire*>(wire->Clone());
    if (copy == nullptr) {
        return nullptr;
    }
    // The end on the bus is pulled back to the entry's wire point: a wire from (100,50) to
    // (160,50) with its wire point at (110,50) becomes (110,50) to (160,50). The legs are stored
    // as the end style, which this method reads back if the wire is connected again.
    if (entryAtStart) {
        copy->SetPoints(wirePoint, end, 0);
        copy->SetFirstEndStyle(placed->GetLegs());
    } else {
        copy->SetPoints(start, wirePoint, 0);
        copy->SetSecondEndStyle(placed->GetLegs());
    }
    DeselectMember(*wire);
    if (!pass.TakeOut(wire, 0, 1)) {
        delete copy;
        return nullptr;
    }
    EraseIfShown(*wire);
    // The retired copy is still returned, so a result other than null does not mean that a wire is
    // left on the sheet.
    if (copy->StartPoint() == copy->EndPoint()) {
        // A short stub is replaced by the entry alone.
        Retire(copy);
    } else if (!pass.PutIn(copy, 0, 0)) {
        // The original goes back, so a failed insertion does not lose the user's wire.
        pass.PutBack(wire);
        delete copy;
        return nullptr;
    } else {
        DrawIfShown(*copy);
    }
    NetPassScope::RecomputeSheetExtents();
    return copy;
}
