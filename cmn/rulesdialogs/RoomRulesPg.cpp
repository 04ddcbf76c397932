// The rooms page.
#include "cmn/rulesdialogs/RoomRulesPg.h"

#include <string>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Shows the rooms of the current design with the rules and placement side of the selected one, for
// viewing. Page setup fills the room list, selects its first line and calls Refresh; a later
// selection change calls Refresh again. Refresh finds the room through its list text and hands the
// same pointer, or null, to the rule list and the side buttons. The page keeps no room pointer
// between calls. Without a current design the room list stays empty.
constexpr int32_t kRoomRulesExtent = 1000;
constexpr size_t kMaxRoomRuleName = 21;
constexpr size_t kMaxRoomRuleValue = 254;

RoomMgr* RulesRooms() {
    return CurrentDesign != nullptr ? CurrentDesign->roomMgr : nullptr;
}

}  // namespace

RoomRulesPage::RoomRulesPage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {
    ZASSERT(sheet != nullptr);
}

bool RoomRulesPage::OnInitPage() {
    MakeListNaturalSorted(kRooms);
    ListSetHorizontalExtent(kRules, kRoomRulesExtent);
    SetItemRedraw(kRooms, false);
    ListReset(kRooms);
    if (RoomMgr* rooms = RulesRooms()) {
        for (const std::string& name : rooms->GetRoomNames()) {
            ListAddString(kRooms, name.c_str(), nullptr);
        }
    }
    SetItemRedraw(kRooms, true);
    FocusItem(kRooms);
    ListSetCurSel(kRooms, 0);
    // Called directly so that the first room's rules appear without waiting for a selection
    // notification.
    Refresh();
    EnableItem(kOther, false);
    ShowItem(kOther, false);
    // Refresh only ever disables these buttons, so they show the side but take no input even with
    // a room chosen.
    for (uint32_t id : {kSideTop, kSideBottom, kSideEither}) {
        EnableItem(id, false);
    }
    return true;
}

Room* RoomRulesPage::ChosenRoom() const {
    int32_t index = -1;
    std::string name;
    RoomMgr* rooms = RulesRooms();
    // The caret can rest on a line that is not selected, so both are tested. The order matters:
    // the index is used only after the caret call has succeeded.
    if (rooms == nullptr || !ListGetCaret(kRooms, &index) || !ListIsSelected(kRooms, index) ||
        !ListGetTextString(kRooms, index, name)) {
        return nullptr;
    }
    if (name.empty() || name.size() > static_cast<size_t>(Room::kMaxName)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    Room* room = rooms->FindByName(name);
    ZASSERT(room != nullptr);
    return room;
}

void RoomRulesPage::FillRules(Room* room) {
    // Emptied before the null test, so the previous room's rules do not stay when no room is
    // chosen.
    ListReset(kRules);
    if (room == nullptr) {
        return;
    }
    SetItemRedraw(kRules, false);
    AttrMgr& rules = room->GetRules();
    for (const Attr* rule = rules.First(); rule != nullptr; rule = rules.Next()) {
        // A name of 30 characters is cut to 21, and a value of 300 to 254, so a line has at most
        // 21 + 1 + 254 = 276 characters.
        const std::string line = rule->GetName().substr(0, kMaxRoomRuleName) + "=" +
                                 rule->GetValue().substr(0, kMaxRoomRuleValue);
        ListAddString(kRules, line.c_str(), nullptr);
    }
    SetItemRedraw(kRules, true);
}

void RoomRulesPage::ShowSide(Room* room) {
    for (uint32_t id : {kSideTop, kSideBottom, kSideEither}) {
        CheckButton(id, false);
    }
    if (room == nullptr) {
        return;
    }
    switch (room->GetPlacementSide()) {
        // Zero is a valid side that leaves all three buttons clear. The case labels are the room's
        // values, while the CheckButton calls use this page's control ids of the same names.
        case 0:
            break;
        case Room::kSideTop:
            CheckButton(kSideTop, true);
            break;
        case Room::kSideBottom:
            CheckButton(kSideBottom, true);
            break;
        case Room::kSideEither:
            CheckButton(kSideEither, true);
            break;
        default:
            ZASSERT_FAILED();
    }
}

void RoomRulesPage::Refresh() {
    Room* room = ChosenRoom();
    FillRules(room);
    ShowSide(room);
    const bool chosen = room != nullptr;
    EnableItem(kRules, chosen);
    if (!chosen) {
        for (uint32_t id : {kSideTop, kSideBottom, kSideEither, kOther}) {
            EnableItem(id, false);
        }
    }
}

bool RoomRulesPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case 0:
            if (code == 1) {
                OnLeavePage();
            }
            return true;
        case plat::kIdOk:
        case plat::kIdCancel:
            return true;
        case kRooms:
            if (code == plat::kNotifyListSelChange) {
                Refresh();
            }
            return true;
        default:
            return false;
    }
}
