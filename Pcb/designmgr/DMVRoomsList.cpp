// The rooms list.
#include "Pcb/designmgr/DMVRoomsList.h"

#include <algorithm>

#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/designmgr/DesignManagerViewUtils.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

// Shows the board's rooms by name and placement side, under a first row that stands for all rooms.
// Rows are built from the room manager, and a row's key text is turned back into a room by name
// whenever a command runs, so no room pointers are kept here. Commands act either on the chosen
// rooms themselves or on the components that belong to them. Room events then patch single rows
// and ask for a new sort instead of reloading the list.
DMVRoomsList::DMVRoomsList() : DMVBoardList(kRooms) {}

DMVRoomsList::~DMVRoomsList() {
    // Done in this destructor because virtual calls still reach this class's overrides here; in a
    // base destructor they no longer would.
    SaveColumnWidths();
}

DMVListControl::ColumnDefs DMVRoomsList::DefaultColumnDefs() {
    return {{Title(dmv::kRoomTitle), kDefaultWidth}, {Title(dmv::kPlacementTitle), kDefaultWidth}};
}

void DMVRoomsList::SetCaption() {
    SetText(Title(dmv::kRoomTitle));
}

std::vector<std::string> DMVRoomsList::GetAllColumnTitles() {
    return {Title(dmv::kRoomTitle), Title(dmv::kPlacementTitle)};
}

// Makes one cell for each current column, in column order, so the row fits whatever layout the
// user has. A null room stands for all rooms and fills just the room column: with the columns
// placement, room it gives an empty cell and then the all-rooms text.
DMVRow DMVRoomsList::BuildRow(Room* room) {
    DMVRow row;
    for (const auto& [title, width] : GetColumnDefs()) {
        std::string cell;
        if (room == nullptr) {
            if (Same(title, Title(dmv::kRoomTitle))) {
                cell = Title(dmv::kAllRoomsKey);
            }
        } else if (Same(title, Title(dmv::kRoomTitle))) {
            cell = room->GetNameString();
        } else if (Same(title, Title(dmv::kPlacementTitle))) {
            switch (room->GetPlacementSide()) {
                case 1:
                    cell = Title(dmv::kSideTop);
                    break;
                case 2:
                    cell = Title(dmv::kSideBottom);
                    break;
                case 3:
                    cell = Title(dmv::kSideBoth);
                    break;
                default:
                    // A side the file gave that is none of the three shows nothing.
                    break;
            }
        }
        // Any other title (a layout stored by another language) gives an empty cell.
        row.push_back(std::move(cell));
    }
    return row;
}

