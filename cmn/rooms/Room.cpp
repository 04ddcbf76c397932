// Rooms: the record, the rectangle kept normalised, the member lists and their events.
#include "cmn/rooms/Room.h"

#include <algorithm>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Keeps a room as a rectangle of four corners, lower-left first and counter-clockwise, together
// with its two component lists and its attributes. Outlines set or read are checked against their
// own bounds and then rebuilt from them by Normalize. While the design's change recording runs,
// edits to the side and the included components send events that identify the room by name, so an
// unnamed room sends none. Write and Read handle three records in a fixed order: the room, its
// polygon, its attributes.
bool SameNoCase(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// The shared string equality (the program's case setting).
bool SameShared(const std::string& a, const std::string& b) {
    return AString(a.c_str()) == AString(b.c_str());
}

bool HasNoCase(const std::vector<std::string>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return SameNoCase(s, name); });
}

bool HasShared(const std::vector<std::string>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return SameShared(s, name); });
}

// The corners of the rectangle spanned by the bounds, lower-left first, counter-clockwise.
std::vector<AppPoint> Corners(const AppRect& r) {
    // Bounds from (0, 0) to (10, 5) give (0, 0), (10, 0), (10, 5), (0, 5).
    return {AppPoint(r.left, r.bottom), AppPoint(r.right, r.bottom), AppPoint(r.right, r.top),
            AppPoint(r.left, r.top)};
}

// Needs at least one vertex, as it starts from the first; the callers here test for four before
// they call it.
AppRect BoundsOf(const AppPoly& polygon) {
    AppRect r(AppRect::kCorners, polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y);
    for (int32_t i = 1; i < polygon.GetCount(); ++i) {
        r.left = std::min(r.left, polygon[i].x);
        r.right = std::max(r.right, polygon[i].x);
        r.bottom = std::min(r.bottom, polygon[i].y);
        r.top = std::max(r.top, polygon[i].y);
    }
    return r;
}

// Four vertices that are the four corners of their bounds, in any order.
bool IsCornerSet(const AppPoly& polygon) {
    if (polygon.GetCount() != 4) {
        return false;
    }
    // Each matched corner is taken off the list, so a repeated vertex cannot stand in for a
    // missing one: (0, 0), (10, 0), (10, 0), (0, 5) fails at the second (10, 0). Four equal points
    // pass, because their bounds have four equal corners.
    std::vector<AppPoint> corners = Corners(BoundsOf(polygon));
    for (int32_t i = 0; i < 4; ++i) {
        const auto it = std::find(corners.begin(), corners.end(), polygon[i]);
        if (it == corners.end()) {
            return false;
        }
        corners.erase(it);
    }
    return true;
}

// Appends to the list, and names read before a failure stay in it. The count has to be checked by
// the caller.
bool GetCountedStrings(FileObj* stream, int32_t count, std::vector<std::string>& out) {
    for (int32_t i = 0; i < count; ++i) {
        std::string text;
        if (!stream->GetStringValue(&text)) {
            return false;
        }
        out.push_back(text);
    }
    return true;
}

}  // namespace

// The length is counted in bytes, and kMaxName itself is still allowed. The empty test comes
// first, so name[0] is a real character.
bool IsValidRoomName(const std::string& name) {
    return !name.empty() && static_cast<int32_t>(name.size()) <= Room::kMaxName && name[0] != ' ';
}

Room::Room() = default;
Room::~Room() = default;

bool Room::Recording() const {
    return CurrentDesign != nullptr && CurrentDesign->ecoMgr != nullptr &&
           CurrentDesign->ecoMgr->IsRecording();
}

// Takes over the event: it goes to the design's observers, or is deleted here when there are none.
// Callers must not use it afterwards.
void Room::Notify(DesignChangeEvent* event) const {
    ObserverMgr* observers = CurrentDesign != nullptr ? CurrentDesign->GetObserverMgr() : nullptr;
    if (observers != nullptr) {
        observers->Notify(event);
    } else {
        delete event;
    }
}

void Room::SetRoomName(const std::string& name) {
    // When the program's setting ignores case, a name that differs in case alone leaves the stored
    // spelling as it was.
    if (!SameShared(name, name_)) {
        name_ = name;
    }
}

