// The room manager: names, lookups and the member lists of the design's rooms.
#include "cmn/rooms/RoomMgr.h"

#include <algorithm>
#include <cctype>

#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Room names match whatever their letter case, so "ROOM1" and "Room1" count as one name in lookups
// and in the duplicate check of AddRoom.
bool SameRoomName(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// True only while a design is current and its ecoMgr is recording. Both pointers are tested first,
// so rooms can be added or removed with no design open; no event is posted then.
bool Recording() {
    return CurrentDesign != nullptr && CurrentDesign->ecoMgr != nullptr &&
           CurrentDesign->ecoMgr->IsRecording();
}

// Callers pass a freshly allocated event and must not touch it afterwards.
void Post(DesignChangeEvent* event) {
    ObserverMgr* observers = CurrentDesign != nullptr ? CurrentDesign->GetObserverMgr() : nullptr;
    if (observers != nullptr) {
        observers->Notify(event);
    } else {
        // With no observer manager there is nobody to hand the event to, so it is freed here.
        delete event;
    }
}

}  // namespace

bool RoomMgr::AcceptsLayer(const Layer* layer) const {
    ZASSERT(layer != nullptr);
    return layer != nullptr;
}

bool RoomMgr::AddRoom(Room* room) {
    if (room == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // FindByName gives null for an empty name, so several unnamed rooms can be held side by side.
    if (FindByName(room->GetNameString()) != nullptr) {
        return false;
    }
    rooms_.push_back(room);
    // The event carries only the name, so an unnamed room is added without one.
    if (Recording() && !room->GetNameString().empty()) {
        Post(new RoomAddEvent(AString(room->GetNameString().c_str())));
    }
    return true;
}

bool RoomMgr::AddReadRoom(Room* room) {
    if (room == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string name = room->GetNameString();
    // The new name is set before AddRoom runs, so the duplicate check there and the add event both
    // see the final name.
    if (ClassifyName(name) != kNameFree) {
        FreeNameOf(name);
        room->SetRoomName(name);
    }
    return AddRoom(room);
}

bool RoomMgr::RemoveRoom(Room* room) {
    if (room == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The search goes by pointer, not by name: another room object with the same name is not
    // removed. The room itself is not deleted.
    const auto it = std::find(rooms_.begin(), rooms_.end(), room);
    if (it == rooms_.end()) {
        return false;
    }
    rooms_.erase(it);
    if (Recording() && !room->GetNameString().empty()) {
        Post(new RoomDeleteEvent(AString(room->GetNameString().c_str())));
    }
    return true;
}

Room* RoomMgr::FindByName(const std::string& name) const {
    // Names that are empty or longer than kMaxName are never looked up, so null here does not mean
    // that the name may be used; ClassifyName tells these cases apart.
    if (name.empty() || static_cast<int32_t>(name.size()) > Room::kMaxName) {
        return nullptr;
    }
    for (Room* room : rooms_) {
        if (SameRoomName(room->GetNameString(), name)) {
            return room;
        }
    }
    return nullptr;
}

// The tests run in a fixed order and the first that applies decides: a name of 21 characters with
// a blank in it gives kNameTooLong, not kNameHasSpace.
int32_t RoomMgr::ClassifyName(const std::string& name) const {
    if (name.empty()) {
        return kNameEmpty;
    }
    if (static_cast<int32_t>(name.size()) > Room::kMaxName) {
        return kNameTooLong;
    }
    if (name.find(' ') != std::string::npos) {
        return kNameHasSpace;
    }
    return FindByName(name) != nullptr ? kNameUsed : kNameFree;
}

// Tries the name followed by 1, 2, 3 and so on: with "Room1" and "room2" in use, "Room" becomes
// "Room3". The name must hold no blank, because kNameHasSpace ends the loop on neither exit. On
// failure the name comes back empty.
bool RoomMgr::MakeUniqueName(std::string& name) const {
    const std::string base = name;
    for (int32_t n = 1;; ++n) {
        const std::string candidate = base + std::to_string(n);
        const int32_t code = ClassifyName(candidate);
        if (code == kNameFree) {
            name = candidate;
            return true;
        }
        // Numbers only get longer, so once one candidate is too long no later one can fit. A base
        // of 19 characters has room for 1 to 9 only.
        if (code == kNameTooLong) {
            name.clear();
            return false;
        }
    }
}

std::string RoomMgr::NewDefaultName() const {
    std::string name = "Room";
    MakeUniqueName(name);
    ZASSERT(ClassifyName(name) == kNameFree);
    return name;
}

void RoomMgr::FreeNameOf(std::string& name) const {
    // Everything from the first digit on is dropped: "Amp12B" gives the base "Amp" and then "Amp1"
    // if that is free. A name that starts with a digit leaves an empty base and gets a default
    // name.
    std::string base = name.substr(0, name.find_first_of("0123456789"));
    // A base with a blank never names a free room; the default name stands in.
    if (base.empty() || static_cast<int32_t>(base.size()) >= Room::kMaxName ||
        base.find(' ') != std::string::npos) {
        name = NewDefaultName();
        return;
    }
    // MakeUniqueName clears base when it fails, so name is assigned only on success.
    if (MakeUniqueName(base)) {
        ZASSERT(ClassifyName(base) == kNameFree);
        name = base;
    } else {
        name = NewDefaultName();
    }
}

void RoomMgr::MakeFreeName(std::string& name) const {
    ZASSERT(ClassifyName(name) == kNameUsed);
    FreeNameOf(name);
}

std::vector<Room*> RoomMgr::GetSelectedRooms() const {
    std::vector<Room*> out;
    for (Room* room : rooms_) {
        if (room->IsSelected()) {
            out.push_back(room);
        }
    }
    return out;
}

std::vector<std::string> RoomMgr::GetRoomNames() const {
    std::vector<std::string> out;
    for (const Room* room : rooms_) {
        out.push_back(room->GetNameString());
    }
    return out;
}

std::vector<Room*> RoomMgr::FindRoomsOfComponent(const std::string& refDes) const {
    ZASSERT(!refDes.empty());
    std::vector<Room*> out;
    for (Room* room : rooms_) {
        if (room->ContainsComponent(refDes)) {
            out.push_back(room);
        }
    }
    return out;
}

std::vector<std::string> RoomMgr::FindRoomNamesOfComponent(const std::string& refDes) const {
    std::vector<std::string> out;
    for (const Room* room : FindRoomsOfComponent(refDes)) {
        out.push_back(room->GetNameString());
    }
    return out;
}

std::vector<std::string> RoomMgr::CommonComponents(const std::vector<Room*>& rooms) {
    if (rooms.empty()) {
        ZASSERT_FAILED();
        return {};
    }
    // Starts from the members of the first room and strikes out what each further room lacks, so
    // the order of the first room is kept: {R1, R2, C1} and {C1, R2} give {R2, C1}.
    std::vector<std::string> result = rooms[0]->GetComponents();
    for (size_t i = 1; i < rooms.size() && !result.empty(); ++i) {
        if (rooms[i]->ComponentCount() == 0) {
            return {};
        }
        std::erase_if(result,
                      [&](const std::string& name) { return !rooms[i]->ContainsComponent(name); });
    }
    return result;
}

std::vector<std::string> RoomMgr::AllComponentsOf(const std::vector<Room*>& rooms) {
    std::vector<std::string> result;
    // Stays true until a room with members has been taken over. That room's list is copied as it
    // stands; names from later rooms are added only if not yet held, ignoring case: {U1, R2} and
    // {r2, C3} give {U1, R2, C3}.
    bool first = true;
    for (const Room* room : rooms) {
        if (room->ComponentCount() == 0) {
            continue;
        }
        for (const std::string& name : room->GetComponents()) {
            const bool held = std::any_of(result.begin(), result.end(), [&](const std::string& s) {
                return SameRoomName(s, name);
            });
            if (first || !held) {
                result.push_back(name);
            }
        }
        first = false;
    }
    return result;
}

void RoomMgr::RenameComponent(const std::string& oldRefDes, const std::string& newRefDes) {
    for (Room* room : rooms_) {
        if (room->ContainsComponent(oldRefDes)) {
            // Removing comes first so that a rename to the same designator keeps the member;
            // AddComponent refuses a name that is still in the list.
            room->RemoveComponent(oldRefDes);
            room->AddComponent(newRefDes);
        }
    }
}