void DMVRoomsList::LoadRows() {
    rows.clear();
    RoomMgr* rooms = design != nullptr ? design->roomMgr : nullptr;
    // Added before the manager is checked, so row 0 exists even on a board without a room manager.
    // PinnedRowCount counts on it being there.
    rows.push_back(BuildRow(nullptr));
    if (rooms == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (Room* room : rooms->GetRooms()) {
        if (room == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        rows.push_back(BuildRow(room));
    }
}

void DMVRoomsList::SelectInitialRows() {
    // LoadRows puts this row in on every path, so after a load there is a row for the key to
    // match.
    SelectRowsByKey({Title(dmv::kAllRoomsKey)});
}

bool DMVRoomsList::IsAllRoomsSelected() {
    // The row is known by its text, the same string BuildRow put in the room column.
    const std::string all = Title(dmv::kAllRoomsKey);
    for (const std::string& key : GetSelectedKeys()) {
        if (Same(key, all)) {
            return true;
        }
    }
    return false;
}

std::vector<Room*> DMVRoomsList::GetSelectedRooms() {
    std::vector<Room*> rooms;
    // An empty result can mean that nothing is chosen or that the all-rooms row is among the
    // chosen rows, even beside others. Callers that treat the two differently have to ask
    // IsAllRoomsSelected first.
    if (IsAllRoomsSelected() || design == nullptr || design->roomMgr == nullptr) {
        return rooms;
    }
    for (const std::string& key : GetSelectedKeys()) {
        if (Room* room = design->roomMgr->FindByName(key)) {
            rooms.push_back(room);
        } else {
            ZASSERT_FAILED();
        }
    }
    return rooms;
}

std::vector<Pattern*> DMVRoomsList::GetComponentsOfSelectedRooms() {
    std::vector<Pattern*> components;
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return components;
    }
    if (IsAllRoomsSelected()) {
        // NextComponent takes no position, so the net manager itself holds the place in the walk.
        // Starting another walk inside this loop would disturb it.
        for (DrawObj* c = nets->FirstComponent(); c != nullptr; c = nets->NextComponent()) {
            if (auto* pattern = dynamic_cast<Pattern*>(c)) {
                components.push_back(pattern);
            }
        }
        return components;
    }
    for (Room* room : GetSelectedRooms()) {
        // Rooms hold their members by name, so each one is looked up again. Nothing is merged: a
        // component listed by two chosen rooms appears twice.
        for (const std::string& member : room->GetComponents()) {
            if (auto* pattern = dynamic_cast<Pattern*>(nets->FindComponent(member.c_str()))) {
                components.push_back(pattern);
            }
        }
    }
    return components;
}

void DMVRoomsList::OnItemActivate() {
    if (!Enabled(34002) || IsAllRoomsSelected()) {
        return;
    }
    // Passed as a function, not a finished list, so the rooms are looked up by name at the time it
    // is called.
    ShowPropertiesOfChosen([this] {
        const std::vector<Room*> chosen = GetSelectedRooms();
        return std::vector<DrawObj*>(chosen.begin(), chosen.end());
    });
}

// Commands that act on rooms are greyed while the all-rooms row is chosen, since GetSelectedRooms
// then yields none. 34029 and 34030 work on components and fall to the default case, so they stay
// available for all rooms.
bool DMVRoomsList::IsCommandGreyed(uint32_t command) {
    const bool all = IsAllRoomsSelected();
    switch (command) {
        case 34028:
        case 34000:
        case 34001:
        case 34002:
            return !Enabled(command) || all;
        // Follows the enabled state of 34028, its counterpart, and also needs something selected
        // on the board.
        case 34075:
            return !Enabled(34028) || all || SelectToolOf(design) == nullptr ||
                   SelectToolOf(design)->GetSelection().ToVector().empty();
        case 34003:
            return !Enabled(command) || all || !HasSingleSelection();
        default:
            return !Enabled(command);
    }
}

bool DMVRoomsList::RunCommand(uint32_t command) {
    // Both helpers look up their objects only when called, so a command pays just for the list it
    // uses.
    const auto rooms = [this] {
        std::vector<DrawObj*> objects;
        for (Room* room : GetSelectedRooms()) {
            objects.push_back(room);
        }
        return objects;
    };
    const auto components = [this] {
        std::vector<DrawObj*> objects;
        for (Pattern* pattern : GetComponentsOfSelectedRooms()) {
            objects.push_back(pattern);
        }
        return objects;
    };
    switch (command) {
        case 34028:
            SelectInBoard(rooms(), nullptr, true);
            return true;
        case 34075:
            DeselectInBoard(rooms());
            return true;
        case 34000:
            HighlightObjects(rooms());
            return true;
        case 34001:
            UnhighlightObjects(rooms());
            return true;
        case 34029:
            HighlightObjects(components());
            return true;
        case 34030:
            UnhighlightObjects(components());
            return true;
        case 34003: {
            // Repeats the greying conditions, because the command can also be run without that
            // check. It counts as handled even when no room is found and so does not go on to the
            // base class.
            if (IsAllRoomsSelected() || !HasSingleSelection() || design->roomMgr == nullptr) {
                ZASSERT_FAILED();
                return true;
            }
            if (Room* room = design->roomMgr->FindByName(GetSelectedText(KeyColumn()))) {
                CenterOnObject(room);
            }
            return true;
        }
        case 34002:
            OnItemActivate();
            return true;
        default:
            break;
    }
    if (command >= 34031 && command <= 34036) {
        // The six commands become the numbers 0 to 5: 34033 passes 2.
        StartClusterTool(GetPcbDesign(), components(), static_cast<int32_t>(command - 34031));
        return true;
    }
    return DMVBoardList::RunCommand(command);
}

void DMVRoomsList::OnRoomAdd(const AString& name) {
    // The room must already be in the manager when this event arrives, since the row is built from
    // it and not from the name.
    Room* room = design->roomMgr != nullptr ? design->roomMgr->FindByName(name) : nullptr;
    if (room == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AddOrReplaceRow(name, BuildRow(room));
    needsSort = true;
}

void DMVRoomsList::OnRoomDelete(const AString& name) {
    // The row goes only when the manager no longer finds the name. If a room of that name is still
    // there, its row stays.
    if (design->roomMgr != nullptr && design->roomMgr->FindByName(name) != nullptr) {
        return;
    }
    DeleteRowOf(name);
}

void DMVRoomsList::OnRoomRename(const AString& oldName, const AString& newName) {
    // The row is still filed under the old name while the manager already answers to the new one,
    // hence the two different lookups.
    const int32_t index = FindRow(oldName);
    Room* room = design->roomMgr != nullptr ? design->roomMgr->FindByName(newName) : nullptr;
    if (index < 0 || room == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ReplaceRow(index, BuildRow(room));
    needsSort = true;
}

void DMVRoomsList::OnRoomPlacementSideChange(const AString& name) {
    const int32_t index = FindRow(name);
    // A room without a row is passed over quietly here, while a rename treats it as an error.
    if (index < 0) {
        return;
    }
    if (Room* room = design->roomMgr != nullptr ? design->roomMgr->FindByName(name) : nullptr) {
        ReplaceRow(index, BuildRow(room));
        // The new side can move the row if the list is sorted by placement.
        needsSort = true;
    } else {
        ZASSERT_FAILED();
    }
}