void Room::SetPlacementSide(int32_t side) {
    // Sent before the side is stored, so an observer that looks at the room during the event still
    // finds the old side. The event carries just the room's name.
    if (side != placementSide_ && Recording() && !name_.empty()) {
        Notify(new RoomPlacementSideChangeEvent(AString(name_.c_str())));
    }
    placementSide_ = side;
}

// Looks at the included list alone; AddComponent also refuses names in the secondary list, so it
// can return false for a name that is not found here.
bool Room::ContainsComponent(const std::string& refDes) const {
    return HasNoCase(included_, refDes);
}

// A component is listed once per room, whatever its case and whichever list holds it. The event
// follows the insertion, so observers find the component already there.
bool Room::AddComponent(const std::string& refDes) {
    ZASSERT(!refDes.empty());
    if (HasNoCase(included_, refDes) || HasNoCase(secondary_, refDes)) {
        return false;
    }
    included_.push_back(refDes);
    if (Recording() && !name_.empty()) {
        Notify(new RoomComponentAddEvent(AString(name_.c_str()), AString(refDes.c_str())));
    }
    return true;
}

bool Room::RemoveComponent(const std::string& refDes) {
    ZASSERT(!refDes.empty());
    if (Recording() && !name_.empty()) {
        Notify(new RoomComponentDeleteEvent(AString(name_.c_str()), AString(refDes.c_str())));
    }
    const auto it = std::find_if(included_.begin(), included_.end(),
                                 [&](const std::string& s) { return SameNoCase(s, refDes); });
    if (it == included_.end()) {
        return false;
    }
    included_.erase(it);
    return true;
}

// Events describe the difference between the lists, additions first: going from R1, R2 to R2, C1
// sends an add for C1 and a delete for R1. They have to go out before the assignment at the end,
// which overwrites the old list. Names are compared under the program's case setting here, while
// AddComponent ignores case.
void Room::SetComponents(const std::vector<std::string>& names) {
    if (Recording() && !name_.empty()) {
        const AString room(name_.c_str());
        for (const std::string& name : names) {
            if (!HasShared(included_, name)) {
                Notify(new RoomComponentAddEvent(room, AString(name.c_str())));
            }
        }
        for (const std::string& name : included_) {
            if (!HasShared(names, name)) {
                Notify(new RoomComponentDeleteEvent(room, AString(name.c_str())));
            }
        }
    }
    // Stored as given: duplicates and names that are also in the secondary list are not filtered
    // out.
    included_ = names;
}

// Reads the stored bounds, not the vertices, so code that changes the polygon has to call
// UpdateBounds before this is asked.
bool Room::GetLowCorner(AppPoint& out) const {
    out = AppPoint(bounds.left, bounds.bottom);
    return true;
}

bool Room::GetHighCorner(AppPoint& out) const {
    out = AppPoint(bounds.right, bounds.top);
    return true;
}

