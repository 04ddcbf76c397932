// The rooms of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiRoom"
#include "Pcb/ascii/TextRoomBuilder.h"

#include <algorithm>
#include <unordered_set>

#include "Pcb/ascii/TextBoardBuilder.h"
#include "etc/ascii/TextComponentBuilder.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/ascii/TextLayerBuilder.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "gen/Assert.h"

namespace {

// A room is an axis-aligned rectangle of some area: four points, each a corner of their box.
bool IsRoomOutline(const AppPoly& outline, AppPoint& low, AppPoint& high) {
    // Exactly four points are accepted, so an outline that repeats its first point at the end is
    // refused.
    if (outline.GetCount() != 4) {
        return false;
    }
    // Both corners start at the first point and grow to the box of all four. They are filled in
    // even when a later test fails, so callers use them only after true.
    low = high = outline[0];
    for (int32_t i = 1; i < 4; ++i) {
        low.x = std::min(low.x, outline[i].x);
        low.y = std::min(low.y, outline[i].y);
        high.x = std::max(high.x, outline[i].x);
        high.y = std::max(high.y, outline[i].y);
    }
    // A box without width or height has no area, and its corners would coincide in the test below.
    if (low.x == high.x || low.y == high.y) {
        return false;
    }
    bool seen[4] = {false, false, false, false};
    for (int32_t i = 0; i < 4; ++i) {
        const AppPoint& p = outline[i];
        // Each coordinate must lie on an edge of the box in both directions, which rules out
        // slanted and rotated shapes.
        if ((p.x != low.x && p.x != high.x) || (p.y != low.y && p.y != high.y)) {
            return false;
        }
        // The slot adds 1 for the right edge and 2 for the top. In a box from (0, 0) to (100, 50),
        // the point (100, 0) marks slot 1 and (0, 50) marks slot 2.
        seen[(p.x == high.x ? 1 : 0) + (p.y == high.y ? 2 : 0)] = true;
    }
    // A repeated corner leaves a slot unmarked: (0, 0), (100, 0), (100, 50), (0, 0) never marks
    // slot 2. The order of the points is not tested, since the room is made from the two extreme
    // corners alone.
    return seen[0] && seen[1] && seen[2] && seen[3];
}

}  // namespace

DrawObj* MakeTextRoom(std::string* name, int32_t fillPattern, int32_t placementSide, int32_t fixed,
                      TextStringList* members, TextObjectList* attributes, DrawObj* outline) {
    // All arguments are owned from here on, so any return frees whatever the room has not taken.
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<TextStringList> ownedMembers(members);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    const std::unique_ptr<DrawObj> ownedOutline(outline);
    // A null outline and an object of another kind both give null here and end in the same error.
    auto* poly = dynamic_cast<VPolyObj*>(ownedOutline.get());
    AppPoint low;
    AppPoint high;
    if (poly == nullptr || !IsRoomOutline(poly->GetPolygonRef(), low, high)) {
        TextImportError(kTextBadRoomOutline);
        return nullptr;
    }
    auto room = std::make_unique<PcbRoom>();
    room->SetRectangle(low, high);
    const std::string roomName = ownedName != nullptr ? *ownedName : std::string();
    room->SetRoomName(roomName);
    room->SetFillPattern(fillPattern);
    room->SetPlacementSide(placementSide);
    if (fixed != 0) {
        room->SetFixed(DrawObj::kFixed);
    }
    if (ownedAttributes != nullptr) {
        // The list is drained one item at a time. Objects that are not attributes are freed at the
        // end of their turn, without an error.
        while (std::unique_ptr<DrawObj> item = ownedAttributes->PopFirst()) {
            if (item->GetKind() != ObjKind::kAttr) {
                continue;
            }
            auto* attr = static_cast<Attr*>(item.get());
            // One attribute without a name refuses the whole room; the attribute is still owned
            // here and is freed with it.
            if (attr->GetName().empty()) {
                TextImportError(kTextAttrRefused, "");
                return nullptr;
            }
            room->GetRules().Add(static_cast<Attr*>(item.release()));
        }
    }
    if (ownedMembers != nullptr) {
        while (std::unique_ptr<std::string> refDes = ownedMembers->PopFirst()) {
            // The first empty or refused designator discards the room, including the members
            // already added.
            if (refDes->empty() || !room->AddComponent(*refDes)) {
                TextImportError(kTextRoomMemberRefused, refDes->c_str(), roomName.c_str());
                return nullptr;
            }
        }
    }
    room->UpdateBounds();
    return room.release();
}

bool AddTextRoom(PcbNetMgr& nets, std::unique_ptr<DrawObj> obj) {
    // The cast is unchecked: the caller must pass only rooms, and not null.
    auto* room = static_cast<PcbRoom*>(obj.get());
    PcbDesign* design = CurrentPcbDesign();
    RoomMgr* rooms = design != nullptr ? design->roomMgr : nullptr;
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (rooms == nullptr || layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string name = room->GetNameString();
    // Name and layer are tested before the board sees the room, so these two failures leave the
    // board unchanged.
    if (rooms->ClassifyName(name) != RoomMgr::kNameFree) {
        TextImportError(kTextBadRoomName, name.c_str());
        return false;
    }
    const Layer* layer = layers->GetLayer(room->GetLayer());
    if (layer == nullptr || !rooms->AcceptsLayer(layer)) {
        TextImportError(kTextRoomLayer, name.c_str());
        return false;
    }
    if (!nets.AddObject(room)) {
        TextImportError(kTextObjectNotAdded, static_cast<int32_t>(room->GetKind()),
                        static_cast<int32_t>(room->GetLayer()));
        // The room was not added, yet the import goes on. It is still owned here and is freed on
        // return.
        return true;
    }
    // Filed, the room is one of the room manager's.
    obj.release();
    return true;
}

// Has to run after the components and rooms have been added, since it compares the two as they
// stand at the time of the call.
bool CheckTextRoomMembers(PcbNetMgr& nets) {
    PcbDesign* design = CurrentPcbDesign();
    RoomMgr* rooms = design != nullptr ? design->roomMgr : nullptr;
    // With no rooms there is nothing to check, and the walk over the components is saved.
    if (rooms == nullptr || rooms->RoomCount() == 0) {
        return true;
    }
    std::unordered_set<std::string> placed;
    // The position of the walk is kept inside nets, so the loop body must not start another
    // component walk.
    for (DrawObj* obj = nets.FirstComponent(); obj != nullptr; obj = nets.NextComponent()) {
        // Components that are not patterns, or that have no designator, cannot satisfy a room
        // member.
        if (auto* pattern = dynamic_cast<Pattern*>(obj)) {
            if (std::optional<std::string> refDes = pattern->GetRefDes()) {
                placed.insert(*refDes);
            }
        }
    }
    for (const Room* room : rooms->GetRooms()) {
        for (const std::string& refDes : room->GetComponents()) {
            // The match is exact and case-sensitive: a room member "u1" is not satisfied by a
            // component "U1".
            if (placed.count(refDes) == 0) {
                TextImportError(kTextUnknownComponent, refDes.c_str());
                return false;
            }
        }
    }
    return true;
}