// Stricter than IsCornerSet: the vertices must run counter-clockwise, though they may start at any
// corner. A list starting at the lower-right corner matches at shift 1; a clockwise one with real
// width and height matches at none.
bool Room::IsRectangle() const {
    if (polygon.GetCount() != 4) {
        return false;
    }
    const std::vector<AppPoint> corners = Corners(BoundsOf(polygon));
    for (int32_t shift = 0; shift < 4; ++shift) {
        bool same = true;
        for (int32_t i = 0; i < 4 && same; ++i) {
            same = polygon[i] == corners[static_cast<size_t>((i + shift) % 4)];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// Replaces any four vertices by the corners of their bounds, so a slanted outline would silently
// become a larger upright rectangle. Where the shape is in doubt, IsCornerSet has to be asked
// first, as SetPolygon and Read do.
void Room::Normalize() {
    if (polygon.GetCount() != 4) {
        ZASSERT_FAILED();
        return;
    }
    polygon.SetPoints(Corners(BoundsOf(polygon)));
    UpdateBounds();
}

// True for zero width or zero height, which IsCornerSet lets through, and for any outline without
// exactly four vertices.
bool Room::IsDegenerate() const {
    if (polygon.GetCount() != 4) {
        return true;
    }
    const AppRect r = BoundsOf(polygon);
    return r.left == r.right || r.bottom == r.top;
}

bool Room::SetPolygon(const AppPoly& source, bool normalise) {
    // Tested before the base class takes the outline, so a refused polygon leaves the room as it
    // was. Corners in any order are accepted, since Normalize sorts them at the end.
    if (!IsCornerSet(source)) {
        ZASSERT_FAILED();
        return false;
    }
    if (!VPolyObj::SetPolygon(source, normalise)) {
        return false;
    }
    Normalize();
    return true;
}

// Two equal corners, or two on one horizontal or vertical line, are accepted and give a room for
// which IsDegenerate is true.
bool Room::SetRectangle(const AppPoint& corner1, const AppPoint& corner2) {
    AppPoly rect;
    const AppRect r(AppRect::kCorners, corner1.x, corner1.y, corner2.x, corner2.y);
    rect.SetPoints(Corners(r));
    polygon = rect;
    UpdateBounds();
    ZASSERT(IsRectangle());
    Normalize();
    return true;
}

// Moving a single vertex would break the rectangle, so the drag calls, like the vertex calls
// further down, assert and return false without touching the outline. A room moves as a whole
// through BeginMove, MoveBy and EndMove.
bool Room::BeginDrag(const AppPoint&) {
    ZASSERT_FAILED();
    return false;
}

bool Room::DragTo(const AppPoint&) {
    ZASSERT_FAILED();
    return false;
}

bool Room::EndDrag(const AppPoint&) {
    ZASSERT_FAILED();
    return false;
}

bool Room::BeginMove(const AppPoint&, const AppPoint&, const AppRect*) {
    SetDragging(true);
    return true;
}

// The outline stays at its old place during the move; EndMove shifts it once by the total offset,
// so no rounding or partial steps add up.
bool Room::MoveBy(const AppPoint&, const AppPoint&, const AppRect*) {
    return true;
}

bool Room::EndMove(const AppPoint&, const AppPoint& offset, const AppRect*) {
    SetDragging(false);
    return Translate(offset, 0);
}

bool Room::AddVertex(const AppPoint&) {
    ZASSERT_FAILED();
    return false;
}

bool Room::AddPlacementVertex(const AppPoint&) {
    ZASSERT_FAILED();
    return false;
}

bool Room::RemovePlacementVertex() {
    ZASSERT_FAILED();
    return false;
}

// Succeeds with an empty polygon, so callers have to cope with an outline of no vertices.
bool Room::GetOutline(AppPoly& out, int32_t, int32_t, int32_t) const {
    out.Clear();
    return true;
}

bool Room::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Read takes the fields in this same order, so a change here needs the same change there. Both
    // counts precede the names, which lets Read check them before it reads a single one. Side and
    // fill pattern are stored in 16 bits.
    if (!stream->BeginRecord(kRecordType) || !stream->PutString(name_.c_str()) ||
        !stream->PutInt16(static_cast<int16_t>(placementSide_)) ||
        !stream->PutInt16(static_cast<int16_t>(fillPattern_)) ||
        !stream->PutInt32(static_cast<int32_t>(included_.size())) ||
        !stream->PutInt32(static_cast<int32_t>(secondary_.size()))) {
        return false;
    }
    for (const std::string& name : included_) {
        if (!stream->PutString(name.c_str())) {
            return false;
        }
    }
    for (const std::string& name : secondary_) {
        if (!stream->PutString(name.c_str())) {
            return false;
        }
    }
    // The polygon and the attributes follow as records of their own, after the room's record has
    // ended.
    return stream->EndRecord() && VPolyObj::Write(stream) && rules_.Write(stream);
}

// The caller has already read the room's record; the polygon and attribute records are fetched
// here. The lists must be empty, because names are appended. After a false return the room may be
// partly filled.
bool Room::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    ZASSERT(included_.empty() && secondary_.empty());
    int32_t includedCount = 0;
    int32_t secondaryCount = 0;
    if (!stream->GetStringValue(&name_) || !stream->GetInt16AsInt(&placementSide_) ||
        !stream->GetInt16AsInt(&fillPattern_) || !stream->GetInt32(&includedCount) ||
        !stream->GetInt32(&secondaryCount)) {
        return false;
    }
    // Each name takes at least its NUL: no count can exceed the bytes left.
    const int32_t left = stream->GetRecordLength() - stream->GetRecordCursor();
    // The second limit is a subtraction, so that two large counts cannot overflow a sum; the tests
    // before it ensure the difference is not negative. With 20 bytes left and 15 included names, 6
    // secondary names are refused because 6 > 5.
    if (includedCount < 0 || secondaryCount < 0 || includedCount > left ||
        secondaryCount > left - includedCount) {
        return false;
    }
    if (!GetCountedStrings(stream, includedCount, included_) ||
        !GetCountedStrings(stream, secondaryCount, secondary_)) {
        return false;
    }
    if (!stream->ReadRecord(VPolyObj::kRecordType) || !VPolyObj::Read(stream)) {
        return false;
    }
    // The outline is a rectangle: anything else is no room.
    if (!IsCornerSet(polygon)) {
        return false;
    }
    // Files may hold the corners in any order; from here on they start at the lower left.
    Normalize();
    return stream->ReadRecord(AttrMgr::kRecordType) && rules_.Read(stream);
}

bool Room::AttributesEqual(const AttrMgr& other) const {
    // With equal counts, finding a match for each attribute of this room is enough; without this
    // test, extra attributes of the other would go unnoticed.
    if (rules_.GetCount() != other.GetCount()) {
        return false;
    }
    // First and Next are not const, as they step the manager's own position. A caller in the
    // middle of such a walk over the same attributes would lose its place.
    AttrMgr& mine = const_cast<AttrMgr&>(rules_);
    for (Attr* attr = mine.First(); attr != nullptr; attr = mine.Next()) {
        const Attr* match = other.FindLike(*attr);
        if (match == nullptr || !attr->IsEqual(match)) {
            return false;
        }
    }
    return true;
}

bool Room::IsEqual(const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!VPolyObj::IsEqual(other)) {
        return false;
    }
    const auto* room = dynamic_cast<const Room*>(other);
    if (room == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The component lists are compared exactly, so a different order or spelling makes rooms
    // unequal, while the room name follows the program's case setting.
    return SameShared(name_, room->name_) && fillPattern_ == room->fillPattern_ &&
           placementSide_ == room->placementSide_ && included_ == room->included_ &&
           secondary_ == room->secondary_ && AttributesEqual(room->rules_);
}

// Narrows the template to what it shares with the other room. With A=1, B=2, C=3 in the template
// and A=1, B=5 in the other, A stays, B gets the resource text as its value and C goes. Attributes
// found just in the other room are not added, and this room's own play no part.
bool Room::IntersectAttributes(const Room& other, Room& editTemplate) {
    // Loaded first, so that a missing text leaves the template unchanged.
    const std::string several = LoadResString(2037);
    if (several.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    AttrMgr& rules = editTemplate.rules_;
    std::vector<Attr*> lacking;
    for (Attr* rule = rules.First(); rule != nullptr; rule = rules.Next()) {
        const Attr* theirs = other.rules_.FindByName(rule->GetName().c_str());
        if (theirs == nullptr) {
            // Collected and removed after the loop, because taking an attribute out during First
            // and Next would disturb the walk.
            lacking.push_back(rule);
        } else if (StrCompareNoCase(rule->GetValue().c_str(), theirs->GetValue().c_str()) != 0) {
            rule->SetValue(several.c_str());
        }
    }
    for (Attr* rule : lacking) {
        delete rules.Remove(rule);
    }
    return true;
}

// Fields are assigned directly, so no change events are sent. If the base copy fails, the name,
// lists and attributes of the other room stay untouched.
bool Room::CopyTo(Room& other) const {
    if (!VPolyObj::CopyTo(other)) {
        return false;
    }
    other.name_ = name_;
    other.placementSide_ = placementSide_;
    other.included_ = included_;
    other.secondary_ = secondary_;
    other.fillPattern_ = fillPattern_;
    // Emptied first, so that the other room's earlier attributes do not mix with the copied ones.
    other.rules_.Clear(true);
    return rules_.CopyTo(other.rules_);
}
